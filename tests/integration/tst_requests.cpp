/*
 * Checks that the film requests page, its store and the service agree about a request while it is
 * sent, reviewed and refreshed. One service runs for the whole class while a shell is opened and
 * closed around each test, so counters are compared with a value read earlier in the same test. A
 * test prepares the service and the store first and then calls enterRequests(), since entering the
 * route with stored requests starts a refresh. The outcome is read where the program leaves it:
 * the page's status, the list model, the store, the message bars and the service's own log.
 */
#include "app/navigation.h"
#include "catalogue/film_files.h"
#include "screens/request_movie/requests_controller.h"
#include "support/disk_full.h"
#include "support/model_roles.h"
#include "support/service_shell.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;
using Screen = RequestsController::statusReqestList_screen;

// The film requests' controller against the development service, which reviews requests through
// its admin call, after the loading screen has filled the boxes as at every start.
class RequestsTest : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase(), so requests sent by one test may still be there in the next;
    // tests look at ids, differences or the last entry.
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    // Fails the test when the list model breaks a model rule while it changes. It exists only from
    // enterRequests() until cleanup(), or until a test drops it before leaving the page.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;

    // Looked up anew on each call and not kept, as the controller belongs to the open shell;
    // enterRequests() checks that there is one.
    RequestsController* requests() { return m_core.controller<RequestsController>(); }
    store::RequestStore stored() { return m_core.store().requests(); }

    // Called after the store is filled, because the page shows and refreshes stored requests as
    // soon as it is entered. The tester is attached after the route change, when the controller's
    // list model can be reached.
    void enterRequests()
    {
        m_core.router().goTo(QStringLiteral("/request_movie"));
        QVERIFY(requests());
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            requests()->requests(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Each switch names the path it spoils, as in {"http_500": {"path": "/api/sub_requestMovie"}},
    // so other calls go on as usual. The return type is void because a failing QCOMPARE leaves
    // with a plain return.
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // A request sent to the service past the program, as the service answered it.
    MovieRequest sendToService(const QString& name)
    {
        // Only builds the record, with no film; it reaches the program's store when a test puts it
        // there. A later review changes the service's copy and leaves this one at the old status.
        const QJsonObject answer = m_service.sendFilmRequest(name);
        return {answer.value("id").toInteger(), answer.value("status").toInteger(), name,
                answer.value("created_at").toString(), std::nullopt};
    }
    // The tests use status 2 for a rejected request and 3 for an approved one, which also names
    // its film.
    void review(qint64 id, int status, qint64 filmId = -1)
    {
        QCOMPARE(m_service.reviewFilmRequest(id, status, filmId), 200);
    }
    // Counted on the service's side, so a name the program held back shows as no change.
    qint64 submissions() { return m_service.requestCount(QStringLiteral("/api/sub_requestMovie")); }
    // Includes the call settle() makes, so a test that settles expects one more than the program
    // sent.
    qint64 refreshes() { return m_service.requestCount(QStringLiteral("/api/info_request_movie")); }
    // The service has answered every request made before this call, refreshes included.
    void settle() { m_service.api(QStringLiteral("/api/info_request_movie?ids=")); }
    // Whether the service has logged a request whose line, percent-decoded, starts so.
    bool logged(const QByteArray& start)
    {
        // Fetched anew on each call, so QTRY_VERIFY can poll for a line that arrives late.
        const QList<QByteArray> log = m_service.requestLog();
        return std::any_of(log.cbegin(), log.cend(),
                           [&](const QByteArray& line) { return QByteArray::fromPercentEncoding(line).startsWith(start); });
    }
    // The requests as the service holds them, to compare with what the program stored.
    QJsonArray serviceRequests() { return m_service.adminState().value("requests").toArray(); }

private slots:
    void initTestCase()
    {
        m_service.keepRequestLog();
        QVERIFY(m_service.start());
    }

    // Runs before each data row too, so a row does not depend on the shell of the one before. The
    // tests count on an empty request store here.
    void init()
    {
        kinelo::test::openAtHome(m_core, m_service);
    }

    void cleanup()
    {
        // The tester watches a model of this shell, so it has to go before close() takes the shell
        // down.
        m_modelTester.reset();
        m_core.close();
    }

    void withoutStoredRequestsTheFormShowsAndNothingIsAsked()
    {
        // Read before entering, so that a refresh started by the page would count. From 4, say,
        // settle() alone makes 5; a 6 would mean the page had asked too.
        const qint64 before = refreshes();
        enterRequests();
        settle();
        QCOMPARE(requests()->status(), Screen::new_request);
        QVERIFY(!requests()->refreshing());
        QCOMPARE(refreshes(), before + 1); // settle's own
    }

    void storedRequestsShowAtOnceAndAreRefreshed()
    {
        const MovieRequest first = sendToService(QStringLiteral("The Matrix 1999"));
        const MovieRequest second = sendToService(QStringLiteral("Heat 1995 film"));
        // Put in the opposite order of their ids, so the list shows {first, second} only if it
        // does not simply keep the order of storing.
        QVERIFY(stored().put(second).ok());
        QVERIFY(stored().put(first).ok());
        // Reviewed after the storing, so store and service differ: the page first shows the old
        // status and takes over 2 with the refresh.
        review(second.id, 2);
        const qint64 before = refreshes();

        enterRequests();
        QCOMPARE(requests()->status(), Screen::show_list);
        // Checked without waiting: the refresh is still under way, so the records compared below
        // come from the store.
        QVERIFY(requests()->refreshing());
        QCOMPARE(requests()->requests()->records(), (QList<MovieRequest>{first, second}));
        QTRY_VERIFY(!requests()->refreshing());
        QCOMPARE(refreshes(), before + 1);
        // The ids in list order, the oldest first.
        const QByteArray asked = QStringLiteral("GET /api/info_request_movie?version=1.0.0&ids=%1,%2 ")
                                     .arg(first.id)
                                     .arg(second.id)
                                     .toUtf8();
        // The closing space in the expected text matters: ids 1,2 with a space behind them do not
        // match a line asking for 1,23. The call of settle() names no version, so it cannot match
        // either.
        QTRY_VERIFY(logged(asked));
        QCOMPARE(stored().all().value(1).status, 2);
        QCOMPARE(kinelo::test::roleValue(*requests()->requests(), 1, "statusLabel").toString(), QStringLiteral("رد شده"));
        QVERIFY(m_core.bars().isEmpty());
    }

    void shortNamesAreRefusedBeforeSending_data()
    {
        // The same name has 7 characters bare and 9 with its outer spaces, under the limit of ten
        // either way; nine is the longest length refused here.
        QTest::addColumn<QString>("name");
        QTest::newRow("seven characters") << QStringLiteral("Up 2009");
        QTest::newRow("nine with spaces") << QStringLiteral(" Up 2009 ");
        QTest::newRow("empty") << QString();
    }
    void shortNamesAreRefusedBeforeSending()
    {
        QFETCH(QString, name);
        enterRequests();
        const qint64 before = submissions();
        QCoro::waitFor(requests()->submitRequest(name));
        // A submission sent after all would have been answered once settle() returns, so the
        // unchanged count below proves that nothing left the program.
        settle();
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("نام فیلم کامل نمیباشد | حداقل 10 کاراکتر وارد نمایید")});
        QCOMPARE(submissions(), before);
        QCOMPARE(requests()->status(), Screen::new_request);
        QVERIFY(stored().all().isEmpty());
    }

    // Ten spaces pass the length rule and reach the service, which refuses a blank name with its
    // own message: the form stays and nothing is stored.
    void tenSpacesAreSentAndTheServiceRefusalShows()
    {
        enterRequests();
        const qint64 before = submissions();
        QCoro::waitFor(requests()->submitRequest(QString(10, u' ')));
        // One more submission shows that the refusal came from the service and not from the
        // program's length rule.
        QCOMPARE(submissions(), before + 1);
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("خطا | نام فیلم را وارد کنید")});
        QCOMPARE(requests()->status(), Screen::new_request);
        QVERIFY(stored().all().isEmpty());
    }

    // The linked Telegram name goes with the request.
    void aSentRequestIsStoredAsTypedAndTheListShows()
    {
        QVERIFY(m_core.store().settings().setUsernameUser(QStringLiteral("tg_viewer")).ok());
        enterRequests();
        // The two spaces in front and the one behind must survive both the sending and the
        // storing.
        const QString name = QStringLiteral("  بازی مرکب 2021 ");
        QCoro::waitFor(requests()->submitRequest(name));
        QVERIFY(m_core.bars().isEmpty());
        QCOMPARE(requests()->status(), Screen::show_list);
        // The newest request is the last in the service's list; earlier tests may have left others
        // before it.
        const QJsonObject sent = serviceRequests().last().toObject();
        QCOMPARE(sent.value("movie_name").toString(), name);
        QCOMPARE(sent.value("username").toString(), QStringLiteral("tg_viewer"));
        const QList<MovieRequest> kept = stored().all();
        QCOMPARE(kept.size(), 1);
        // The stored id has to be the service's own, because refreshes ask by id.
        QCOMPARE(kept.first().id, sent.value("id").toInteger());
        QCOMPARE(kept.first().movie_name, name);
        QCOMPARE(kept.first().status, 1);
        QVERIFY(!kept.first().movie);
        QCOMPARE(requests()->requests()->records(), kept);
    }

    // The service has the request: the list shows it for this run, and the message bar says it
    // is not kept.
    void aSentRequestThatCannotBeStoredSaysSo()
    {
        enterRequests();
        {
            // The full disk lasts as long as this object, hence the inner block: only the
            // submission meets it, not the checks that follow.
            const kinelo::test::DiskFull full;
            QCoro::waitFor(requests()->submitRequest(QStringLiteral("Parasite 2019")));
        }
        // The expected bar is put together from the program's own message, so a new wording does
        // not break the test.
        const net::messages::FailureMessage& notSaved = net::messages::kNotSaved;
        QCOMPARE(m_core.bars(), QStringList{notSaved.title + " | " + notSaved.text});
        QCOMPARE(requests()->status(), Screen::show_list);
        QCOMPARE(requests()->requests()->records().size(), 1);
    }

    void aFailedSubmitChangesNothing_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("bar");
        // Each fault is limited to the submit call. Only the error answer carries a text, which
        // the bar repeats; the other two rows expect the general message.
        const QString path = QStringLiteral("/api/sub_requestMovie");
        QTest::newRow("error answer") << QJsonObject{{"error_envelope", QJsonObject{{"path", path}, {"msg", "بعدا"}}}}
                                      << QStringLiteral("خطا | بعدا");
        QTest::newRow("status 500") << QJsonObject{{"http_500", QJsonObject{{"path", path}}}}
                                    << QStringLiteral("خطا | درخواست با خطا موجه شد");
        QTest::newRow("not JSON") << QJsonObject{{"not_json", QJsonObject{{"path", path}}}}
                                  << QStringLiteral("خطا | درخواست با خطا موجه شد");
    }
    void aFailedSubmitChangesNothing()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QString, bar);
        enterRequests();
        faults(fault);
        QCoro::waitFor(requests()->submitRequest(QStringLiteral("Parasite 2019")));
        QCOMPARE(m_core.bars(), QStringList{bar});
        QCOMPARE(requests()->status(), Screen::new_request);
        QVERIFY(stored().all().isEmpty());
    }

    // The refresh answer links an approved request's film; a stored request the answer leaves
    // out stays as it was.
    void aRefreshStoresEveryAnsweredState()
    {
        const Movie film = m_core.store().movieCache().all().value(2);
        const MovieRequest approved = sendToService(QStringLiteral("Requested film one"));
        const MovieRequest rejected = sendToService(QStringLiteral("Requested film two"));
        // The service's answer leaves this made-up id out, so its status 7 must outlast the
        // refresh; the label check at the end expects no text for that status.
        const MovieRequest unknown{987654, 7, QStringLiteral("Not on the service"), QStringLiteral("1400/01/01"), std::nullopt};
        for (const MovieRequest& request : {approved, rejected, unknown})
            QVERIFY(stored().put(request).ok());
        enterRequests();
        // Lets the refresh started by entering end before the reviews, so the new states can come
        // only from the refreshStatuses() call below.
        QTRY_VERIFY(!requests()->refreshing());
        review(approved.id, 3, film.id);
        review(rejected.id, 2);

        QCoro::waitFor(requests()->refreshStatuses());
        const QList<MovieRequest> kept = stored().all();
        QCOMPARE(kept.size(), 3);
        QCOMPARE(kept.at(0).status, 3);
        // QVERIFY leaves the test when the film is missing, before the next lines read through the
        // optional.
        QVERIFY(kept.at(0).movie);
        QCOMPARE(kept.at(0).movie->id, film.id);
        QCOMPARE(kept.at(0).movie->server_address, film.server_address);
        QCOMPARE(kept.at(1).status, 2);
        QVERIFY(!kept.at(1).movie);
        QCOMPARE(kept.at(2), unknown);
        QCOMPARE(requests()->requests()->records(), kept);
        QCOMPARE(kinelo::test::roleValue(*requests()->requests(), 0, "posterAddress").toString(), posterAddress(film));
        QCOMPARE(kinelo::test::roleValue(*requests()->requests(), 2, "statusLabel").toString(), QString());
        QVERIFY(m_core.bars().isEmpty());
    }

    void aFailedRefreshChangesNothing_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("bar");
        const QString path = QStringLiteral("/api/info_request_movie");
        QTest::newRow("error answer") << QJsonObject{{"error_envelope", QJsonObject{{"path", path}, {"msg", "بعدا"}}}}
                                      << QStringLiteral("خطا | بعدا");
        QTest::newRow("status 500") << QJsonObject{{"http_500", QJsonObject{{"path", path}}}}
                                    << QStringLiteral("خطا | درخواست با خطا موجه شد");
        // The film of the first request is bad: the second request's new state is not stored either.
        QTest::newRow("bad linked film") << QJsonObject{{"bad_film", QJsonObject{{"path", path}}}}
                                         << QStringLiteral("خطا | درخواست با خطا موجه شد");
    }
    void aFailedRefreshChangesNothing()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QString, bar);
        const MovieRequest approved = sendToService(QStringLiteral("Requested film one"));
        const MovieRequest rejected = sendToService(QStringLiteral("Requested film two"));
        QVERIFY(stored().put(approved).ok());
        QVERIFY(stored().put(rejected).ok());
        review(approved.id, 3, m_core.store().movieCache().all().value(0).id);
        review(rejected.id, 2);
        // Set before the page is entered, since entering starts the refresh that has to fail. The
        // reviews are already on the service, so a refresh that got through would change both
        // stored records.
        faults(fault);

        enterRequests();
        QTRY_VERIFY(!requests()->refreshing());
        QCOMPARE(m_core.bars(), QStringList{bar});
        // Both local records still hold the state from before the reviews, so equality means that
        // neither 3 nor 2 was stored.
        QCOMPARE(stored().all(), (QList<MovieRequest>{approved, rejected}));
        QCOMPARE(requests()->status(), Screen::show_list);
    }

    // A linked film opens on the details page of the home route, not as coming from a list.
    void theLinkedFilmOpensOnTheHomeRoute()
    {
        const Movie film = m_core.store().movieCache().all().value(1);
        const MovieRequest request = sendToService(QStringLiteral("Requested film one"));
        review(request.id, 3, film.id);
        // This copy has no film yet; the refresh on entering brings it, so the test waits for that
        // before opening row 0.
        QVERIFY(stored().put(request).ok());
        enterRequests();
        QTRY_VERIFY(!requests()->refreshing());

        // Opening the film leaves the page whose model the tester watches, so the tester goes
        // first.
        m_modelTester.reset();
        requests()->openFilmAt(0);
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/home"));
        auto* navigation = m_core.controller<Navigation>();
        QCOMPARE(navigation->currentPage(), Navigation::Details);
        QVERIFY(!navigation->backToList());
        QCOMPARE(m_core.store().movieCache().activeFilm().value_or(Movie()).id, film.id);
    }

    void aRequestWithoutAFilmOpensNothing()
    {
        QVERIFY(stored().put(sendToService(QStringLiteral("Requested film one"))).ok());
        enterRequests();
        QTRY_VERIFY(!requests()->refreshing());
        // Row 0 exists but was never reviewed, so it has no film; row 5 lies past the end of the
        // one-row list.
        requests()->openFilmAt(0);
        requests()->openFilmAt(5);
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/request_movie"));
    }

    // The new-request button and the list link switch between the two forms of the page.
    void theFormAndTheListTakeTurns()
    {
        enterRequests();
        // The list can be shown with no request stored; the store only decides which form the page
        // starts with.
        requests()->showRequestList();
        QCOMPARE(requests()->status(), Screen::show_list);
        QVERIFY(requests()->showingList());
        requests()->showRequestForm();
        QCOMPARE(requests()->status(), Screen::new_request);
        QVERIFY(!requests()->showingList());
    }
};

QTEST_GUILESS_MAIN(RequestsTest)
#include "tst_requests.moc"

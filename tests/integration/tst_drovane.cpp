/*
 * Runs the drovane screen's controller through whole user paths: a membership check opens the
 * search box, a search yields hits, a hit opens its details, and a link from there is saved,
 * opened or played. One service process state spans the suite, while the app shell is opened and
 * closed around each test. Faults switched on in the service stay on until they are cleared, and
 * no test empties the request log, so counts are compared with an earlier reading. Answers arrive
 * through the event loop, which is why checks on them wait.
 */
#include "player/player.h"
#include "screens/drovane/drovane_controller.h"
#include "support/service_shell.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;
using Status = DrovaneController::StatusDrovanePage;

// The outside film index against the development service, which hands its addresses to the
// members of its channel and serves the index itself, after the loading screen has run as at
// every start.
class DrovaneTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the shell, so it is destroyed after it; the model testers below go first of
    // the four.
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    std::unique_ptr<QAbstractItemModelTester> m_resultsTester;
    std::unique_ptr<QAbstractItemModelTester> m_savedTester;

    static constexpr char kMember[] = "kinelo_member";

    DrovaneController* drovane() { return m_core.controller<DrovaneController>(); }

    // Saves the name before entering the route, because the membership call made on entry carries
    // it. The empty default stands for a user with no linked account.
    void enterDrovane(const QString& username = {})
    {
        QVERIFY(m_core.store().settings().setUsernameUser(username).ok());
        m_core.router().goTo(QStringLiteral("/drovane"));
        QVERIFY(drovane());
        // Watches the model's signals from here on; an inconsistent insert, removal or reset then
        // fails the running test.
        m_resultsTester = std::make_unique<QAbstractItemModelTester>(
            drovane()->results(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_savedTester = std::make_unique<QAbstractItemModelTester>(
            drovane()->saved(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Entry alone only starts the membership call, so this waits until the answer has opened the
    // search box.
    void enterAsMember()
    {
        enterDrovane(QString::fromLatin1(kMember));
        QTRY_COMPARE(drovane()->status(), Status::searchbox);
    }
    // Each key is a fault and its value narrows it to a path, as in {"http_500": {"path":
    // "/drovane/search"}}. An empty object turns the faults off.
    void faults(const QJsonObject& switches)
    {
        // A switch the service did not accept would let a failure test run against healthy
        // answers.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // Spins the event loop until the search task ends, so the hits can be read right after. The
    // busy flag must have dropped after a failed search as well.
    void search(const QString& text)
    {
        QCoro::waitFor(drovane()->searchDrovane(text));
        QVERIFY(!drovane()->searching());
    }
    void showDetails(const QString& hitId)
    {
        QCoro::waitFor(drovane()->showDetails(hitId));
        QVERIFY(!drovane()->loadingDetails());
    }
    QStringList hitTitles()
    {
        QStringList titles;
        for (const DrovaneResult& hit : drovane()->results()->records())
            titles.append(hit.title);
        return titles;
    }
    // Whether the service has logged a request line that starts so, as sent. The service logs a
    // request once it has answered it, so a test waits for the line rather than look once.
    bool logged(const QByteArray& start)
    {
        const QList<QByteArray> log = m_service.requestLog();
        // Callers end the prefix with the blank that follows the request target, so "GET
        // /drovane/search?q=glass " does not match a longer query such as q=glasses.
        return std::any_of(log.cbegin(), log.cend(), [&](const QByteArray& line) { return line.startsWith(start); });
    }
    // Unlike the log, this count rises while the answer is still held back, which the retry test
    // relies on.
    qint64 membershipCalls() { return m_service.requestCount(QStringLiteral("/api/getDrovaneInfo")); }

private slots:
    void initTestCase()
    {
        m_service.keepRequestLog();
        QVERIFY(m_service.start());
    }

    void init()
    {
        kinelo::test::openAtHome(m_core, m_service);
    }

    void cleanup()
    {
        // Faults go first, so that none reaches the next test's opening. The testers go before the
        // shell closes, since the models they watch belong to its controller.
        faults({});
        m_resultsTester.reset();
        m_savedTester.reset();
        m_core.close();
    }

    void withoutALinkedAccountTheServiceRefuses()
    {
        enterDrovane();
        // Checked without waiting: the answer cannot have been handled before the event loop runs.
        QCOMPARE(drovane()->status(), Status::check_join_chanel);
        QTRY_COMPARE(drovane()->status(), Status::has_error);
        // The blank after "username=" shows that the parameter is sent even when empty.
        QTRY_VERIFY(logged("GET /api/getDrovaneInfo?version=1.0.0&username= "));
        QVERIFY(drovane()->searchAddress().isEmpty());
        QVERIFY(m_core.bars().isEmpty());
    }

    void retryWaitsForTheNewAnswer()
    {
        enterDrovane();
        QTRY_COMPARE(drovane()->status(), Status::has_error);
        QVERIFY(m_core.store().settings().setUsernameUser(QString::fromLatin1(kMember)).ok());
        // Holding the answer back keeps the checking state in place long enough to be observed.
        faults({{"stall_headers", QJsonObject{{"path", "/api/getDrovaneInfo"}}}});
        const qint64 before = membershipCalls();

        drovane()->retryMembership();
        QCOMPARE(drovane()->status(), Status::check_join_chanel);
        QTRY_COMPARE(membershipCalls(), before + 1);
        // Gives a status change that does not wait for the answer the chance to show itself.
        QCoreApplication::processEvents();
        QCOMPARE(drovane()->status(), Status::check_join_chanel);

        // Releases the held answer; the status must move on without a second retry.
        faults({});
        QTRY_COMPARE(drovane()->status(), Status::searchbox);
        QTRY_VERIFY(logged("GET /api/getDrovaneInfo?version=1.0.0&username=kinelo_member "));
    }

    // The waiting text would otherwise stay for good: a failed call offers the retry.
    void aFailedMembershipCallShowsTheRetry_data()
    {
        // The column holds the service's own switch name, which the test uses directly as the key
        // of the fault.
        QTest::addColumn<QString>("fault");
        QTest::newRow("HTTP 500") << "http_500";
        QTest::newRow("not JSON") << "not_json";
        QTest::newRow("error answer") << "error_envelope";
    }
    void aFailedMembershipCallShowsTheRetry()
    {
        QFETCH(QString, fault);
        faults({{fault, QJsonObject{{"path", "/api/getDrovaneInfo"}}}});
        enterDrovane(QString::fromLatin1(kMember));
        QTRY_COMPARE(drovane()->status(), Status::has_error);
        faults({});
        drovane()->retryMembership();
        QTRY_COMPARE(drovane()->status(), Status::searchbox);
    }

    void aMemberSearchesTheIndexWithoutVersion()
    {
        enterAsMember();
        // The address ends in "?", so the search adds its query straight to it.
        QCOMPARE(drovane()->searchAddress(), m_service.baseUrl() + "/drovane/search?");
        QCOMPARE(drovane()->detailsAddress(), m_service.baseUrl() + "/drovane/info");

        search(QStringLiteral("glass"));
        QCOMPARE(hitTitles(), QStringList{"Glass Garden"});
        const DrovaneResult hit = drovane()->results()->records().first();
        QCOMPARE(hit.id, "9003");
        QCOMPARE(hit.score, "4");
        QCOMPARE(hit.thumbnail, m_service.baseUrl() + "/files/drovane/thumbs/9003.jpg");
        // The blank after "glass" proves that no version parameter follows, whereas the membership
        // call does carry one.
        QTRY_VERIFY(logged("GET /drovane/search?q=glass "));
        QVERIFY(m_core.bars().isEmpty());
    }

    // Unescaped, "&" would start a second parameter and "+" could be read as a space. Here "&"
    // becomes %26, "=" %3D, the space %20, "+" %2B, and "é" its two UTF-8 bytes, %C3%A9.
    void theSearchTextIsOneQueryComponent()
    {
        enterAsMember();
        search(QStringLiteral("a&b=c d+é"));
        QTRY_VERIFY(logged("GET /drovane/search?q=a%26b%3Dc%20d%2B%C3%A9 "));
    }

    void anEmptyResultSaysSoAndAFailedSearchKeepsTheHits()
    {
        enterAsMember();
        search(QStringLiteral("lights"));
        const QStringList lights{"Harbor Lights", "Northern Lights Diner"};
        QCOMPARE(hitTitles(), lights);

        // Both a failed status and an unreadable body must leave the two earlier hits in place,
        // and neither raises a bar.
        for (const char* fault : {"http_500", "not_json"}) {
            faults({{fault, QJsonObject{{"path", "/drovane/search"}}}});
            search(QStringLiteral("glass"));
            QCOMPARE(hitTitles(), lights);
        }
        faults({});
        QVERIFY(m_core.bars().isEmpty());

        // A valid answer without hits is different from a failure: it empties the list and tells
        // the user.
        search(QStringLiteral("no such film"));
        QVERIFY(hitTitles().isEmpty());
        QCOMPARE(m_core.bars(), QStringList{"بدون نتیجه | با مقدار جست و جو شده آیتمی یافت نشد"});
    }

    void onlyTheLatestSearchIsShown()
    {
        enterAsMember();
        // The path includes the query, so only the search for "lights" stalls and the one for
        // "glass" gets through.
        faults({{"stall_headers", QJsonObject{{"path", "/drovane/search?q=lights"}}}});
        // The task starts running at the call and is kept, so that its end can be awaited later.
        QCoro::Task<void> stalled = drovane()->searchDrovane(QStringLiteral("lights"));
        QVERIFY(drovane()->searching());
        search(QStringLiteral("glass"));
        faults({});
        // The outdated search must have finished before the hits are compared; otherwise its late
        // answer could still replace them unnoticed.
        QCoro::waitFor(std::move(stalled));
        QCOMPARE(hitTitles(), QStringList{"Glass Garden"});
    }

    void aFilmsDetailsHaveOneSectionWithBookmarks()
    {
        enterAsMember();
        search(QStringLiteral("iron"));
        showDetails(drovane()->results()->records().first().id);
        QVERIFY(drovane()->detailsOpen());
        const DrovaneDetailsModel* details = drovane()->details();
        QCOMPARE(details->title(), "Iron Valley");
        QVERIFY(details->isMovie());
        QCOMPARE(details->details().sections.size(), 1);
        QCOMPARE(details->rowCount(), 2);
        QVERIFY(details->data(details->index(0), DrovaneDetailsModel::BookmarkableRole).toBool());
    }

    void aSeriesHasASectionPerSeasonAndNoBookmarks()
    {
        enterAsMember();
        search(QStringLiteral("quiet"));
        showDetails(drovane()->results()->records().first().id);
        const DrovaneDetailsModel* details = drovane()->details();
        QVERIFY(!details->isMovie());
        QCOMPARE(details->sectionTitles(), (QStringList{"Season 1", "Season 2"}));
        for (int row = 0; row < details->rowCount(); ++row)
            QVERIFY(!details->data(details->index(row), DrovaneDetailsModel::BookmarkableRole).toBool());
        // Saving a row of a series must be ignored, leaving the store empty.
        drovane()->saveLink(0);
        QVERIFY(m_core.store().drovane().all().isEmpty());
    }

    // The loading cover would otherwise stay for good.
    void failedDetailsClearTheCoverAndSaySo()
    {
        enterAsMember();
        search(QStringLiteral("glass"));
        faults({{"http_500", QJsonObject{{"path", "/drovane/info"}}}});
        showDetails(QStringLiteral("9003"));
        QVERIFY(!drovane()->detailsOpen());
        QCOMPARE(m_core.bars(), QStringList{"خطا | دریافت اطلاعات فیلم با خطا مواجه شد"});
    }

    // Entries are not merged: two saves of one link give two records, and deletion goes by row.
    // The link's saved mark stays while one record is left and drops with the last.
    void savingALinkTwiceKeepsTwoAndDeletingOneLeavesTheOther()
    {
        enterAsMember();
        search(QStringLiteral("glass"));
        showDetails(QStringLiteral("9003"));
        const DrovaneDetailsModel* details = drovane()->details();
        QVERIFY(!details->data(details->index(0), DrovaneDetailsModel::SavedRole).toBool());

        drovane()->saveLink(0);
        drovane()->saveLink(0);
        const QList<DrovaneEntry> saved = m_core.store().drovane().all();
        QCOMPARE(saved.size(), 2);
        const DrovaneLink link = *details->linkAt(0);
        // The stored title joins the film's title and the link's text with " - ".
        QCOMPARE(saved.first(), (DrovaneEntry{details->thumbnail(), "Glass Garden - " + link.text(), link.link}));
        QCOMPARE(drovane()->saved()->records(), saved);
        QVERIFY(details->data(details->index(0), DrovaneDetailsModel::SavedRole).toBool());

        drovane()->deleteSaved(1);
        QCOMPARE(drovane()->saved()->records().size(), 1);
        QVERIFY(details->data(details->index(0), DrovaneDetailsModel::SavedRole).toBool());
        drovane()->deleteSaved(0);
        QVERIFY(drovane()->saved()->records().isEmpty());
        QVERIFY(!details->data(details->index(0), DrovaneDetailsModel::SavedRole).toBool());
    }

    void savedLinksShowAtTheNextVisit()
    {
        const DrovaneEntry entry{"t.jpg", "Heat - 1080p (2 GB)", "https://files.example/heat.mkv"};
        // Written straight to the store before the route is entered. "Heat" and "1080p (2 GB)"
        // become "Heat - 1080p (2 GB)", and the entry shows although no account is linked.
        QVERIFY(m_core.store().drovane().save(QStringLiteral("Heat"), {"t.jpg", "1080p (2 GB)", entry.link}).ok());
        enterDrovane();
        QCOMPARE(drovane()->saved()->records(), QList<DrovaneEntry>{entry});
    }

    void onlyWebLinksArePlayedOrOpened()
    {
        enterAsMember();
        QList<QUrl> opened;
        // Records the address instead of handing it to the system, and returns true to report it
        // as opened.
        m_core.shell().setLinkHandler([&](const QUrl& url) {
            opened.append(url);
            return true;
        });
        // A bare path, a file address and another app's scheme must each be turned down by both
        // the player and the link opener.
        for (const QString& link : {QStringLiteral("/etc/passwd"), QStringLiteral("file:///etc/passwd"),
                                    QStringLiteral("tg://resolve?domain=x")}) {
            drovane()->playDrovaneLink(link);
            drovane()->openLink(link);
        }
        QVERIFY(!drovane()->player());
        QVERIFY(opened.isEmpty());
        // value(0) yields an empty string when there is no bar, so a missing message fails the
        // comparison instead of reading past the list.
        QCOMPARE(m_core.bars().value(0), "خطایی رخ داد | نمیتوان لینک را باز کرد!");

        // The blank in the address reaches the handler escaped as %20.
        drovane()->openLink(QStringLiteral("https://files.example/a b.mkv"));
        QCOMPARE(opened, QList<QUrl>{QUrl("https://files.example/a%20b.mkv")});
    }

    void closingThePlayerStopsAndReleasesIt()
    {
        enterAsMember();
        drovane()->playDrovaneLink(m_service.firstPartAddress());
        // A QPointer turns null once its object is destroyed. The controller drops its player at
        // once, but the object itself may go later in the event loop, hence the wait below.
        QPointer<player::Player> player = drovane()->player();
        QVERIFY(player);
        drovane()->closePlayer();
        QVERIFY(!drovane()->player());
        QTRY_VERIFY(!player);

        // Leaving the route lets a playing player go too.
        drovane()->playDrovaneLink(m_service.firstPartAddress());
        player = drovane()->player();
        m_core.router().pop();
        QTRY_VERIFY(!player);
    }
};

// Supplies an event loop without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(DrovaneTest)
#include "tst_drovane.moc"

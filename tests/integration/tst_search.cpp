/*
 * Compares what the search shows with what the service itself finds for the same text, and checks
 * how empty, failed, refused and overtaken searches end. runSearch() opens the dialog and waits
 * for the answer; the tests then read the status, the dialog, the results model and the message
 * bars together, since the status alone is none both for a search without finds and for a failed
 * one. Expected films come from serviceFinds(), which asks the service directly, so no ids are
 * written down here.
 */
#include "screens/home/search_controller.h"
#include "support/service_shell.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QUrlQuery>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;
using Status = SearchController::SearchStatus;

// The home feed's search against the development service.
class SearchTest : public QObject
{
    Q_OBJECT

private:
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;

    SearchController* search() { return m_core.controller<SearchController>(); }
    // The switches stay in force after the call; an empty object lifts them, which lets a stalled
    // answer go.
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // The ids the service finds for text.
    QList<qint64> serviceFinds(const QString& text)
    {
        // Percent-encoded by hand because the text goes into a ready-made address, where a bare &
        // or # would cut it short.
        const QJsonArray films =
            m_service.api(QStringLiteral("/api/search?text=") + QString::fromLatin1(QUrl::toPercentEncoding(text)))
                .value("result")
                .toArray();
        QList<qint64> ids;
        for (const QJsonValue& film : films)
            ids.append(film["id"].toInteger());
        return ids;
    }
    QList<qint64> shownIds()
    {
        QList<qint64> ids;
        for (const Movie& film : search()->results()->films())
            ids.append(film.id);
        return ids;
    }
    // The text of every search the service has answered, as it read it.
    QStringList searchedTexts()
    {
        // From "GET /api/search?text=1%2B1%3D2&version=1.0.0 " the part between the first question
        // mark and the next space is kept, and the query parser gives back 1+1=2. The text is
        // decoded after the split, so an encoded & stays part of it.
        QStringList texts;
        const QList<QByteArray> log = m_service.requestLog();
        for (const QByteArray& line : log) {
            const QString text = QString::fromUtf8(line);
            // The program's searches name a version, while the address serviceFinds() builds does
            // not; this keeps the tests' own questions out.
            if (text.startsWith(QStringLiteral("GET /api/search?text=")) && text.contains(QStringLiteral("version=")))
                texts.append(QUrlQuery(text.section(u'?', 1).section(u' ', 0, 0))
                                 .queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded));
        }
        return texts;
    }
    // The dialog is opened first, so that finding it closed afterwards means the search closed it.
    void runSearch(const QString& text)
    {
        search()->openSearchDialog();
        QCoro::waitFor(search()->search(text));
    }

private slots:
    void initTestCase()
    {
        // searchedTexts() reads this log.
        m_service.keepRequestLog();
        QVERIFY(m_service.start());
    }

    void init()
    {
        kinelo::test::openAtHome(m_core, m_service);
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            search()->results(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        // The tester watches the results model of this shell, so it goes before the shell does.
        m_modelTester.reset();
        m_core.close();
    }

    void aSearchShowsWhatTheServiceFinds()
    {
        // This is the status before any search has run, not a sign of one under way.
        QCOMPARE(search()->status(), Status::seraching);
        const QList<qint64> expected = serviceFinds(QStringLiteral("Train"));
        // Without this, an empty result on both sides would pass as a match.
        QVERIFY(!expected.isEmpty());

        runSearch(QStringLiteral("Train"));
        QCOMPARE(search()->status(), Status::show_result);
        QCOMPARE(shownIds(), expected);
        QVERIFY(search()->dialogOpen());
        QVERIFY(m_core.bars().isEmpty());
    }

    // Characters that mean something in a query, and Persian, reach the service as typed.
    void theTextReachesTheServiceWhole_data()
    {
        // Each row holds something an address treats specially: & ends a value, # starts a
        // fragment, + can be read as a space and % starts an escape. The outer spaces of the last
        // row show that the text is not trimmed.
        QTest::addColumn<QString>("text");
        QTest::newRow("ampersand") << QStringLiteral("Fast & Furious");
        QTest::newRow("hash") << QStringLiteral("#1 film");
        QTest::newRow("plus and equals") << QStringLiteral("1+1=2");
        QTest::newRow("Persian") << QStringLiteral("آخرین قطار");
        QTest::newRow("percent and spaces") << QStringLiteral(" 100% ");
    }
    void theTextReachesTheServiceWhole()
    {
        QFETCH(QString, text);
        runSearch(text);
        // The log gathers the searches of the whole run, so the text has to be among them, not the
        // only one.
        QTRY_VERIFY(searchedTexts().contains(text));
    }

    void findingNothingShowsThePanelNotTheOldFilms()
    {
        runSearch(QStringLiteral("Train"));
        const QList<qint64> found = shownIds();
        QCOMPARE(search()->status(), Status::show_result);

        runSearch(QStringLiteral("هیچ فیلمی چنین نامی ندارد"));
        QCOMPARE(search()->status(), Status::none);
        QVERIFY(!search()->showsResults());
        QVERIFY(search()->dialogOpen());
        // The model still holds the films of the search before; showsResults() being false is what
        // tells the page not to show them.
        QCOMPARE(shownIds(), found);
        QVERIFY(m_core.bars().isEmpty());
    }

    void aFailureClosesTheDialogWithTheMessage_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::newRow("HTTP 500") << QJsonObject{{"http_500", QJsonObject{{"path", "/api/search"}}}};
        QTest::newRow("not JSON") << QJsonObject{{"not_json", QJsonObject{{"path", "/api/search"}}}};
    }
    void aFailureClosesTheDialogWithTheMessage()
    {
        QFETCH(QJsonObject, fault);
        faults(fault);
        runSearch(QStringLiteral("Train"));
        QCOMPARE(search()->status(), Status::none);
        // The closed dialog and the bar tell this from a search that found nothing, which ends
        // with the same status but leaves the dialog open.
        QVERIFY(!search()->dialogOpen());
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("خطا | ارتباط با سرور برقرار نشد")});
    }

    // A refused search is a failure, told with the service's reason, not a search that found
    // nothing; the films of the last search that found any stay stored.
    void aRefusalClosesTheDialogWithItsReason()
    {
        // A search that succeeds comes first, so there are films the refused one could wrongly
        // clear.
        runSearch(QStringLiteral("Train"));
        const QList<qint64> found = shownIds();
        const QString reason = QStringLiteral("این نسخه دیگر پشتیبانی نمی شود");
        faults({{"error_envelope", QJsonObject{{"path", "/api/search"}, {"msg", reason}}}});
        runSearch(QStringLiteral("Train"));
        QCOMPARE(search()->status(), Status::none);
        QVERIFY(!search()->dialogOpen());
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("خطا | ") + reason});
        QCOMPARE(shownIds(), found);
    }

    // The first search is answered last: the second one's films stay.
    void onlyTheLatestSearchIsApplied()
    {
        const QString slow = QStringLiteral("Train");
        const QString fast = QStringLiteral("Tehran");
        // If both texts found the same films, the comparisons below could not tell which answer
        // was applied.
        QVERIFY(serviceFinds(slow) != serviceFinds(fast));
        // Only addresses that go on with the slow text are held back, so the second search is
        // answered while the first still waits.
        faults({{"stall_headers", QJsonObject{{"path", QStringLiteral("/api/search?text=") + slow}}}});

        // A QCoro task starts running when called, so this search is sent before the next line;
        // the task is kept to be waited for later.
        QCoro::Task<void> first = search()->search(slow);
        runSearch(fast);
        QCOMPARE(shownIds(), serviceFinds(fast));

        faults({});
        // The late answer has been handled by now, so the checks below see whether it replaced the
        // newer films.
        QCoro::waitFor(first);
        QCOMPARE(search()->status(), Status::show_result);
        QCOMPARE(shownIds(), serviceFinds(fast));
    }
};

QTEST_MAIN(SearchTest)
#include "tst_search.moc"

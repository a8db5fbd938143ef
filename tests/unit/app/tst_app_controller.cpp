/*
 * Runs the theme's automatic dark mode, the manual dark switch and the unfinished download count
 * against a shell and store that are opened afresh for each test function. Settings are seeded
 * before the home route is entered, and the short check interval passed with the fake clock lets
 * the tests wait milliseconds.
 */
#include "app/app_controller.h"
#include "app/dark_mode.h"
#include "screens/downloads/downloads_controller.h"
#include "support/shell_fixture.h"
#include "support/store_fixtures.h"

#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::film;

class AppControllerTest : public QObject
{
    Q_OBJECT

private:
    kinelo::test::ShellFixture m_core;

    Theme& theme() { return m_core.context().theme; }

    // The home route, with the AppController its page looks up.
    void enterHome()
    {
        m_core.router().replaceAll(QStringLiteral("/home"));
        m_core.controller<AppController>();
    }

private slots:
    void init() { m_core.open({QStringLiteral("https://code.example/a.txt"), SharedKey("k"), QStringLiteral("bot")}); }

    void cleanup() { m_core.close(); }

    void autoDarkFollowsTheClockForFiftyChecks()
    {
        kinelo::test::seed(m_core.store().settings().setAutoDark(true));
        enterHome();
        QTime now(21, 0);
        // The lambda reads now by reference, so assigning now later changes the time that later
        // checks see.
        theme().darkMode()->setClock([&now] { return now; }, 5);
        QTRY_VERIFY(theme().dark());
        QTRY_VERIFY(theme().darkMode()->checks() > 50);
        // More than fifty checks have run by now; the theme staying dark at 10:00 shows that it no
        // longer follows the clock.
        now = QTime(10, 0);
        QTest::qWait(50);
        QVERIFY(theme().dark());
        // Darkness that comes from the clock is not written to the user's own setting.
        QVERIFY(!m_core.store().settings().isDarkMode());
    }

    void autoDarkOffStopsAtTheFirstCheck()
    {
        kinelo::test::seed(m_core.store().settings().setIsDarkMode(true));
        enterHome();
        theme().darkMode()->setClock([] { return QTime(12, 0); }, 5);
        QTest::qWait(60);
        // With an interval of 5, a wait of 60 leaves room for about a dozen checks; a count of 1
        // shows they stopped.
        QCOMPARE(theme().darkMode()->checks(), 1);
        QVERIFY(theme().dark());
    }

    void theDaySwitchWritesTheSetting()
    {
        enterHome();
        theme().chooseDarkMode(true);
        QVERIFY(theme().dark());
        QVERIFY(m_core.store().settings().isDarkMode());
    }

    void downloadsBadgeCountsUnfinishedRecords()
    {
        enterHome();
        auto* downloads = m_core.controller<DownloadsController>();
        QCOMPARE(downloads->unfinishedCount(), 0);
        DownloadRecord record{film(1), QStringLiteral("https://f/1.mkv"), 10, QStringLiteral("/d/1.mkv"), false, 0.2, true, false, 1, QStringLiteral("1080"), {}};
        kinelo::test::seed(m_core.store().downloads().add(record));
        record.url = QStringLiteral("https://f/2.mkv");
        kinelo::test::seed(m_core.store().downloads().add(record));
        record.done = true;
        record.url = QStringLiteral("https://f/3.mkv");
        kinelo::test::seed(m_core.store().downloads().add(record));
        // Two records were added before done was set and one after it, so 2 of the 3 count.
        QCOMPARE(downloads->unfinishedCount(), 2);
    }
};

QTEST_MAIN(AppControllerTest)
#include "tst_app_controller.moc"

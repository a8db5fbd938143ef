/*
 * Checks the settings kept in the "setting" box: their defaults, their survival on disk, and the
 * writes that touch the movie list. Each test works through a LocalStore on a temporary folder and
 * takes light SettingsStore handles from it; a handle reads and writes the box that the store
 * holds open. The store has to be closed before it is opened again, and handles have to be taken
 * anew afterwards.
 */
#include "store/local_store.h"
#include "support/store_fixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <memory>

using namespace kinelo;
using namespace kinelo::store;
using kinelo::test::film;

namespace {
// Handed to each LocalStore built here and expected back from gitUrl() as long as no other address
// has been stored.
const QString kDiscovery = QStringLiteral("https://code.example/raw/address.txt");
}

class SettingsStoreTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run and init() empties it. It is declared before the store so
    // that the store closes its files before the folder is deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<LocalStore> m_store;

    // Closes first, because a store holds its boxes locked and a second one on the same folder
    // would be refused. What is read afterwards comes from disk.
    void reopen()
    {
        m_store.reset();
        m_store = std::make_unique<LocalStore>(m_dir.path(), kDiscovery);
    }

private slots:
    // Qt Test calls this before each test and each data row. The store is closed before its files
    // are deleted, so that no open box outlives its file.
    void init()
    {
        m_store.reset();
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(QDir(m_dir.path()).filePath(name));
        reopen();
    }

    void defaultsOfAnEmptyBox_data()
    {
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");
        // Data functions run before init(), so m_store is still null here. Keep this test first:
        // the folder is empty at this point because no earlier test has written to it.
        reopen();
        const SettingsStore s = m_store->settings();
        QTest::newRow("version") << QVariant(s.version()) << QVariant(QString());
        QTest::newRow("base_url") << QVariant(s.baseUrl()) << QVariant(QString());
        // The one address with a default: it comes from the LocalStore constructor, while the
        // others read as empty.
        QTest::newRow("git_url") << QVariant(s.gitUrl()) << QVariant(kDiscovery);
        QTest::newRow("telegram_url") << QVariant(s.telegramUrl()) << QVariant(QString());
        QTest::newRow("instagram_url") << QVariant(s.instagramUrl()) << QVariant(QString());
        QTest::newRow("username_user") << QVariant(s.usernameUser()) << QVariant(QString());
        QTest::newRow("vrf-code") << QVariant(s.vrfCode()) << QVariant(QString());
        QTest::newRow("active_notify_telegram") << QVariant(s.activeNotifyTelegram()) << QVariant(false);
        QTest::newRow("isDarkMode") << QVariant(s.isDarkMode()) << QVariant(false);
        QTest::newRow("autoDark") << QVariant(s.autoDark()) << QVariant(false);
        QTest::newRow("auto_triler") << QVariant(s.autoTrailer()) << QVariant(false);
        QTest::newRow("favarate_catgory") << QVariant(s.favoriteCategory()) << QVariant(QString());
        QTest::newRow("farsi_subtitle_auto") << QVariant(s.farsiSubtitleAuto()) << QVariant(false);
        QTest::newRow("color_subtitle") << QVariant(s.colorSubtitle()) << QVariant(QStringLiteral("#ffffff"));
        QTest::newRow("bgcolor_subtitle") << QVariant(s.bgcolorSubtitle()) << QVariant(QStringLiteral("#292929"));
        QTest::newRow("fontSize_subtitle") << QVariant(s.fontSizeSubtitle()) << QVariant(14.0);
        QTest::newRow("username_instagram") << QVariant(s.usernameInstagram()) << QVariant(QString());
        // Pages count from 1, so an unset page counter reads as 1 while the scroll offset reads as
        // 0.
        QTest::newRow("last_page_counter_movieList") << QVariant(s.lastPageCounterMovieList()) << QVariant(qint64(1));
        QTest::newRow("lastScrollMovieList") << QVariant(s.lastScrollMovieList()) << QVariant(0.0);
        // The list is reduced to its length, a plain number that fits the QVariant columns.
        QTest::newRow("current_movieList") << QVariant(qsizetype(s.currentMovieList().size())) << QVariant(qsizetype(0));
    }

    void defaultsOfAnEmptyBox()
    {
        QFETCH(QVariant, actual);
        QFETCH(QVariant, expected);
        QCOMPARE(actual, expected);
    }

    void valuesSurviveAReopen()
    {
        SettingsStore s = m_store->settings();
        QVERIFY(s.setVersion(QStringLiteral("1.4.0")).ok());
        QVERIFY(s.setGitUrl(QStringLiteral("https://mirror.example/a.txt")).ok());
        QVERIFY(s.setIsDarkMode(true).ok());
        QVERIFY(s.setFontSizeSubtitle(17.0).ok());
        QVERIFY(s.setColorSubtitle(QStringLiteral("#FF00AA33")).ok());
        QVERIFY(s.setLastPageCounterMovieList(4).ok());
        reopen();
        // The handle is taken again because the earlier one came from the store that reopen() has
        // closed.
        s = m_store->settings();
        QCOMPARE(s.version(), QStringLiteral("1.4.0"));
        QCOMPARE(s.gitUrl(), QStringLiteral("https://mirror.example/a.txt"));
        QVERIFY(s.isDarkMode());
        QCOMPARE(s.fontSizeSubtitle(), 17.0);
        QCOMPARE(s.colorSubtitle(), QStringLiteral("#FF00AA33"));
        QCOMPARE(s.lastPageCounterMovieList(), 4);
    }

    void fontSizeIsStoredAsARealNumber()
    {
        QVERIFY(m_store->settings().setFontSizeSubtitle(14.0).ok());
        // 14.0 is a whole number, so it could slip into the box as an integer; the stored type has
        // to stay double.
        QVERIFY(m_store->box(QStringLiteral("setting")).find("fontSize_subtitle")->holds<double>());
    }

    void storesOverOneBoxSeeEachOthersWrites()
    {
        // Both handles work on the same open box, so b sees what a wrote without reloading. They
        // can be const since the setters change the box and not the handle.
        const SettingsStore a = m_store->settings();
        const SettingsStore b = m_store->settings();
        QVERIFY(a.setUsernameUser(QStringLiteral("someone")).ok());
        QCOMPARE(b.usernameUser(), QStringLiteral("someone"));
    }

    void aValueOfAnotherTypeReadsAsTheDefault()
    {
        LocalBox& box = m_store->box(QStringLiteral("setting"));
        // Written past the typed setters to plant wrong types: a text where a bool belongs and a
        // number where a text belongs. The getters do not convert, so "yes" does not turn into
        // true.
        QVERIFY(box.put("autoDark", QStringLiteral("yes")).ok());
        QVERIFY(box.put("color_subtitle", 7).ok());
        QVERIFY(!m_store->settings().autoDark());
        QCOMPARE(m_store->settings().colorSubtitle(), QStringLiteral("#ffffff"));
    }

    void resetMovieListStateWritesTheThreeKeysInOrder()
    {
        SettingsStore s = m_store->settings();
        // None of the three starts at its reset value, so each step of the reset is visible.
        QVERIFY(s.setLastPageCounterMovieList(6).ok());
        QVERIFY(s.setLastScrollMovieList(812.5).ok());
        QVERIFY(s.setCurrentMovieList({film(1), film(2)}).ok());

        // What each change event sees: page counter, scroll offset, films in the list.
        QList<std::tuple<qint64, double, qsizetype>> steps;
        // Declared after steps, so it is destroyed first and takes the connection with it before
        // the captured list goes.
        QObject context;
        QObject::connect(&m_store->box(QStringLiteral("setting")), &LocalBox::changed, &context, [&] {
            // Reads the settings from inside the signal, which works because the box holds the new
            // value by the time it reports the change.
            steps.append({s.lastPageCounterMovieList(), s.lastScrollMovieList(), s.currentMovieList().size()});
        });
        QVERIFY(s.resetMovieListState().ok());
        using Step = std::tuple<qint64, double, qsizetype>;
        // One event for each write: first the page goes from 6 to 1, then the offset from 812.5 to
        // 0, then the list from two films to none. Writing in another order or all at once would
        // give other steps.
        QCOMPARE(steps, (QList<Step>{{1, 812.5, 2}, {1, 0.0, 2}, {1, 0.0, 0}}));
        reopen();
        s = m_store->settings();
        QCOMPARE(s.lastPageCounterMovieList(), 1);
        QCOMPARE(s.lastScrollMovieList(), 0.0);
        QVERIFY(s.currentMovieList().isEmpty());
        // The list is stored as an empty value; its key is not removed.
        QVERIFY(m_store->box(QStringLiteral("setting")).contains("current_movieList"));
    }

    void appendToCurrentMovieListKeepsOrder()
    {
        SettingsStore s = m_store->settings();
        QVERIFY(s.appendToCurrentMovieList({film(4), film(2)}).ok());
        QVERIFY(s.appendToCurrentMovieList({film(9)}).ok());
        reopen();
        QList<qint64> ids;
        for (const Movie& m : m_store->settings().currentMovieList())
            ids.append(m.id);
        // Films stay in the order they were appended, across both calls and the reopening; sorting
        // by id would give 2, 4, 9.
        QCOMPARE(ids, (QList<qint64>{4, 2, 9}));
        QCOMPARE(m_store->settings().currentMovieList().first(), film(4));
    }
};

// Needs no display, as it runs on a QCoreApplication. The .moc include below it belongs to the
// Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_settings_store.moc"

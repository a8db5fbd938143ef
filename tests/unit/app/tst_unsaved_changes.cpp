// A change the user makes while the store cannot write (a full disk) is shown as not made, and
// the message bar says it could not be saved: one row per controller operation that writes.

#include "app/navigation.h"
#include "download/download_messages.h"
#include "screens/details/film_details_controller.h"
#include "screens/downloads/downloads_controller.h"
#include "screens/drovane/drovane_controller.h"
#include "screens/home/home_feed_controller.h"
#include "screens/saved/saved_films_controller.h"
#include "screens/setting/settings_controller.h"
#include "support/disk_full.h"
#include "support/shell_fixture.h"
#include "support/store_fixtures.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <functional>
#include <vector>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::film;
using kinelo::test::seed;
using Message = net::messages::FailureMessage;

// Each row runs in the same order: prepare sets up the state, asBefore must hold, change runs with
// the disk full, asBefore must hold again, and the message bar must carry the expected text. To
// cover another writing operation, add a Case to cases().
class UnsavedChangesTest : public QObject
{
    Q_OBJECT

    struct Case
    {
        const char* name;
        std::function<void()> prepare;  // while the disk has room
        std::function<void()> change;   // what the user does once it is full
        // Runs both before and after the change, so it has to be true as soon as prepare is done.
        // It must not alter the state it reads.
        std::function<bool()> asBefore; // what the screen shows and the box holds
        // The usual message; a row that expects another one names it as its last member.
        Message bar = net::messages::kNotSaved;
    };

    kinelo::test::ShellFixture m_core;
    std::vector<Case> m_cases;

    // Asked for at each use, because the store behind it is opened and closed again for every row.
    store::SettingsStore settings() { return m_core.store().settings(); }
    SettingsController* settingsPage()
    {
        // The route is entered only when it is not current. Replacing it again would make a new
        // controller, and asBefore would then look at a page freshly loaded from the store instead
        // of the one whose change failed.
        if (m_core.router().currentRoute() != QLatin1String("/setting"))
            m_core.router().replaceAll(QStringLiteral("/setting"));
        return m_core.controller<SettingsController>();
    }
    template <typename Controller> Controller* onHome()
    {
        // The same guard as in settingsPage: prepare, change and asBefore must all meet the same
        // controller.
        if (m_core.router().currentRoute() != QLatin1String("/home"))
            m_core.router().replaceAll(QStringLiteral("/home"));
        return m_core.controller<Controller>();
    }
    FilmDetailsController* detailsOf(const Movie& shown)
    {
        auto* details = onHome<FilmDetailsController>();
        // Opens the film only if the page does not show it yet. Opening it again in asBefore could
        // replace the state that the failed change left behind. No film is current at first, so
        // that is tested before the id is read.
        if (!details->currentFilm() || details->currentFilm()->id != shown.id)
            onHome<Navigation>()->openFilm(shown);
        return details;
    }
    DrovaneController* drovane()
    {
        if (m_core.router().currentRoute() != QLatin1String("/drovane"))
            m_core.router().replaceAll(QStringLiteral("/drovane"));
        return m_core.controller<DrovaneController>();
    }
    QString downloadsFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    }
    DownloadRecord downloadOf(const Movie& of) const
    {
        // The values are given by position, so a new field in DownloadRecord means checking this
        // list.
        return {of,    QStringLiteral("https://files.example/a.mkv?dl"),
                100,   downloadsFolder() + "/a.mkv",
                false, 0.4,
                true,  false,
                1,     QStringLiteral("1080"),
                {}};
    }

    // The rows are built once, before a store is open, so their lambdas hold no controller or
    // store but look them up when they run. The local film and part are captured by value because
    // they are gone when this function returns.
    std::vector<Case> cases()
    {
        const Movie saved = film(5);
        const SeasonPart part{7, QStringLiteral("کیفیت"), QStringLiteral("films/7/YS5ta3Y="),
                              std::nullopt};
        return {
            {"auto trailer switch", [this] { settingsPage(); },
             [this] { settingsPage()->setAutoTrailer(true); },
             [this] { return !settingsPage()->autoTrailer() && !settings().autoTrailer(); }},
            {"Persian subtitle switch", [this] { settingsPage(); },
             [this] { settingsPage()->setAutoPersianSubtitle(true); },
             [this] {
                 return !settingsPage()->autoPersianSubtitle() && !settings().farsiSubtitleAuto();
             }},
            {"automatic dark mode switch", [this] { settingsPage(); },
             [this] { settingsPage()->setAutoDark(true); },
             [this] { return !settingsPage()->autoDark() && !settings().autoDark(); }},
            {"subtitle size", [this] { settingsPage(); },
             [this] { settingsPage()->chooseFontSize(17); },
             [this] {
                 // 14.0 is the size before the user chooses one. The page and the box are checked
                 // separately, since a page that kept 17 would look right to the user until the
                 // next start.
                 return settingsPage()->subtitleFontSize() == 14.0 &&
                        settings().fontSizeSubtitle() == 14.0;
             }},
            {"subtitle colour", [this] { settingsPage(); },
             [this] {
                 settingsPage()->chooseSubtitleColour(SettingsController::Text, QColor(Qt::red));
             },
             [this] {
                 // White is the starting colour; red must show neither on the page nor in the box.
                 return settingsPage()->subtitleColor() == QColor(Qt::white) &&
                        settings().colorSubtitle() == "#ffffff";
             }},
            {"favourite category",
             [this] {
                 // One category is seeded so that row 0 exists and the choice really gets as far
                 // as writing.
                 seed(m_core.store().categories().replaceAllCategories(
                     {{2, QStringLiteral("اکشن"), 5}}));
                 settingsPage();
             },
             [this] { settingsPage()->chooseFavouriteCategory(0); },
             [this] {
                 return settingsPage()->favouriteCategory().isEmpty() &&
                        settings().favoriteCategory().isEmpty();
             }},
            {"subtitle style reset",
             [this] {
                 // Starts from 17, which differs from the 14 of an untouched store. A reset that
                 // showed through despite the failed write would therefore be noticed.
                 seed(settings().setFontSizeSubtitle(17.0));
                 settingsPage();
             },
             [this] { settingsPage()->resetSubtitleStyle(); },
             [this] {
                 return settingsPage()->subtitleFontSize() == 17.0 &&
                        settings().fontSizeSubtitle() == 17.0;
             }},
            {"day and night switch", [this] { onHome<Navigation>(); },
             [this] { m_core.context().theme.chooseDarkMode(true); },
             [this] { return !m_core.context().theme.dark() && !settings().isDarkMode(); }},
            {"saved films page",
             [this, saved] {
                 // The film is not saved yet, so this toggle saves it. The later unsave fails, and
                 // the film must still be listed and still be in the box.
                 seed(m_core.store().savedFilms().toggleSavedFilm(saved));
                 onHome<SavedFilmsController>();
             },
             [this, saved] { onHome<SavedFilmsController>()->unsave(saved.id); },
             [this, saved] {
                 return onHome<SavedFilmsController>()->saved()->rowCount() == 1 &&
                        m_core.store().savedFilms().isSaved(saved.id);
             }},
            {"home feed bookmark",
             [this, saved] {
                 // The film is put in the cache but not saved, so the failed toggle is one that
                 // would have added it.
                 seed(m_core.store().movieCache().syncMovies({saved}));
                 onHome<HomeFeedController>();
             },
             [this, saved] { onHome<HomeFeedController>()->toggleSavedFilm(saved.id); },
             [this, saved] { return !m_core.store().savedFilms().isSaved(saved.id); }},
            {"details bookmark", [this, saved] { detailsOf(saved); },
             [this, saved] { detailsOf(saved)->toggleSaved(); },
             [this, saved] {
                 // The bookmark exists twice, as a flag on the shown film and as an entry in the
                 // box, and both must stay off.
                 return !detailsOf(saved)->currentFilm()->isSaved &&
                        !m_core.store().savedFilms().isSaved(saved.id);
             }},
            {"subtitle size key of the television view", [this, saved] { detailsOf(saved); },
             [this, saved] { detailsOf(saved)->playback()->cycleSubtitleSize(); },
             [this, saved] {
                 return detailsOf(saved)->playback()->subtitleFontSize() == 14.0 &&
                        settings().fontSizeSubtitle() == 14.0;
             }},
            {"Drovane saved link deletion",
             [this] {
                 // With a single saved link, row 0 is the one to delete, and a count of 1
                 // afterwards means it is still there.
                 seed(m_core.store().drovane().save(
                     QStringLiteral("فیلم"), {QString(), QStringLiteral("1080p"),
                                              QStringLiteral("https://index.example/a.mkv")}));
                 drovane();
             },
             [this] { drovane()->deleteSaved(0); },
             [this] {
                 return drovane()->saved()->rowCount() == 1 &&
                        m_core.store().drovane().all().size() == 1;
             }},
            {"download added from the link sheet",
             [this, saved, part] {
                 // The request is made while the disk has room and adds no record by itself.
                 // Accepting the offer is the step that writes, so that is the one that fails,
                 // with a message of its own.
                 onHome<DownloadsController>()->requestDownload(saved, part.title, true, part);
             },
             [this] { onHome<DownloadsController>()->downloadOffered(); },
             [this] {
                 return onHome<DownloadsController>()->downloads().isEmpty() &&
                        m_core.store().downloads().all().isEmpty();
             },
             download::messages::kNotAdded},
            {"download entry deletion",
             [this, saved] {
                 seed(m_core.store().downloads().add(downloadOf(saved)));
                 QFile file(downloadOf(saved).path);
                 // qFatal ends the run. A QVERIFY here would only return from the lambda, and the
                 // row would go on without its file. The file is closed when the lambda ends,
                 // before the deletion is tried.
                 if (!file.open(QIODevice::WriteOnly) || file.write("part of a film") < 0)
                     qFatal("cannot write %s", qPrintable(file.fileName()));
                 onHome<DownloadsController>();
             },
             [this] { onHome<DownloadsController>()->removeAt(0); },
             // The file goes first, so that a file that cannot be deleted keeps its record; a
             // record that cannot be deleted stays listed, and a later removal takes it.
             [this] {
                 return onHome<DownloadsController>()->downloads().size() == 1 &&
                        m_core.store().downloads().all().size() == 1;
             }},
        };
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The data function reads the row names from m_cases, so they have to exist before it
        // runs; Qt Test calls initTestCase ahead of it.
        m_cases = cases();
    }

    void init()
    {
        // Runs for every data row, so a row does not see what an earlier one stored.
        m_core.open(
            {QStringLiteral("https://code.example/a.txt"), SharedKey("k"), QStringLiteral("bot")});
        QDir(downloadsFolder()).removeRecursively();
        QDir().mkpath(downloadsFolder());
    }

    void cleanup() { m_core.close(); }

    void aChangeThatCannotBeWrittenIsShownAsNotMade_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(m_cases.size()); ++row)
            QTest::newRow(m_cases[size_t(row)].name) << row;
    }

    void aChangeThatCannotBeWrittenIsShownAsNotMade()
    {
        // The column carries an index and not the Case itself, which spares registering a type
        // full of std::function members with Qt's meta-type system.
        QFETCH(int, row);
        const Case& test = m_cases[size_t(row)];
        test.prepare();
        // Proves that the starting state is the expected one. Without this, a wrong setup could be
        // taken for a change that was kept.
        QVERIFY(test.asBefore());
        {
            // The block limits the full disk to the change alone, so the checks after it run once
            // this object is gone.
            const kinelo::test::DiskFull full;
            test.change();
        }
        QVERIFY(test.asBefore());
        // If the expected message is missing, the failure prints the bars that the fixture
        // recorded.
        QVERIFY2(m_core.shell().messageBar()->holds(test.bar.title, test.bar.text),
                 qPrintable(m_core.bars().join('\n')));
    }
};

QTEST_MAIN(UnsavedChangesTest)
#include "tst_unsaved_changes.moc"

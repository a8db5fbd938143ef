/*
 * Checks that a film saved or unsaved in one place changes in the others too: the feed, the
 * details page, the saved list and the store behind them. Each test starts with a shell opened at
 * the home route, changes the saved films through one of these and reads the result through
 * another. The list is read right after a change, without waiting, so the change has to reach it
 * before the call returns. One test opens the shell a second time to see that saved films outlast
 * a run.
 */
#include "app/navigation.h"
#include "screens/details/film_details_controller.h"
#include "screens/home/home_feed_controller.h"
#include "screens/saved/saved_films_controller.h"
#include "support/model_roles.h"
#include "support/service_shell.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;

// The saved films' controller of the home route, after the loading screen has filled the boxes
// from the development service's start-up data: it follows box "save_movies" whichever page
// saves or unsaves a film.
class SavedFilmsTest : public QObject
{
    Q_OBJECT

private:
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    // Fails the test when the saved list's model breaks a model rule during a change; dropped
    // before its shell is closed or opened again.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;

    SavedFilmsController* saved() { return m_core.controller<SavedFilmsController>(); }
    HomeFeedController* feed() { return m_core.controller<HomeFeedController>(); }
    // Returned by value, so a test can alter a film taken from here without touching the feed's
    // card.
    QList<Movie> feedFilms() { return feed()->feedMovies()->films(); }
    // Keeps the list's own order, so comparing with it checks the sorting as well as the ids.
    QList<qint64> shownIds()
    {
        QList<qint64> ids;
        for (const Movie& film : saved()->saved()->films())
            ids.append(film.id);
        return ids;
    }

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init()
    {
        kinelo::test::openAtHome(m_core, m_service);
        QVERIFY(saved());
        // The tests take up to three films from the feed, and at(1) would read past the end of a
        // shorter list.
        QVERIFY(feedFilms().size() >= 3);
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            saved()->saved(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        m_modelTester.reset();
        m_core.close();
    }

    // Saved from the feed in descending id order, the films are listed by ascending id.
    void filmsSavedInTheFeedAreListedByAscendingId()
    {
        QVERIFY(saved()->isEmpty());
        QList<qint64> ids;
        for (const Movie& film : feedFilms().mid(0, 3))
            ids.append(film.id);
        // Saved as 9, 5, 2, for example, the films must be listed as 2, 5, 9, so a list that keeps
        // the order of saving fails.
        std::sort(ids.begin(), ids.end(), std::greater<>());
        for (const qint64 id : ids) {
            feed()->toggleSavedFilm(id);
            QVERIFY(shownIds().contains(id));
        }
        std::sort(ids.begin(), ids.end());
        QCOMPARE(shownIds(), ids);
        QVERIFY(!saved()->isEmpty());
        const QList<Movie>& listed = saved()->saved()->films();
        QVERIFY(std::all_of(listed.cbegin(), listed.cend(), [](const Movie& film) { return film.isSaved; }));
    }

    // The details page saves the film as it shows it, and unsaving it there takes it away here.
    void theDetailsPageSavesAndUnsavesHere()
    {
        Movie film = feedFilms().first();
        // The feed's own film keeps its old name, so finding this one in the list proves that the
        // details page saved its own copy.
        film.name_en = QStringLiteral("As it was when saved");
        m_core.controller<Navigation>()->openFilm(film);
        auto* details = m_core.controller<FilmDetailsController>();
        QTRY_COMPARE(details->currentFilm().value_or(Movie()).id, film.id);
        details->toggleSaved();
        QCOMPARE(shownIds(), QList<qint64>{film.id});
        QCOMPARE(saved()->saved()->films().first().name_en, film.name_en);
        details->toggleSaved();
        QVERIFY(saved()->isEmpty());
    }

    void removingTheLastFilmEmptiesTheList()
    {
        const Movie first = feedFilms().at(0);
        const Movie second = feedFilms().at(1);
        feed()->toggleSavedFilm(first.id);
        feed()->toggleSavedFilm(second.id);
        // Created after both films are saved, so it counts only the changes below: none while one
        // film is left, one when the last goes.
        QSignalSpy emptied(saved(), &SavedFilmsController::isEmptyChanged);

        saved()->unsave(second.id);
        QCOMPARE(shownIds(), QList<qint64>{first.id});
        QCOMPARE(emptied.size(), 0);
        saved()->unsave(first.id);
        QVERIFY(saved()->isEmpty());
        QCOMPARE(emptied.size(), 1);
        QVERIFY(m_core.store().savedFilms().all().isEmpty());
        // The feed's cards follow: none of them shows as saved.
        const QList<Movie> onFeed = feedFilms();
        QVERIFY(std::none_of(onFeed.cbegin(), onFeed.cend(), [](const Movie& film) { return film.isSaved; }));
    }

    // A second press on a removed film must not save it again.
    void unsavingAFilmThatIsNotSavedDoesNothing()
    {
        const Movie film = feedFilms().first();
        feed()->toggleSavedFilm(film.id);
        saved()->unsave(film.id);
        saved()->unsave(film.id);
        QVERIFY(m_core.store().savedFilms().all().isEmpty());
        QVERIFY(saved()->isEmpty());
    }

    void theGenreIsTheStoredCategoryOrUnknown()
    {
        Movie known = feedFilms().first();
        const auto category = m_core.store().categories().byId(known.cat_id);
        // Leaves the test if the category is missing, as its name is read through the optional
        // below.
        QVERIFY(category);
        Movie unknown = feedFilms().at(1);
        unknown.cat_id = 987654;
        // Saved straight into the store: the feed's toggle takes only an id and could not pass on
        // the altered category.
        QVERIFY(m_core.store().savedFilms().toggleSavedFilm(known).ok());
        QVERIFY(m_core.store().savedFilms().toggleSavedFilm(unknown).ok());
        // The list is sorted by id and not by the order of saving, so each row is looked up.
        const int knownRow = int(shownIds().indexOf(known.id));
        const int unknownRow = int(shownIds().indexOf(unknown.id));
        QCOMPARE(kinelo::test::roleValue(*saved()->saved(), knownRow, "categoryName").toString(), category->name);
        QCOMPARE(kinelo::test::roleValue(*saved()->saved(), unknownRow, "categoryName").toString(), QStringLiteral("نامشخص"));
    }

    void theSavedFilmsOfAnEarlierRunShowAtStart()
    {
        const Movie film = feedFilms().first();
        feed()->toggleSavedFilm(film.id);
        m_modelTester.reset();
        // Opening the shell again stands for the next start of the program. Nothing is saved after
        // this, so the film shown below can only come from what the first run stored.
        m_core.open({m_service.discoveryUrl(), SharedKey(m_service.key()), QStringLiteral("bot")}, m_service.baseUrl(),
                    true);
        m_core.router().replaceAll(QStringLiteral("/home"));
        QCOMPARE(shownIds(), QList<qint64>{film.id});
    }
};

QTEST_GUILESS_MAIN(SavedFilmsTest)
#include "tst_saved_films.moc"

/*
 * Runs the home page's controller on a store and router that a shared fixture opens before and
 * closes after each test. The usual order is to seed the store's boxes, enter /home, act through
 * the controller and compare film ids or saved flags in its lists. One film can stand in the feed,
 * in a list by origin and in the series news, so a bookmark set in one place is looked for in the
 * others and in the box of saved films. The last tests follow actions that leave the page and
 * check the navigation state and the router's stack.
 */
#include "app/navigation.h"
#include "screens/details/film_details_controller.h"
#include "screens/home/home_feed_controller.h"
#include "support/shell_fixture.h"
#include "support/store_fixtures.h"

#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::film;

namespace {

// The country is stored as one text and may name several countries, separated by a comma. The
// lists by origin depend on this exact text.
Movie filmFrom(qint64 id, const QString& country, qint64 year)
{
    Movie m = film(id);
    m.country_creator = country;
    m.year_created = year;
    return m;
}

// Keeps the order of the list, so comparing the ids checks the sorting as well as the choice of
// films.
QList<qint64> ids(const FilmListModel* films)
{
    QList<qint64> result;
    for (const Movie& m : films->films())
        result.append(m.id);
    return result;
}

// The saved flag the list shows for the film, false when the list does not hold it.
bool savedFlagOf(const FilmListModel* films, qint64 id)
{
    const std::optional<Movie> film = films->filmWithId(id);
    return film && film->isSaved;
}

Movie seriesFrom(qint64 id, const QString& country, qint64 year)
{
    Movie m = filmFrom(id, country, year);
    m.is_serial = true;
    return m;
}

// Films, series, a film of two countries and years around 2025, in box order.
QList<Movie> feedFixture()
{
    // The ids rise in box order while the years do not, so the expected lists show whether a list
    // follows the box or the year.
    return {filmFrom(1, QStringLiteral("ایران"), 2024), filmFrom(2, QStringLiteral("ایران, فرانسه"), 2025),
            seriesFrom(3, QStringLiteral("ایران"), 2025), filmFrom(4, QStringLiteral("آمریکا"), 2023),
            seriesFrom(5, QStringLiteral("کره جنوبی"), 2022), filmFrom(6, QStringLiteral("کره جنوبی"), 2026)};
}

} // namespace

class HomeFeedControllerTest : public QObject
{
    Q_OBJECT

private:
    kinelo::test::ShellFixture m_core;

    // Asked from the fixture at each call, so that no controller pointer is carried from one test
    // over the close() into the next.
    HomeFeedController* feed() { return m_core.controller<HomeFeedController>(); }
    Navigation* navigation() { return m_core.controller<Navigation>(); }
    Router& router() { return m_core.router(); }

    // Replaces the whole stack, so /home is its only entry and later checks can count from there.
    void enterHome() { router().replaceAll(QStringLiteral("/home")); }

private slots:
    // QtTest calls this before each test and also before each row of a data table, so what one row
    // does to the store's lists and the chosen tab is followed by a fresh open() for the next.
    void init() { m_core.open({QStringLiteral("https://code.example/a.txt"), SharedKey("k"), QStringLiteral("bot")}); }

    void cleanup() { m_core.close(); }

    void listsAreSortedNewestFirstAndSplitByOrigin()
    {
        kinelo::test::seed(m_core.store().movieCache().syncMovies({filmFrom(1, QStringLiteral("ایران"), 2015),
                                                filmFrom(2, QStringLiteral("کره جنوبی"), 2022),
                                                filmFrom(3, QStringLiteral("ایران, فرانسه"), 2024),
                                                filmFrom(4, QStringLiteral("ایران"), 2021)}));
        enterHome();
        // Entering the page gives the feed newest first: 2024, 2022, 2021 and 2015 are the films
        // 3, 2, 4 and 1, whatever their order in the box.
        QCOMPARE(ids(feed()->feedMovies()), (QList<qint64>{3, 2, 4, 1}));
        QCOMPARE(ids(feed()->iranianMovies()), (QList<qint64>{4, 1}));
        QCOMPARE(ids(feed()->koreanMovies()), (QList<qint64>{2}));
        // Film 3 names Iran and France. Its text is not exactly that of Iran, so it counts as
        // foreign.
        QCOMPARE(ids(feed()->foreignMovies()), (QList<qint64>{3}));
    }

    void savingFromSeriesNewsMarksEveryList()
    {
        // The same film goes into both the film box and the news, which is what lets one bookmark
        // be checked in both places.
        const Movie series = filmFrom(5, QStringLiteral("کره جنوبی"), 2023);
        kinelo::test::seed(m_core.store().movieCache().syncMovies({series, filmFrom(6, QStringLiteral("ایران"), 2020)}));
        kinelo::test::seed(m_core.store().seriesNews().replaceAllSeriesNews({{QStringLiteral("فصل تازه"), QStringLiteral("دیروز"), series}}));
        enterHome();

        // The argument is the film's id, not the row of the news item.
        feed()->toggleSavedNews(5);
        QVERIFY(feed()->seriesNews()->filmWithId(5)->isSaved);
        QVERIFY(savedFlagOf(feed()->koreanMovies(), 5));
        QVERIFY(savedFlagOf(feed()->feedMovies(), 5));
        QVERIFY(!savedFlagOf(feed()->iranianMovies(), 6));
        // Several lists show the film, but the box of saved films holds it once.
        QCOMPARE(m_core.store().savedFilms().all().size(), 1);

        // The second press comes from another list and by way of the other method, yet it must
        // undo the first, since both work on the same saved state.
        feed()->toggleSavedFilm(feed()->koreanMovies()->films().first().id);
        QVERIFY(!savedFlagOf(feed()->koreanMovies(), 5));
        QVERIFY(m_core.store().savedFilms().all().isEmpty());
    }

    void feedTabsChooseFromTheBox_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<qint64>>("expected");
        // Choosing a tab lists the films in box order, even when it is the tab already open. This
        // differs from the order by year after entering the page.
        QTest::newRow("همه") << 0 << 2025 << QList<qint64>{1, 2, 3, 4, 5, 6};
        // Series are left out, and the Korean film 6 is included: this tab takes films of any
        // country text other than plain Iran, unlike the foreign list further down the page.
        QTest::newRow("سینمای خارجی") << 1 << 2025 << QList<qint64>{2, 4, 6};
        QTest::newRow("سینمای ایرانی") << 2 << 2025 << QList<qint64>{1};
        QTest::newRow("سریال ها") << 3 << 2025 << QList<qint64>{3, 5};
        // Later years count as well: with 2025 as the current year, film 6 of 2026 is listed next
        // to 2 and 3. With 2027 nothing is new enough.
        QTest::newRow("this year 2025") << 4 << 2025 << QList<qint64>{2, 3, 6};
        QTest::newRow("this year 2027, no film") << 4 << 2027 << QList<qint64>{};
    }

    void feedTabsChooseFromTheBox()
    {
        QFETCH(int, tab);
        QFETCH(int, year);
        QFETCH(QList<qint64>, expected);
        kinelo::test::seed(m_core.store().movieCache().syncMovies(feedFixture()));
        enterHome();
        // The clock has to be replaced before the tab is chosen, because choosing it fills the
        // list with the year known at that moment.
        feed()->setToday([year] { return QDate(year, 3, 1); });
        QSignalSpy tabChanged(feed(), &HomeFeedController::feedTabChanged);

        feed()->chooseFeedTab(tab);
        QCOMPARE(ids(feed()->feedMovies()), expected);
        QCOMPARE(feed()->feedTab(), tab);
        // Tab 0 is open from the start, so choosing it changes nothing and must send no signal.
        QCOMPARE(tabChanged.size(), tab == 0 ? 0 : 1);
        QCOMPARE(feed()->feedMovies()->rowCount(), expected.size());
    }

    void originListsCompareTheWholeCountryText()
    {
        kinelo::test::seed(m_core.store().movieCache().syncMovies(feedFixture()));
        enterHome();
        // These lists stay newest first and take series along with films: 3 is a series of 2025, 1
        // a film of 2024.
        QCOMPARE(ids(feed()->iranianMovies()), (QList<qint64>{3, 1}));
        QCOMPARE(ids(feed()->koreanMovies()), (QList<qint64>{6, 5}));
        // Film 2 names two countries and so appears here and not in the Iranian list. The Korean
        // titles 5 and 6 have their own list and are kept out.
        QCOMPARE(ids(feed()->foreignMovies()), (QList<qint64>{2, 4}));
    }

    void aChangeOfTheBoxKeepsTheChosenTab()
    {
        kinelo::test::seed(m_core.store().movieCache().syncMovies(feedFixture()));
        enterHome();
        feed()->chooseFeedTab(3);
        QList<Movie> films = feedFixture();
        // One series and one film are added. With the series tab open, only 7 may appear in the
        // feed.
        films.append(seriesFrom(7, QStringLiteral("آمریکا"), 2021));
        films.append(filmFrom(8, QStringLiteral("آمریکا"), 2021));
        // The page is not entered again: the change of the box alone has to refill the feed, with
        // the tab that was chosen.
        kinelo::test::seed(m_core.store().movieCache().syncMovies(films));
        QCOMPARE(ids(feed()->feedMovies()), (QList<qint64>{3, 5, 7}));
    }

    // A bookmark marks the film in every home list and every news item of it, and the box of
    // saved films follows; a second press unsaves it, whichever card it comes from.
    void aBookmarkMarksTheFilmEverywhere()
    {
        const Movie series = seriesFrom(5, QStringLiteral("کره جنوبی"), 2022);
        kinelo::test::seed(m_core.store().movieCache().syncMovies(feedFixture()));
        kinelo::test::seed(m_core.store().seriesNews().replaceAllSeriesNews({{QStringLiteral("فصل تازه"), QStringLiteral("دیروز"), series},
                                                          {QStringLiteral("قسمت آخر"), QStringLiteral("امروز"), series}}));
        enterHome();
        // Attached after the page is entered, so that only changes caused by the bookmark are
        // counted.
        QSignalSpy newsChanged(feed()->seriesNews(), &QAbstractItemModel::dataChanged);

        // The Korean list is sorted newest first as {6, 5}, so its second entry is film 5, the one
        // in the news.
        feed()->toggleSavedFilm(feed()->koreanMovies()->films().at(1).id);
        QVERIFY(feed()->koreanMovies()->films().at(1).isSaved);
        QVERIFY(savedFlagOf(feed()->feedMovies(), 5));
        QCOMPARE(newsChanged.size(), 2);  // each news item in its own row
        // Rows are read by index because both items carry the same film id, and a lookup by id
        // returns a single film and could not show both.
        for (int row : {0, 1})
            QVERIFY(feed()->seriesNews()->index(row).data(FilmListModel::IsSavedRole).toBool());
        QCOMPARE(m_core.store().savedFilms().all().size(), 1);
        QCOMPARE(m_core.store().savedFilms().all().first().id, 5);
        // Film 6 stands in the same list and must keep its flag unset.
        QVERIFY(!feed()->koreanMovies()->films().at(0).isSaved);

        feed()->toggleSavedNews(5);
        QVERIFY(m_core.store().savedFilms().all().isEmpty());
        QVERIFY(!feed()->koreanMovies()->films().at(1).isSaved);
        QVERIFY(!savedFlagOf(feed()->feedMovies(), 5));
        for (int row : {0, 1})
            QVERIFY(!feed()->seriesNews()->index(row).data(FilmListModel::IsSavedRole).toBool());
    }

    // The films of box "movies" carry the saved flags of the start; a refill of the feed after the
    // box changes (a film's details arrived) shows the flags of box "save_movies".
    void aRefilledFeedKeepsTheBookmarks()
    {
        kinelo::test::seed(m_core.store().movieCache().syncMovies(feedFixture()));
        enterHome();
        feed()->toggleSavedFilm(4);
        // The same films are written once more and filmFrom() sets no saved flag on them, so the
        // mark of film 4 has to come from the saved films.
        kinelo::test::seed(m_core.store().movieCache().syncMovies(feedFixture()));
        QVERIFY(savedFlagOf(feed()->feedMovies(), 4));
        QVERIFY(!savedFlagOf(feed()->feedMovies(), 1));
    }

    // The details page's save button changes the feed's cards too.
    void aFilmSavedOnTheDetailsPageIsMarkedInTheFeed()
    {
        kinelo::test::seed(m_core.store().movieCache().syncMovies(feedFixture()));
        enterHome();
        // The fourth film of the fixture has id 4. It must be opened first, since toggleSaved()
        // takes no argument and works on the film that is open.
        navigation()->openFilm(feedFixture().at(3));
        auto* details = m_core.controller<FilmDetailsController>();
        details->toggleSaved();
        QVERIFY(savedFlagOf(feed()->feedMovies(), 4));
        QVERIFY(savedFlagOf(feed()->foreignMovies(), 4));
    }

    void aCardOpensItsFilm()
    {
        kinelo::test::seed(m_core.store().movieCache().syncMovies(feedFixture()));
        enterHome();
        feed()->openFilm(6);
        QCOMPARE(navigation()->currentPage(), Navigation::Details);
        // Opening a card also stores the film as the active one.
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 6);
        // The film was opened from a home card and not from the film list, so there is no list to
        // return to and the call reports false.
        QVERIFY(!navigation()->backToList());

        // Goes back to the feed first; otherwise the next check could not tell an ignored id from
        // a details page that was still open.
        navigation()->switchPage(Navigation::Feed);
        feed()->openFilm(99);  // in no list
        QCOMPARE(navigation()->currentPage(), Navigation::Feed);
        // An unknown id must leave the active film as it was, not clear it.
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 6);
    }

    void aCategoryOpensTheFilmListOnce()
    {
        kinelo::test::seed(m_core.store().categories().replaceAllCategories(
            {{3, QStringLiteral("درام"), 12}, {4, QStringLiteral("کمدی"), 7}}));
        enterHome();
        // The argument is the row in the list of categories, not the category's id: 0 picks the
        // entry with id 3.
        feed()->chooseCategory(0);
        QCOMPARE(navigation()->selectedMenuEntry(), 1);
        QCOMPARE(router().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/movie_list")}));
        QCOMPARE(router().arguments(), (QVariantMap{{QStringLiteral("cat"), QStringLiteral("درام")}}));

        // The film list is already on top, so a second choice neither adds another page nor
        // changes the arguments: the first category stays in force.
        feed()->chooseCategory(1);
        QCOMPARE(router().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/movie_list")}));
        QCOMPARE(router().arguments().value(QStringLiteral("cat")).toString(), QStringLiteral("درام"));
    }

    void aPullReloadsThroughTheLoadingScreen()
    {
        enterHome();
        // Puts a second page on the stack, so that the check can tell a replaced stack from a page
        // merely added on top or swapped for the last one.
        router().goTo(QStringLiteral("/setting"));
        feed()->reloadFeed();
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/loadin")});
    }
};

// Unlike a guiless main, this one creates the application object that fits the Qt modules the test
// is built with.
QTEST_MAIN(HomeFeedControllerTest)
#include "tst_home_feed_controller.moc"

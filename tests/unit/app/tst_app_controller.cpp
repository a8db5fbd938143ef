#include "../../shell_fixture.h"
#include "app/app_controller.h"
#include "app/dark_mode.h"
#include "download/downloads_controller.h"
#include "screens/details/film_details_controller.h"
#include "../store/store_fixtures.h"

#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::film;

namespace {

Movie filmFrom(qint64 id, const QString& country, qint64 year)
{
    Movie m = film(id);
    m.country_creator = country;
    m.year_created = year;
    return m;
}

QList<qint64> ids(const QList<Movie>& films)
{
    QList<qint64> result;
    for (const Movie& m : films)
        result.append(m.id);
    return result;
}

bool savedFlagOf(const QList<Movie>& films, qint64 id)
{
    return std::any_of(films.cbegin(), films.cend(), [id](const Movie& m) { return m.id == id && m.isSaved; });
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
    return {filmFrom(1, QStringLiteral("ایران"), 2024), filmFrom(2, QStringLiteral("ایران, فرانسه"), 2025),
            seriesFrom(3, QStringLiteral("ایران"), 2025), filmFrom(4, QStringLiteral("آمریکا"), 2023),
            seriesFrom(5, QStringLiteral("کره جنوبی"), 2022), filmFrom(6, QStringLiteral("کره جنوبی"), 2026)};
}

} // namespace

class AppControllerTest : public QObject
{
    Q_OBJECT

private:
    kinelo::test::ShellFixture m_core;
    QList<QUrl> m_opened;
    QList<int> m_exitCodes;

    AppController* app() { return m_core.controller<AppController>(); }
    FilmDetailsController* details() { return m_core.controller<FilmDetailsController>(); }
    Router& router() { return m_core.router(); }
    Theme& theme() { return m_core.context().theme; }

    void enterHome()
    {
        router().replaceAll(QStringLiteral("/home"));
        app()->setExitHandler([this](int code) { m_exitCodes.append(code); });
    }

private slots:
    void init()
    {
        m_core.open({QStringLiteral("https://code.example/a.txt"), SharedKey("k"), QStringLiteral("bot")});
        m_opened.clear();
        m_exitCodes.clear();
        m_core.shell().setLinkHandler([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }

    void cleanup() { m_core.close(); }

    void listsAreSortedNewestFirstAndSplitByOrigin()
    {
        m_core.store().movieCache().syncMovies({filmFrom(1, QStringLiteral("ایران"), 2015),
                                          filmFrom(2, QStringLiteral("کره جنوبی"), 2022),
                                          filmFrom(3, QStringLiteral("ایران, فرانسه"), 2024),
                                          filmFrom(4, QStringLiteral("ایران"), 2021)});
        enterHome();
        QCOMPARE(ids(app()->feedMovies()), (QList<qint64>{3, 2, 4, 1}));
        QCOMPARE(ids(app()->iranianMovies()), (QList<qint64>{4, 1}));
        QCOMPARE(ids(app()->koreanMovies()), (QList<qint64>{2}));
        QCOMPARE(ids(app()->foreignMovies()), (QList<qint64>{3}));
        QCOMPARE(app()->currentPage(), 2);
    }

    void selectMenuEntry()
    {
        enterHome();
        QSignalSpy highlight(app(), &AppController::selectedMenuEntryChanged);
        app()->selectMenuEntry(0);  // already highlighted
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(highlight.count(), 0);

        app()->selectMenuEntry(1);
        QCOMPARE(router().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/movie_list")}));
        app()->selectMenuEntry(1);
        QCOMPARE(router().stackNames().size(), 2);

        m_core.store().settings().setBaseUrl(QStringLiteral("https://service.example"));
        m_core.store().settings().setTelegramUrl(QStringLiteral("tg://resolve?domain=kinelo"));
        m_core.store().settings().setInstagramUrl(QStringLiteral("https://instagram.example/kinelo"));
        for (int action : {5, 6, 7})
            app()->selectMenuEntry(action);
        QCOMPARE(app()->selectedMenuEntry(), 1);
        QCOMPARE(m_opened, (QList<QUrl>{QUrl(QStringLiteral("https://service.example")),
                                        QUrl(QStringLiteral("tg://resolve?domain=kinelo")),
                                        QUrl(QStringLiteral("https://instagram.example/kinelo"))}));

        app()->selectMenuEntry(0);
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(app()->selectedMenuEntry(), 0);

        app()->selectMenuEntry(8);
        QCOMPARE(router().currentRoute(), QStringLiteral("/drovane"));
        app()->selectMenuEntry(-1);
        app()->selectMenuEntry(9);
        QCOMPARE(app()->selectedMenuEntry(), 8);
    }

    void backOnTheHomeRoute()
    {
        enterHome();
        app()->switchPage(3);
        m_core.shell().goBack();
        QCOMPARE(app()->currentPage(), 2);
        QVERIFY(!m_core.shell().dialogs()->isOpen());

        m_core.shell().goBack();
        QVERIFY(m_core.shell().dialogs()->isOpen());
        QCOMPARE(m_core.shell().dialogs()->title(), QStringLiteral("خروج از اپلیکیشن"));
        m_core.shell().dialogs()->trigger(1);  // "خیر"
        QVERIFY(!m_core.shell().dialogs()->isOpen());
        QVERIFY(m_exitCodes.isEmpty());
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});

        m_core.shell().goBack();
        m_core.shell().dialogs()->trigger(0);  // "بله"
        QCOMPARE(m_exitCodes, QList<int>{0});
    }

    void leavingAMenuRouteByGoingBackHighlightsHome_data()
    {
        QTest::addColumn<int>("action");
        for (int action : {1, 2, 3, 4, 8})
            QTest::newRow(qPrintable(QString::number(action))) << action;
    }

    void leavingAMenuRouteByGoingBackHighlightsHome()
    {
        QFETCH(int, action);
        enterHome();
        app()->selectMenuEntry(action);
        QCOMPARE(router().stackNames().size(), 2);
        m_core.shell().goBack();
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(app()->selectedMenuEntry(), 0);
    }

    void backOnTheDetailsPageLeavesTelevisionModeFirst()
    {
        enterHome();
        app()->switchPage(1);
        details()->setTvStatus(FilmDetailsController::StatusTvScreen::tv_mode);
        m_core.shell().goBack();
        QCOMPARE(details()->tvStatus(), FilmDetailsController::StatusTvScreen::preview_item);
        QCOMPARE(app()->currentPage(), 1);
        m_core.shell().goBack();
        QCOMPARE(app()->currentPage(), 2);
    }

    void openingAFilmFromTheListReturnsToOneHome()
    {
        enterHome();
        app()->selectMenuEntry(1);
        app()->openFilm(film(42), true);

        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QVERIFY(app()->backToList());
        QCOMPARE(app()->currentPage(), 1);
        QCOMPARE(details()->tvStatus(), FilmDetailsController::StatusTvScreen::preview_item);
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 42);
        QCOMPARE(details()->currentFilm()->id, 42);

        // The home screen shows, so its entry is highlighted and the film list's entry works.
        QCOMPARE(app()->selectedMenuEntry(), 0);
        // Back returns to the list once; the flag is spent.
        m_core.shell().goBack();
        QCOMPARE(router().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/movie_list")}));
        QCOMPARE(app()->selectedMenuEntry(), 1);
        QVERIFY(!app()->backToList());
        QCOMPARE(app()->currentPage(), 2);

        // Home again without the flag: back on the feed asks to leave the program.
        app()->selectMenuEntry(0);
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        m_core.shell().goBack();
        QVERIFY(m_core.shell().dialogs()->isOpen());
    }

    void routeArgumentsOfHome()
    {
        router().replaceAll(QStringLiteral("/home"),
                            {{QStringLiteral("movie"), QVariant::fromValue(film(7))},
                             {QStringLiteral("bacK_to_list_movie"), true},
                             {QStringLiteral("initPage"), 1},
                             {QStringLiteral("show_comments"), true}});
        QCOMPARE(app()->currentPage(), 1);
        QVERIFY(app()->backToList());
        QVERIFY(details()->openCommentsOnShow());
        QCOMPARE(details()->tvStatus(), FilmDetailsController::StatusTvScreen::preview_item);
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 7);
    }

    void savingFromSeriesNewsMarksEveryList()
    {
        const Movie series = filmFrom(5, QStringLiteral("کره جنوبی"), 2023);
        m_core.store().movieCache().syncMovies({series, filmFrom(6, QStringLiteral("ایران"), 2020)});
        m_core.store().seriesNews().replaceAllSeriesNews({{QStringLiteral("فصل تازه"), QStringLiteral("دیروز"), series}});
        enterHome();

        const SeriesNewsItem item = app()->seriesNews().first();
        app()->toggleSaved(item.movie, item);
        QVERIFY(app()->seriesNews().first().movie.isSaved);
        QVERIFY(app()->koreanMovies().first().isSaved);
        QVERIFY(app()->feedMovies().first().isSaved);
        QVERIFY(!app()->iranianMovies().first().isSaved);
        QCOMPARE(m_core.store().savedFilms().all().size(), 1);

        app()->toggleSaved(app()->koreanMovies().first());
        QVERIFY(!app()->koreanMovies().first().isSaved);
        QVERIFY(m_core.store().savedFilms().all().isEmpty());
    }

    void feedTabsChooseFromTheBox_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("همه") << 0 << 2025 << QList<qint64>{1, 2, 3, 4, 5, 6};
        QTest::newRow("سینمای خارجی") << 1 << 2025 << QList<qint64>{2, 4, 6};
        QTest::newRow("سینمای ایرانی") << 2 << 2025 << QList<qint64>{1};
        QTest::newRow("سریال ها") << 3 << 2025 << QList<qint64>{3, 5};
        QTest::newRow("this year 2025") << 4 << 2025 << QList<qint64>{2, 3, 6};
        QTest::newRow("this year 2027, no film") << 4 << 2027 << QList<qint64>{};
    }

    void feedTabsChooseFromTheBox()
    {
        QFETCH(int, tab);
        QFETCH(int, year);
        QFETCH(QList<qint64>, expected);
        m_core.store().movieCache().syncMovies(feedFixture());
        enterHome();
        app()->setToday([year] { return QDate(year, 3, 1); });
        QSignalSpy tabChanged(app(), &AppController::feedTabChanged);

        app()->chooseFeedTab(tab);
        QCOMPARE(ids(app()->feedMovies()), expected);
        QCOMPARE(app()->feedTab(), tab);
        QCOMPARE(tabChanged.size(), tab == 0 ? 0 : 1);
        QCOMPARE(app()->property("feedMovies").toList().size(), expected.size());
    }

    void originListsCompareTheWholeCountryText()
    {
        m_core.store().movieCache().syncMovies(feedFixture());
        enterHome();
        QCOMPARE(ids(app()->iranianMovies()), (QList<qint64>{3, 1}));
        QCOMPARE(ids(app()->koreanMovies()), (QList<qint64>{6, 5}));
        QCOMPARE(ids(app()->foreignMovies()), (QList<qint64>{2, 4}));
    }

    void aChangeOfTheBoxKeepsTheChosenTab()
    {
        m_core.store().movieCache().syncMovies(feedFixture());
        enterHome();
        app()->chooseFeedTab(3);
        QList<Movie> films = feedFixture();
        films.append(seriesFrom(7, QStringLiteral("آمریکا"), 2021));
        films.append(filmFrom(8, QStringLiteral("آمریکا"), 2021));
        m_core.store().movieCache().syncMovies(films);
        QCOMPARE(ids(app()->feedMovies()), (QList<qint64>{3, 5, 7}));
    }

    // A bookmark marks the film in every home list and every news item of it, and the box of
    // saved films follows; a card still holding the film's former flag toggles the box's state.
    void aBookmarkMarksTheFilmEverywhere()
    {
        const Movie series = seriesFrom(5, QStringLiteral("کره جنوبی"), 2022);
        m_core.store().movieCache().syncMovies(feedFixture());
        m_core.store().seriesNews().replaceAllSeriesNews({{QStringLiteral("فصل تازه"), QStringLiteral("دیروز"), series},
                                                    {QStringLiteral("قسمت آخر"), QStringLiteral("امروز"), series}});
        enterHome();
        const SeriesNewsItem staleNews = app()->seriesNews().first();
        QSignalSpy newsChanged(app(), &AppController::seriesNewsChanged);

        app()->toggleSavedFilm(app()->property("koreanMovies").toList().at(1).toMap().value("record"));
        QVERIFY(app()->koreanMovies().at(1).isSaved);
        QVERIFY(savedFlagOf(app()->feedMovies(), 5));
        for (const SeriesNewsItem& item : app()->seriesNews())
            QVERIFY(item.movie.isSaved);
        QCOMPARE(newsChanged.size(), 1);
        QCOMPARE(m_core.store().savedFilms().all().size(), 1);
        QCOMPARE(m_core.store().savedFilms().all().first().id, 5);
        QVERIFY(!app()->koreanMovies().at(0).isSaved);

        app()->toggleSavedNews(QVariant::fromValue(staleNews));
        QVERIFY(m_core.store().savedFilms().all().isEmpty());
        QVERIFY(!app()->koreanMovies().at(1).isSaved);
        QVERIFY(!savedFlagOf(app()->feedMovies(), 5));
        for (const SeriesNewsItem& item : app()->seriesNews())
            QVERIFY(!item.movie.isSaved);
    }

    void aCategoryOpensTheFilmListOnce()
    {
        m_core.store().categories().replaceAllCategories({{3, QStringLiteral("درام"), 12}});
        enterHome();
        app()->chooseCategory(QStringLiteral("درام"));
        QCOMPARE(app()->selectedMenuEntry(), 1);
        QCOMPARE(router().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/movie_list")}));
        QCOMPARE(router().arguments(), (QVariantMap{{QStringLiteral("cat"), QStringLiteral("درام")}}));

        app()->chooseCategory(QStringLiteral("کمدی"));
        QCOMPARE(router().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/movie_list")}));
        QCOMPARE(router().arguments().value(QStringLiteral("cat")).toString(), QStringLiteral("درام"));
    }

    void aFilmCardMarksTheWayBackOnlyFromAnotherRoute()
    {
        m_core.store().movieCache().syncMovies(feedFixture());
        enterHome();
        const QVariant record = app()->property("feedMovies").toList().first().toMap().value("record");
        app()->openFilmCard(record);
        QVERIFY(!app()->backToList());
        QCOMPARE(app()->currentPage(), 1);

        router().goTo(QStringLiteral("/movie_list"));
        app()->openFilmCard(record);
        QVERIFY(app()->backToList());
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, record.value<Movie>().id);
    }

    void cardFactsNameTheCategoryOrUnknown()
    {
        m_core.store().categories().replaceAllCategories({{3, QStringLiteral("درام"), 12}});
        enterHome();
        Movie known = filmFrom(1, QStringLiteral("ایران"), 2020);
        known.cat_id = 3;
        known.time = 95;
        Movie unknown = known;
        unknown.cat_id = 44;
        QCOMPARE(app()->factLine(QVariant::fromValue(known)), QStringLiteral("درام    |    2020   |   95 دقیقه"));
        QCOMPARE(app()->factLine(QVariant::fromValue(unknown)), QStringLiteral("نامشخص    |    2020   |   95 دقیقه"));
    }

    void aPullReloadsThroughTheLoadingScreen()
    {
        enterHome();
        router().goTo(QStringLiteral("/setting"));
        app()->reloadFeed();
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/loadin")});
    }

    void autoDarkFollowsTheClockForFiftyChecks()
    {
        m_core.store().settings().setAutoDark(true);
        enterHome();
        QTime now(21, 0);
        theme().darkMode()->setClock([&now] { return now; }, 5);
        QTRY_VERIFY(theme().dark());
        QTRY_VERIFY(theme().darkMode()->checks() > 50);
        now = QTime(10, 0);
        QTest::qWait(50);
        QVERIFY(theme().dark());
        QVERIFY(!m_core.store().settings().isDarkMode());
    }

    void autoDarkOffStopsAtTheFirstCheck()
    {
        m_core.store().settings().setIsDarkMode(true);
        enterHome();
        theme().darkMode()->setClock([] { return QTime(12, 0); }, 5);
        QTest::qWait(60);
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
        auto* downloads = qobject_cast<DownloadsController*>(m_core.shell().controller(QStringLiteral("DownloadsController")));
        QCOMPARE(downloads->unfinishedCount(), 0);
        DownloadRecord record{film(1), QStringLiteral("https://f/1.mkv"), 10, QStringLiteral("/d/1.mkv"), false, 0.2, true, false, 1, QStringLiteral("1080"), {}};
        m_core.store().downloads().add(record);
        record.url = QStringLiteral("https://f/2.mkv");
        m_core.store().downloads().add(record);
        record.done = true;
        record.url = QStringLiteral("https://f/3.mkv");
        m_core.store().downloads().add(record);
        QCOMPARE(downloads->unfinishedCount(), 2);
    }
};

QTEST_MAIN(AppControllerTest)
#include "tst_app_controller.moc"

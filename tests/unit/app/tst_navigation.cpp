/*
 * Walks Navigation through menu choices, back presses, opened films and route arguments, then
 * compares the router's stack, the highlighted entry, the current page and the active film in the
 * movie cache. Back presses go through the shell, which hands them on, so the tests cover the
 * whole path and not just Navigation. Opened links and exit codes are recorded in lists instead of
 * reaching the system. Most tests call enterHome first, because it puts the home route at the
 * bottom of the stack and installs the exit handler.
 */
#include "app/navigation.h"
#include "screens/details/film_details_controller.h"
#include "support/shell_fixture.h"
#include "support/store_fixtures.h"
#include "ui/film_list_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::film;

class NavigationTest : public QObject
{
    Q_OBJECT

private:
    kinelo::test::ShellFixture m_core;
    QList<QUrl> m_opened;
    QList<int> m_exitCodes;

    // Looked up at each call and not kept in a member, because a controller lives with the route
    // entries that list it and a route change can replace it.
    Navigation* navigation() { return m_core.controller<Navigation>(); }
    FilmDetailsController* details() { return m_core.controller<FilmDetailsController>(); }
    Router& router() { return m_core.router(); }

    void enterHome()
    {
        router().replaceAll(QStringLiteral("/home"));
        // Recording the code keeps the test process running. The handler belongs to the Navigation
        // instance, so it is set after the route change, on the instance that serves the new
        // route.
        navigation()->setExitHandler([this](int code) { m_exitCodes.append(code); });
    }

private slots:
    void init()
    {
        // A service address that answers nothing: the film list's first page stays on its way
        // while a test walks the routes.
        m_core.open({QStringLiteral("https://code.example/a.txt"), SharedKey("k"), QStringLiteral("bot")},
                    QStringLiteral("http://127.0.0.1:1"));
        // Qt Test runs all functions on one test object, so what an earlier test recorded must be
        // dropped here.
        m_opened.clear();
        m_exitCodes.clear();
        // Returning true tells the shell that the link was opened; false would bring up its error
        // message bar.
        m_core.shell().setLinkHandler([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }

    void cleanup() { m_core.close(); }

    void theFeedShowsFirst()
    {
        enterHome();
        QCOMPARE(navigation()->currentPage(), Navigation::Feed);
    }

    void selectMenuEntry()
    {
        enterHome();
        QSignalSpy highlight(navigation(), &Navigation::selectedMenuEntryChanged);
        navigation()->selectMenuEntry(0);  // already highlighted
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(highlight.count(), 0);

        // The first choice pushes the list's route above home; choosing the same entry again must
        // not push a second copy, so the stack stays at two.
        navigation()->selectMenuEntry(1);
        QCOMPARE(router().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/movie_list")}));
        navigation()->selectMenuEntry(1);
        QCOMPARE(router().stackNames().size(), 2);

        // Entries 5, 6 and 7 open these three addresses in this order. They are links and not
        // routes, so the highlight stays on entry 1.
        kinelo::test::seed(m_core.store().settings().setBaseUrl(QStringLiteral("https://service.example")));
        kinelo::test::seed(m_core.store().settings().setTelegramUrl(QStringLiteral("tg://resolve?domain=kinelo")));
        kinelo::test::seed(m_core.store().settings().setInstagramUrl(QStringLiteral("https://instagram.example/kinelo")));
        for (int action : {5, 6, 7})
            navigation()->selectMenuEntry(action);
        QCOMPARE(navigation()->selectedMenuEntry(), 1);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(m_opened, (QList<QUrl>{QUrl(QStringLiteral("https://service.example")),
                                        QUrl(QStringLiteral("tg://resolve?domain=kinelo")),
                                        QUrl(QStringLiteral("https://instagram.example/kinelo"))}));

        // Home is already at the bottom of the stack, so choosing it leaves that one entry and no
        // second home.
        navigation()->selectMenuEntry(0);
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(navigation()->selectedMenuEntry(), 0);

        navigation()->selectMenuEntry(8);
        QCOMPARE(router().currentRoute(), QStringLiteral("/drovane"));
        // Both -1 and 9 fall outside the entries and are ignored, so the highlight stays on 8.
        navigation()->selectMenuEntry(-1);
        navigation()->selectMenuEntry(9);
        QCOMPARE(navigation()->selectedMenuEntry(), 8);
    }

    void backOnTheHomeRoute()
    {
        enterHome();
        navigation()->switchPage(Navigation::Downloads);
        // Back on another page of the home route first returns to the feed, without asking about
        // leaving.
        m_core.shell().goBack();
        QCOMPARE(navigation()->currentPage(), Navigation::Feed);
        QVERIFY(!m_core.shell().dialogs()->isOpen());

        // On the feed with nothing left to go back to, back opens the exit question. Its action 1
        // only closes it: no exit code is recorded and the stack is unchanged.
        m_core.shell().goBack();
        QVERIFY(m_core.shell().dialogs()->isOpen());
        QCOMPARE(m_core.shell().dialogs()->title(), QStringLiteral("خروج از اپلیکیشن"));
        m_core.shell().dialogs()->trigger(1);  // "خیر"
        QVERIFY(!m_core.shell().dialogs()->isOpen());
        QVERIFY(m_exitCodes.isEmpty());
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});

        m_core.shell().goBack();
        m_core.shell().dialogs()->trigger(0);  // "بله"
        // Action 0 calls the exit handler once with code 0; the refused question before it added
        // nothing.
        QCOMPARE(m_exitCodes, QList<int>{0});
    }

    void leavingAMenuRouteByGoingBackHighlightsHome_data()
    {
        QTest::addColumn<int>("action");
        // These are the entries that push a route. Entry 0 is home itself, and 5 to 7 open links,
        // so they leave no route to go back from.
        for (int action : {1, 2, 3, 4, 8})
            QTest::newRow(qPrintable(QString::number(action))) << action;
    }

    void leavingAMenuRouteByGoingBackHighlightsHome()
    {
        QFETCH(int, action);
        enterHome();
        navigation()->selectMenuEntry(action);
        QCOMPARE(router().stackNames().size(), 2);
        m_core.shell().goBack();
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(navigation()->selectedMenuEntry(), 0);
    }

    void backOnTheDetailsPageLeavesTelevisionModeFirst()
    {
        enterHome();
        navigation()->switchPage(Navigation::Details);
        details()->playback()->setTvStatus(kinelo::player::PlaybackController::StatusTvScreen::tv_mode);
        // The first back changes the playback status alone and the details page stays; the second
        // one leaves the page for the feed.
        m_core.shell().goBack();
        QCOMPARE(details()->playback()->tvStatus(), kinelo::player::PlaybackController::StatusTvScreen::preview_item);
        QCOMPARE(navigation()->currentPage(), Navigation::Details);
        m_core.shell().goBack();
        QCOMPARE(navigation()->currentPage(), Navigation::Feed);
    }

    void openingAFilmFromTheListReturnsToOneHome()
    {
        enterHome();
        navigation()->selectMenuEntry(1);
        // The second argument asks for a way back to the list. The list's route is still removed
        // from the stack, so the flag is what remembers where the film came from.
        navigation()->openFilm(film(42), true);

        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QVERIFY(navigation()->backToList());
        QCOMPARE(navigation()->currentPage(), Navigation::Details);
        QCOMPARE(details()->playback()->tvStatus(), kinelo::player::PlaybackController::StatusTvScreen::preview_item);
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 42);
        QCOMPARE(details()->currentFilm()->id, 42);

        // The home screen shows, so its entry is highlighted and the film list's entry works.
        QCOMPARE(navigation()->selectedMenuEntry(), 0);
        // Back returns to the list once; the flag is spent.
        m_core.shell().goBack();
        // The list's route is pushed again above home, and the page underneath is back on the
        // feed, so the film is no longer shown there.
        QCOMPARE(router().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/movie_list")}));
        QCOMPARE(navigation()->selectedMenuEntry(), 1);
        QVERIFY(!navigation()->backToList());
        QCOMPARE(navigation()->currentPage(), Navigation::Feed);

        // Home again without the flag: back on the feed asks to leave the program.
        navigation()->selectMenuEntry(0);
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        m_core.shell().goBack();
        QVERIFY(m_core.shell().dialogs()->isOpen());
    }

    void routeArgumentsOfHome()
    {
        // QVariantMap keys are case-sensitive, so the capital K in the middle of one key is part
        // of the name. The page travels as a plain int.
        router().replaceAll(QStringLiteral("/home"),
                            {{QStringLiteral("movie"), QVariant::fromValue(film(7))},
                             {QStringLiteral("bacK_to_list_movie"), true},
                             {QStringLiteral("initPage"), int(Navigation::Details)},
                             {QStringLiteral("show_comments"), true}});
        QCOMPARE(navigation()->currentPage(), Navigation::Details);
        QVERIFY(navigation()->backToList());
        QVERIFY(details()->openCommentsOnShow());
        QCOMPARE(details()->playback()->tvStatus(), kinelo::player::PlaybackController::StatusTvScreen::preview_item);
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 7);
    }

    // No route lists the details page's controller while the program loads: what the navigation
    // asks of it then is dropped, and the navigation goes on.
    void requestsToTheDetailsPageOutsideItsRouteAreDropped()
    {
        router().replaceAll(QStringLiteral("/loadin"));
        // The page and the active film are kept outside the details controller, so both change
        // although that controller does not exist here.
        navigation()->loadFilm(film(5));
        QCOMPARE(navigation()->currentPage(), Navigation::Details);
        navigation()->switchPage(Navigation::Downloads);
        QCOMPARE(navigation()->currentPage(), Navigation::Downloads);
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 5);
        // isAlive only looks; a find could make the controller and so spoil the check.
        QVERIFY(!m_core.shell().registry().isAlive(&FilmDetailsController::staticMetaObject));
    }

    void aFilmCardMarksTheWayBackOnlyFromAnotherRoute()
    {
        enterHome();
        FilmListModel films(m_core.store().categories(), m_core.store().savedFilms());
        films.replace({film(3), film(4)});
        // The model holds rows 0 and 1, so row 2 is one past the end. That call and the one with a
        // null model must both leave the feed showing.
        navigation()->openListedFilm(&films, 2);
        navigation()->openListedFilm(nullptr, 0);
        QCOMPARE(navigation()->currentPage(), Navigation::Feed);

        // Row 1 is film 4. Opened from the home route it needs no way back; opened below from the
        // list's route, the same call sets the flag and returns to a single home.
        navigation()->openListedFilm(&films, 1);
        QVERIFY(!navigation()->backToList());
        QCOMPARE(navigation()->currentPage(), Navigation::Details);

        router().goTo(QStringLiteral("/movie_list"));
        navigation()->openListedFilm(&films, 1);
        QVERIFY(navigation()->backToList());
        QCOMPARE(router().stackNames(), QStringList{QStringLiteral("/home")});
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 4);
    }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"

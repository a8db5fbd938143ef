/*
 * Drives the film list screen through the application window, by mouse, keys and direct controller
 * calls, against a development server whose faults the tests switch on and off. One application
 * and one server live through the whole run, so filters and scroll position carry over from test
 * to test. Qt Test runs the private slots in the order they are declared, and the skeleton test
 * needs to be first, because it opens the list with nothing loaded yet. The later tests begin with
 * showList(), which brings up a loaded list page whatever route the test before ended on.
 */
#include "app/application.h"
#include "app/navigation.h"
#include "app/theme.h"
#include "screens/movie_list/movie_list_controller.h"
#include "support/ui_harness.h"

#include <QGuiApplication>
#include <QQuickItem>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::clickItem;
using kinelo::test::findShownItem;
using kinelo::test::findShownText;
using kinelo::test::isShown;
using kinelo::test::itemsNamed;
using kinelo::test::notClearlyDarker;
using kinelo::test::saveScreenshot;
using Status = MovieListController::StatusMovieList;
using Filter = MovieListController::Filter;

// The film list against the development service: the skeleton, the cards, the filter bar's
// dropdowns by mouse and keyboard, paging at the end, the way back from a film and a narrow
// window.
class MovieListUiTest : public QObject
{
    Q_OBJECT

public:
    explicit MovieListUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    QQuickItem* shown(const QString& name) const { return findShownItem(content(), name); }
    MovieListController* list() { return m_app->shell().registry().find<MovieListController>(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    QQuickItem* listView() const { return shown(QStringLiteral("movieList")); }
    // Items are named after the enum's number, so a filter with the value 2 is looked up as
    // "filter2". Renumbering the enum means renaming the items too.
    QQuickItem* dropdown(Filter filter) const { return shown(QStringLiteral("filter%1").arg(int(filter))); }
    QString dropdownText(Filter filter) const
    {
        // Call this while the dropdown is on screen: the item found is used straight away, and so
        // is its "dropdownText" descendant.
        return dropdown(filter)->findChild<QQuickItem*>(QStringLiteral("dropdownText"))->property("text").toString();
    }
    // The values the open dropdown lists now.
    QStringList listedValues() const
    {
        // With no dropdown open there is no value list and the result is empty, so a QTRY_COMPARE
        // against real values keeps polling until the list appears.
        QQuickItem* values = shown(QStringLiteral("dropdownValues"));
        return values ? values->property("shown").toStringList() : QStringList();
    }
    bool dropdownOpen(Filter filter) const
    {
        QQuickItem* item = dropdown(filter);
        return item && item->property("open").toBool();
    }
    void faults(const QJsonObject& switches)
    {
        // The server must accept the switches with status 200. Tests set a fault before the
        // request it should hit and pass an empty object once it has done its work.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    void openList()
    {
        navigation()->selectMenuEntry(Navigation::MovieList);
        waitForListPage();
    }
    // The page slides in; input reaches it once it is in place.
    void waitForListPage()
    {
        // Three conditions are awaited in turn: the route, then the list item, then a route stack
        // that is no longer busy. The route alone would let a click go out while the page is still
        // moving.
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/movie_list"));
        QTRY_VERIFY(listView());
        QTRY_VERIFY(!window()->findChild<QObject*>(QStringLiteral("routeStack"))->property("busy").toBool());
    }
    // The list open with its first page, whichever test ran before.
    void showList()
    {
        // Opening is skipped when the list is already the current route, but both waits run either
        // way, since the page may still be sliding or loading.
        if (m_app->shell().router()->currentRoute() != QStringLiteral("/movie_list"))
            openList();
        waitForListPage();
        waitForFirstPage();
    }
    void waitForFirstPage()
    {
        // Ten seconds leave room for the 2500 ms delay of the skeleton test on top of a normal
        // load. The skeleton gets its own wait because the status alone doesn't show that it has
        // left the screen.
        QTRY_COMPARE_WITH_TIMEOUT(list()->status(), Status::hasitem, 10000);
        QTRY_VERIFY(!shown(QStringLiteral("movieListSkeleton")));
    }
    void press(Qt::Key key) { QTest::keyClick(window(), key); }
    // Types into the field with the focus; "\b" is a backspace.
    void typeText(const QString& text)
    {
        for (const QChar letter : text) {
            // Letters travel as the text of a key event with Qt::Key_unknown, because the
            // character form of keyClick() takes a plain char, which can't hold a Persian letter.
            if (letter == u'\b')
                press(Qt::Key_Backspace);
            else
                QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        }
    }
    // Whether the list has loaded and every film it shows passes the test.
    bool listsOnly(const std::function<bool(const Movie&)>& passes)
    {
        const QList<Movie>& films = list()->films()->films();
        // The check for an empty list matters: all_of is true for no films at all, so a filter
        // that found nothing would otherwise pass.
        return list()->status() == Status::hasitem && !films.isEmpty() && std::all_of(films.cbegin(), films.cend(), passes);
    }
    // Clicks the value of the open dropdown that shows this text.
    [[nodiscard]] bool clickValue(const QString& value)
    {
        QQuickItem* values = shown(QStringLiteral("dropdownValues"));
        QQuickItem* text = values ? findShownText(values, value) : nullptr;
        if (!text)
            return false;
        // The click needs window coordinates, so the middle of the text is mapped to the scene
        // first.
        QTest::mouseClick(window(), Qt::LeftButton, {}, text->mapToScene({text->width() / 2, text->height() / 2}).toPoint());
        return true;
    }
    // Pulls the list down from near its top far enough to reload on release, as a hand would.
    void pullList()
    {
        // The pull starts 40 below the top edge and moves down in 20 steps of 12, 240 in all, with
        // 10 ms before each move, so the view sees a drag and not a jump. The release is at the
        // point of the last move.
        QQuickItem* view = listView();
        QVERIFY(view);
        const QPoint start = view->mapToScene(QPointF(view->width() / 2, 40)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window(), start + QPoint(0, step * 12), 10);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start + QPoint(0, 240));
    }
    void leaveList()
    {
        m_app->shell().goBack();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
    }
    // Whether the whole dropdown shows inside the bar's visible part.
    bool showsInBar(Filter filter) const
    {
        // The dropdown's rectangle is mapped into the strip and compared with the strip's own
        // width, not its content width, so a dropdown scrolled partly out of sight counts as not
        // showing. An item that isn't found gives false as well.
        QQuickItem* strip = shown(QStringLiteral("filterStrip"));
        QQuickItem* item = dropdown(filter);
        return strip && item && QRectF(0, 0, strip->width(), strip->height())
                                    .contains(item->mapRectToItem(strip, QRectF(0, 0, item->width(), item->height())));
    }

private slots:
    void initTestCase() { kinelo::test::startAtHome(m_service, m_app, m_home); }
    // The application goes first, while the server it talks to is still a living member.
    void cleanupTestCase() { m_app.reset(); }

    void theSkeletonShowsUntilTheFirstPage()
    {
        // The body of the answer is held back for 2500 ms, which gives time to look at the
        // skeleton. openList() is used here because showList() would wait until the skeleton is
        // gone.
        faults({{"slow_body", QJsonObject{{"path", "/api/getList"}, {"ms", 2500}}}});
        openList();
        QVERIFY(shown(QStringLiteral("movieListSkeleton")));
        QVERIFY(shown(QStringLiteral("filterBar")));
        saveScreenshot(window(), QStringLiteral("movie-list-skeleton"));
        waitForFirstPage();
        faults({});

        const Movie first = list()->films()->films().first();
        QTRY_VERIFY(findShownText(listView(), first.name_en));
        QVERIFY(itemsNamed(listView(), QStringLiteral("cardPoster")).size() >= 4);
        for (const Filter filter : {Filter::Years, Filter::Genres, Filter::Countries, Filter::Sort, Filter::Type})
            QVERIFY(showsInBar(filter));
        QCOMPARE(dropdownText(Filter::Years), QStringLiteral("انتخاب سال"));
        // The first dropdown of the bar sits at its right end.
        QVERIFY(dropdown(Filter::Years)->mapToScene({}).x() > dropdown(Filter::Type)->mapToScene({}).x());
        const QImage light = saveScreenshot(window(), QStringLiteral("movie-list-light"), 1200);
        // Nothing but the theme changes between the two pictures, so they can be compared. The
        // light theme is set again before the comparison, since a failed QCOMPARE leaves the test
        // at once and later tests would run dark.
        m_app->theme().setDark(true);
        const QImage dark = saveScreenshot(window(), QStringLiteral("movie-list-dark"), 1200);
        m_app->theme().setDark(false);
        QCOMPARE(notClearlyDarker(dark, light), QString());
    }

    // A first page that fails leaves the skeleton and says so; a pull over the skeleton loads it.
    void aPullOverTheSkeletonLoadsAFailedFirstPage()
    {
        showList();
        leaveList();
        // The stored list state is reset while the list is closed, so that reopening it asks for a
        // first page again and doesn't bring back the films loaded earlier.
        QVERIFY(m_app->store().settings().resetMovieListState().ok());
        faults({{"http_500", QJsonObject{{"path", "/api/getList"}}}});
        openList();
        kinelo::test::expectMessageBar(*m_app, QStringLiteral("خطا"), QStringLiteral("در ارتباط با سرور خطایی رخ داد مجدد تلاش کنید"));
        QVERIFY(shown(QStringLiteral("movieListSkeleton")));
        saveScreenshot(window(), QStringLiteral("movie-list-failed-first-page"));
        faults({});
        // The placeholder cards under the skeleton open nothing.
        QQuickItem* view = listView();
        QTest::mouseClick(window(), Qt::LeftButton, {}, view->mapToScene(QPointF(view->width() / 2, 100)).toPoint());
        // That nothing happens can't be polled for, so the click gets 200 ms to take effect before
        // the route is checked.
        QTest::qWait(200);
        QCOMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/movie_list"));

        pullList();
        waitForFirstPage();
        QTRY_VERIFY(findShownText(listView(), list()->films()->films().first().name_en));
        // An open message bar would use up the next goBack(), which later tests need for leaving
        // the page.
        m_app->shell().messageBar()->dismiss();
    }

    void eachDropdownOpensWithItsValues()
    {
        showList();
        // The second part of each pair only names the screenshot; the item is found by the
        // filter's number.
        const QList<std::pair<Filter, QString>> dropdowns = {
            {Filter::Years, "years"}, {Filter::Genres, "genres"}, {Filter::Countries, "countries"},
            {Filter::Sort, "sort"}, {Filter::Type, "type"}};
        for (const auto& [filter, name] : dropdowns) {
            QVERIFY(clickItem(window(), QStringLiteral("filter%1").arg(int(filter))));
            QTRY_VERIFY(dropdownOpen(filter));
            QTRY_COMPARE(listedValues(), list()->options(filter));
            saveScreenshot(window(), QStringLiteral("movie-list-dropdown-") + name);
            press(Qt::Key_Escape);
            QTRY_VERIFY(!dropdownOpen(filter));
        }
        // Opening and closing the dropdowns without a choice must leave the loaded list as it is.
        QCOMPARE(list()->status(), Status::hasitem);
    }

    // The countries narrow to those holding the typed text; two ticked and one unticked before
    // the list closes filter by the other.
    void theCountrySearchNarrowsTheList()
    {
        showList();
        QVERIFY(clickItem(window(), QStringLiteral("filter%1").arg(int(Filter::Countries))));
        QTRY_VERIFY(shown(QStringLiteral("dropdownSearch")));
        // Keys go to whichever item has the focus, so typing has to wait until the search field
        // holds it.
        QTRY_VERIFY(shown(QStringLiteral("dropdownSearch"))->hasActiveFocus());
        typeText(QStringLiteral("کره"));
        QTRY_COMPARE(listedValues(), QStringList{QStringLiteral("کره جنوبی")});
        saveScreenshot(window(), QStringLiteral("movie-list-country-search"));
        // Enter ticks the one value left by the search, and the dropdown stays open for more.
        press(Qt::Key_Return);
        QTRY_COMPARE(list()->choices().at(Filter::Countries).toStringList(), QStringList{QStringLiteral("کره جنوبی")});
        // Backspaces clear the previous search letter by letter: three here for the first word,
        // five further down for the second.
        typeText(QStringLiteral("\b\b\bایران"));
        QTRY_COMPARE(listedValues(), QStringList{QStringLiteral("ایران")});
        QVERIFY(clickValue(QStringLiteral("ایران")));
        typeText(QStringLiteral("\b\b\b\b\bکره"));
        QTRY_COMPARE(listedValues(), QStringList{QStringLiteral("کره جنوبی")});
        QVERIFY(clickValue(QStringLiteral("کره جنوبی")));
        QTRY_COMPARE(list()->choices().at(Filter::Countries).toStringList(), QStringList{QStringLiteral("ایران")});
        // Three changes of choice have been made by now, yet the list still shows its films. The
        // new filter is checked after Escape closes the dropdown.
        QCOMPARE(list()->status(), Status::hasitem);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!dropdownOpen(Filter::Countries));
        QTRY_VERIFY(listsOnly([](const Movie& film) { return film.country_creator.contains(QStringLiteral("ایران")); }));
        QCOMPARE(dropdownText(Filter::Countries), QStringLiteral("ایران"));
        // Ticking the same value again removes it, and closing applies the change, so the next
        // tests start without a country filter.
        list()->toggleChoice(Filter::Countries, QStringLiteral("ایران"));
        list()->closeChoices(Filter::Countries);
        waitForFirstPage();
    }

    // Enter or Space opens a dropdown, the arrows walk its values and Enter takes one.
    void aDropdownWorksFromTheKeyboard()
    {
        showList();
        dropdown(Filter::Type)->forceActiveFocus();
        press(Qt::Key_Space);
        QTRY_VERIFY(dropdownOpen(Filter::Type));
        // One step down reaches the value for films. Enter then closes this dropdown, unlike the
        // countries one, which stays open for several choices.
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QTRY_VERIFY(!dropdownOpen(Filter::Type));
        QCOMPARE(list()->choices().at(Filter::Type).toStringList(), QStringList{QStringLiteral("فیلم")});
        QTRY_VERIFY(listsOnly([](const Movie& film) { return !film.is_serial; }));
        QCOMPARE(dropdownText(Filter::Type), QStringLiteral("فیلم"));
    }

    // Scrolling to the end loads the next page; the list comes back where it was left.
    void theEndOfTheListLoadsTheNextPage()
    {
        showList();
        // Replaces the films-only choice that the keyboard test leaves behind.
        list()->chooseOne(Filter::Type, QStringLiteral("هردو"));
        waitForFirstPage();
        const int firstCount = list()->films()->rowCount();
        QQuickItem* view = listView();
        // The content must be taller than the view, or there would be no end to scroll to.
        QTRY_VERIFY(view->property("contentHeight").toReal() > view->height());
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        QTRY_COMPARE(list()->page(), 3);
        QTRY_VERIFY(list()->films()->rowCount() > firstCount);
        // Waits until the content height has caught up with the new rows, at 150 or more for each:
        // 20 rows would need 3000, which puts the position set next well inside the list.
        QTRY_VERIFY(view->property("contentHeight").toReal() >= list()->films()->rowCount() * 150);
        // A ListView may move its origin as it lays out rows, so positions are measured from
        // originY. With an origin of -200, contentY becomes 1300 and the stored offset is still
        // 1500.
        view->setProperty("contentY", 1500 + view->property("originY").toReal());
        QTRY_COMPARE(m_app->store().settings().lastScrollMovieList(), 1500.0);

        m_app->shell().goBack();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        QCOMPARE(navigation()->selectedMenuEntry(), int(Navigation::Home));
        openList();
        // Checked without polling: once the page has settled, the list must already have its
        // films.
        QCOMPARE(list()->status(), Status::hasitem);
        QTRY_COMPARE(listView()->property("contentY").toReal() - listView()->property("originY").toReal(), 1500.0);
        saveScreenshot(window(), QStringLiteral("movie-list-restored"));
    }

    // Leaving at once after a scroll, before the list has come to rest, keeps the position too.
    void aQuickExitKeepsTheScrollPosition()
    {
        showList();
        QQuickItem* view = listView();
        // An offset of 900 can be reached only if the content is at least that much taller than
        // the view. It also differs from the 1500 of the test before, so an old stored value can't
        // pass.
        QTRY_VERIFY(view->property("contentHeight").toReal() > 900 + view->height());
        view->setProperty("contentY", 900 + view->property("originY").toReal());
        // Leaves without first waiting for the setting, unlike the test before, so the position
        // must survive the exit itself.
        leaveList();
        QTRY_COMPARE(m_app->store().settings().lastScrollMovieList(), 900.0);
        openList();
        QTRY_COMPARE(listView()->property("contentY").toReal() - listView()->property("originY").toReal(), 900.0);
    }

    // A card opens the film on the home window; back there returns to the list.
    void aCardOpensTheFilmAndBackReturnsToTheList()
    {
        showList();
        // The first card wholly in view: those the list keeps ready above and below are clipped.
        const auto inView = [this] {
            const QList<QQuickItem*> posters = itemsNamed(listView(), QStringLiteral("cardPoster"));
            const auto poster = std::find_if(posters.cbegin(), posters.cend(), [this](QQuickItem* item) {
                const QRectF area = item->mapRectToItem(listView(), QRectF(0, 0, item->width(), item->height()));
                return isShown(item) && QRectF(0, 0, listView()->width(), listView()->height()).contains(area);
            });
            return poster == posters.cend() ? nullptr : *poster;
        };
        QQuickItem* card = nullptr;
        // The assignment is part of the polled condition, so the card found by the last try is the
        // one clicked.
        QTRY_VERIFY((card = inView()));
        const QPointF centre = card->mapToScene({card->width() / 2, card->height() / 2});
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
        QCOMPARE(navigation()->currentPage(), Navigation::Details);
        // The film page remembers that it was opened from the list, which is why the next step
        // back leads there and not to the home page.
        QVERIFY(navigation()->backToList());
        m_app->shell().goBack();
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/movie_list"));
        QCOMPARE(navigation()->selectedMenuEntry(), int(Navigation::MovieList));
        QCOMPARE(list()->status(), Status::hasitem);
        waitForListPage();
        saveScreenshot(window(), QStringLiteral("movie-list-back-from-film"));
    }

    // Too narrow for the five dropdowns, the bar starts with the first and scrolls to the rest.
    void aNarrowWindowScrollsTheBar()
    {
        showList();
        const QSize before = window()->size();
        window()->resize(1000, 700);
        QQuickItem* strip = nullptr;
        QTRY_VERIFY((strip = shown(QStringLiteral("filterStrip"))));
        // The bar has something to scroll only once its content is wider than its visible part, so
        // this is awaited before checking which dropdowns show.
        QTRY_VERIFY(strip->property("contentWidth").toReal() > strip->width());
        QTRY_VERIFY(showsInBar(Filter::Years));
        QVERIFY(!showsInBar(Filter::Type));
        saveScreenshot(window(), QStringLiteral("movie-list-narrow"));
        // Focus goes to the first dropdown before the last. If the last one already had it,
        // focusing it again would change nothing, and it is the change of focus that scrolls the
        // bar.
        dropdown(Filter::Years)->forceActiveFocus();
        dropdown(Filter::Type)->forceActiveFocus();
        QTRY_VERIFY(showsInBar(Filter::Type));
        saveScreenshot(window(), QStringLiteral("movie-list-narrow-scrolled"));
        window()->resize(before);
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<MovieListUiTest>(argc, argv);
}

#include "tst_movie_list_ui.moc"

/*
 * Runs the application once on a 1093 x 614 screen and walks it through its pages, asking at each
 * stop whether the named items show and lie wholly inside the window. The application is started
 * before the first test and shared by all of them, so each test begins on the page the one before
 * it left. The checks rest on one helper that returns an empty string for success and a
 * description otherwise, so a failed comparison prints what went wrong and where.
 */
#include "app/application.h"
#include "app/navigation.h"
#include "screens/details/film_details_controller.h"
#include "support/ui_harness.h"

#include <QGuiApplication>
#include <QScreen>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::findShownText;
using kinelo::test::isWhollyShown;
using kinelo::test::itemsNamed;
using kinelo::test::saveScreenshot;

// The main screens on a screen of 1093 x 614 logical pixels (1366 x 768 at 125 %), narrower
// than the window's usual minimum: the window fits the screen, and every screen keeps its frame
// (the side menu, the bottom bar) and its content whole inside it.
class SmallScreenUiTest : public QObject
{
    Q_OBJECT

public:
    explicit SmallScreenUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    // Declared after the service, so that even without cleanupTestCase the application is
    // destroyed first and never outlives the server it talks to.
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    FilmDetailsController* details() { return m_app->shell().registry().find<FilmDetailsController>(); }

    // Empty when every item named name that shows lies wholly in the window, and one does.
    QString wholeOrMissing(const QString& name) const
    {
        // Counts the items that show, because a loop over no matches would otherwise pass as
        // success.
        int shown = 0;
        for (QQuickItem* item : itemsNamed(content(), name)) {
            if (!kinelo::test::isShown(item))
                continue;
            ++shown;
            if (!isWhollyShown(item)) {
                // Scene coordinates start at the window's top left corner, so the message can be
                // read against the window size: an item at x 1000 with width 200 ends at 1200,
                // beyond 1093.
                const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                return QStringLiteral("%1 leaves the window: %2,%3 %4 x %5")
                    .arg(name).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
            }
        }
        return shown > 0 ? QString() : name + QStringLiteral(" does not show");
    }
    // The home window's frame: the side menu panel and the five items of the bottom bar.
    void expectHomeFrame()
    {
        // The panel and the bar are retried while the page settles; after that the buttons are
        // compared once.
        QTRY_COMPARE(wholeOrMissing(QStringLiteral("sideMenuShadow")), QString());
        QTRY_COMPARE(wholeOrMissing(QStringLiteral("bottomNavBar")), QString());
        QCOMPARE(wholeOrMissing(QStringLiteral("bottomNavButton")), QString());
    }
    void showPage(Navigation::Page page, const QString& screenshot)
    {
        navigation()->switchPage(page);
        expectHomeFrame();
        saveScreenshot(window(), screenshot, 800);
    }

private slots:
    void initTestCase()
    {
        // The expected positions depend on this screen size, and a failure in initTestCase keeps
        // the other tests from running.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1093, 614));
        kinelo::test::startAtHome(m_service, m_app, m_home);
    }

    void cleanupTestCase() { m_app.reset(); }

    void theWindowFitsTheScreen()
    {
        const QSize available = window()->screen()->availableGeometry().size();
        // The minimum is the smaller of 1093 x 600 and the available area less the window frame,
        // taken per dimension. With no frame it is 1093 x 600; with a 30 pixel title bar and 1
        // pixel sides it is 1091 x 584.
        QCOMPARE(window()->minimumSize(), QSize(1093, 600).boundedTo(available.shrunkBy(window()->frameMargins())));
        QVERIFY2(window()->width() <= available.width() && window()->height() <= available.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(window()->width()).arg(window()->height())));
        QTRY_COMPARE(content()->size(), QSizeF(window()->size()));
    }

    void homeFeed()
    {
        showPage(Navigation::Feed, QStringLiteral("small-screen-home"));
        QCOMPARE(wholeOrMissing(QStringLiteral("homeSearchField")), QString());
        QCOMPARE(wholeOrMissing(QStringLiteral("feedTabButton")), QString());
    }

    void filmDetails()
    {
        const QList<Movie> films = m_app->store().movieCache().all();
        // first() needs a list that is not empty.
        QVERIFY(!films.isEmpty());
        navigation()->openFilm(films.first());
        // The poster is checked once below, so the film's information has to have arrived first.
        QTRY_COMPARE(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link);
        expectHomeFrame();
        QCOMPARE(wholeOrMissing(QStringLiteral("headerPoster")), QString());
        saveScreenshot(window(), QStringLiteral("small-screen-details"), 800);
    }

    void downloadsAndSaved()
    {
        showPage(Navigation::Downloads, QStringLiteral("small-screen-downloads"));
        QQuickItem* empty = findShownText(content(), QStringLiteral("لیست دانلود شما خالی میباشد"));
        QVERIFY(empty && isWhollyShown(empty));
        showPage(Navigation::Saved, QStringLiteral("small-screen-saved"));
        showPage(Navigation::Explore, QStringLiteral("small-screen-explore"));
    }

    void sideRoutes_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("item");

        QTest::newRow("film list") << int(Navigation::MovieList) << QStringLiteral("/movie_list")
                                   << QStringLiteral("filterBar");
        QTest::newRow("settings") << int(Navigation::Settings) << QStringLiteral("/setting")
                                  << QStringLiteral("favouriteCategoryRow");
    }

    void sideRoutes()
    {
        QFETCH(int, action);
        QFETCH(QString, route);
        QFETCH(QString, item);

        navigation()->selectMenuEntry(action);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), route);
        QTRY_COMPARE(wholeOrMissing(item), QString());
        QTRY_COMPARE(wholeOrMissing(QStringLiteral("sideMenuShadow")), QString());
        // replace() changes route itself, so this has to come after the comparison with the
        // current route. "/movie_list" becomes "-movie_list" and the picture
        // "small-screen-movie_list".
        saveScreenshot(window(), QStringLiteral("small-screen") + route.replace(QLatin1Char('/'), QLatin1Char('-')),
                       800);
        // Each row starts from the home route, whichever row ran before it.
        navigation()->selectMenuEntry(Navigation::Home);
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<SmallScreenUiTest>(argc, argv);
}

#include "tst_small_screen_ui.moc"

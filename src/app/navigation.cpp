#include "navigation.h"

#include "app_shell.h"

#include <QCoreApplication>
#include <tuple>

namespace kinelo::app {

namespace {

const QString kHome = QStringLiteral("/home");

// The routes the side menu opens above the current one.
const QHash<int, QString>& menuRoutes()
{
    static const QHash<int, QString> routes = {{Navigation::MovieList, QStringLiteral("/movie_list")},
                                               {Navigation::Requests, QStringLiteral("/request_movie")},
                                               {Navigation::MyComments, QStringLiteral("/my_comments")},
                                               {Navigation::Settings, QStringLiteral("/setting")},
                                               {Navigation::Drovane, QStringLiteral("/drovane")}};
    return routes;
}

} // namespace

Navigation::Navigation(AppShell& shell, Stores stores, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_exit(&QCoreApplication::exit)
{
}

void Navigation::onStart()
{
    applyRouteArguments();
    m_shell.setBackHandler(kHome, this, [this] { handleHomeBack(); });
    setMenuRouteBackHandlers();
}

void Navigation::applyRouteArguments()
{
    // arguments() belongs to the top route, so those of another route must not be taken for
    // home's.
    if (m_shell.router()->currentRoute() != kHome)
        return;
    const QVariantMap arguments = m_shell.router()->arguments();
    const QVariant film = arguments.value(QStringLiteral("movie"));
    if (film.canConvert<Movie>()) {
        loadFilm(film.value<Movie>(), false);
        setCurrentPage(Details);
    }
    // The presence of the key is enough, whatever its value. The lookup is case-sensitive, so a
    // caller has to spell the key exactly like this.
    if (arguments.contains(QStringLiteral("bacK_to_list_movie")))
        setBackToList(true);
    // A missing initPage converts to 0, which is Explore, so the branch needs a value that
    // converts to 1 (Details).
    if (arguments.value(QStringLiteral("initPage")).toInt() == Details) {
        emit previewRequested();
        if (arguments.value(QStringLiteral("show_comments")).toBool())
            emit commentsOnShowRequested(true);
        setCurrentPage(Details);
    }
}

// Leaving a menu route by going back returns the highlight to "صفحه اصلی".
void Navigation::setMenuRouteBackHandlers()
{
    for (const MenuAction action : {MovieList, Requests, MyComments, Settings}) {
        m_shell.setBackHandler(menuRoutes().value(action), this, [this] {
            setSelectedMenuEntry(Home);
            m_shell.router()->pop();
        });
    }
    // Unlike the routes above, this one pauses the player and closes everything down to the first
    // route, not just itself.
    m_shell.setBackHandler(menuRoutes().value(Drovane), this, [this] {
        setSelectedMenuEntry(Home);
        emit playerPauseRequested();
        m_shell.router()->popToFirst();
    });
}

void Navigation::setSelectedMenuEntry(int action)
{
    if (m_selectedMenuEntry == action)
        return;
    m_selectedMenuEntry = action;
    emit selectedMenuEntryChanged();
}

void Navigation::setCurrentPage(Page page)
{
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void Navigation::setBackToList(bool value)
{
    if (m_backToList == value)
        return;
    m_backToList = value;
    emit backToListChanged();
}

void Navigation::switchPage(Page page)
{
    setCurrentPage(page);
    // Sent even when page is already the current one, since only the setter returns early. Details
    // alone lets the player run on.
    if (page != Details)
        emit playerPauseRequested();
}

void Navigation::selectMenuEntry(int action)
{
    const QHash<int, QString> links = {{Website, m_stores.settings.baseUrl()},
                                       {Telegram, m_stores.settings.telegramUrl()},
                                       {Instagram, m_stores.settings.instagramUrl()}};
    // Link entries return before the highlight, the player or the route stack is touched.
    if (links.contains(action)) {
        m_shell.openLink(links.value(action));
        return;
    }
    // Turns away negative codes, the entry already highlighted and codes without a route, such as
    // 42. What passes is Home or a key of menuRoutes(), so the highlight never lands on an unknown
    // code and goTo() below gets a real name.
    if (action < 0 || action == m_selectedMenuEntry || (action != Home && !menuRoutes().contains(action)))
        return;
    setSelectedMenuEntry(action);
    emit playerPauseRequested();
    if (action == Home)
        m_shell.router()->popToFirst();
    else
        m_shell.router()->goTo(menuRoutes().value(action));
}

// Opening a film from another route returns to the home route below it (closing the routes above)
// instead of pushing a second home route: that one would share this live controller, whose
// initialisation, and with it the film, would never run again.
void Navigation::openFilm(const Movie& film, bool fromList)
{
    // On the home route fromList is ignored and the flag keeps its earlier value.
    if (m_shell.router()->currentRoute() != kHome) {
        m_shell.router()->popToFirst();
        // The home screen shows now: its entry is the highlighted one, so that the film list's
        // entry (and back, with the flag) opens the list again.
        setSelectedMenuEntry(Home);
        setBackToList(fromList);
        emit commentsOnShowRequested(false);
    }
    loadFilm(film, true);
}

void Navigation::openListedFilm(FilmListModel* films, int row)
{
    // A null model, or a row that yields no film, opens nothing.
    const std::optional<Movie> film = films ? films->filmAt(row) : std::nullopt;
    if (film)
        openFilm(*film, m_shell.router()->currentRoute() != kHome);
}

void Navigation::loadFilm(const Movie& film, bool switchToDetails)
{
    // The box tells the next start which film was open; a write that fails only leaves that start
    // on the film opened before.
    std::ignore = m_stores.movies.setActiveFilm(film);
    emit filmLoaded(film);
    if (switchToDetails)
        switchPage(Details);
}

void Navigation::handleHomeBack()
{
    // Both if chains run on each call. With the flag set on Details, the list opens and
    // detailsBackRequested() still goes out; set on Explore, the list opens and home turns to Feed
    // beneath it. Without the flag, Feed asks about leaving and Explore just turns to Feed. The
    // flag is cleared first, so it serves for one back request only.
    if (m_backToList) {
        setBackToList(false);
        selectMenuEntry(MovieList);
    } else if (m_currentPage == Feed)
        showExitDialog();

    if (m_currentPage == Details)
        emit detailsBackRequested();
    else if (m_currentPage != Feed)
        switchPage(Feed);
}

void Navigation::showExitDialog()
{
    // Only the first button ends the program, through m_exit with code 0; the second carries no
    // action.
    m_shell.dialogs()->showAppDialog(
        QStringLiteral("خروج از اپلیکیشن"), QStringLiteral("میخواهید از اپلیکیشن کینلو خارج شوید؟"),
        {{QStringLiteral("بله"), true, [this] { m_exit(0); }}, {QStringLiteral("خیر"), false, {}}});
}

} // namespace kinelo::app

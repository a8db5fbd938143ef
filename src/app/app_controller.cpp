#include "app_controller.h"

#include "app_shell.h"
#include "dark_mode.h"
#include "screens/details/film_details_controller.h"

#include <QCoreApplication>
#include <algorithm>

namespace kinelo::app {

namespace {

constexpr int kDetailsPage = 1;
constexpr int kFeedPage = 2;

const QString kHome = QStringLiteral("/home");
const QString kIran = QStringLiteral("ایران");
const QString kSouthKorea = QStringLiteral("کره جنوبی");

// Menu actions that open an address instead of a route.
enum MenuAction { Home = 0, MovieList = 1, Website = 5, Telegram = 6, Instagram = 7 };

const QHash<int, QString>& menuRoutes()
{
    static const QHash<int, QString> routes = {
        {1, QStringLiteral("/movie_list")}, {2, QStringLiteral("/request_movie")},
        {3, QStringLiteral("/my_comments")}, {4, QStringLiteral("/setting")},
        {8, QStringLiteral("/drovane")}};
    return routes;
}

void markSaved(QList<Movie>& films, qint64 id, bool saved)
{
    auto it = std::find_if(films.begin(), films.end(), [id](const Movie& m) { return m.id == id; });
    if (it != films.end())
        it->isSaved = saved;
}

} // namespace

AppController::AppController(AppShell& shell, Stores stores, DarkMode& darkMode, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_darkMode(darkMode),
      m_banners(m_stores.banners.all()), m_exit(&QCoreApplication::exit)
{
}

void AppController::onStart()
{
    applyRouteArguments();
    m_darkMode.start();
    m_categories = m_stores.categories.all();
    emit categoriesChanged();
    // A change of the box refills the feed with the films of the tab on show, not with every film
    // under a tab that names a part of them.
    m_stores.movies.watch(this, [this](const QList<Movie>&) {
        m_feedMovies = feedTabFilms(m_feedTab);
        emit feedMoviesChanged();
    });
    m_seriesNews = m_stores.seriesNews.all();
    m_stores.seriesNews.watch(this, [this](const QList<SeriesNewsItem>& items) {
        m_seriesNews = items;
        emit seriesNewsChanged();
    });
    emit seriesNewsChanged();
    sortFilmsByOrigin();
    m_shell.setBackHandler(kHome, this, [this] { handleHomeBack(); });
    // Leaving a menu route by going back returns the highlight to "صفحه اصلی".
    for (const QString& route : {QStringLiteral("/movie_list"), QStringLiteral("/request_movie"),
                                 QStringLiteral("/my_comments"), QStringLiteral("/setting")}) {
        m_shell.setBackHandler(route, this, [this] {
            setSelectedMenuEntry(Home);
            m_shell.router()->pop();
        });
    }
    m_shell.setBackHandler(QStringLiteral("/drovane"), this, [this] {
        setSelectedMenuEntry(Home);
        details()->pausePlayer();
        m_shell.router()->popToFirst();
    });
}

void AppController::applyRouteArguments()
{
    if (m_shell.router()->currentRoute() != kHome)
        return;
    const QVariantMap arguments = m_shell.router()->arguments();
    const QVariant film = arguments.value(QStringLiteral("movie"));
    if (film.canConvert<Movie>()) {
        loadFilm(film.value<Movie>(), false);
        setCurrentPage(kDetailsPage);
    }
    if (arguments.contains(QStringLiteral("bacK_to_list_movie")))
        setBackToList(true);
    if (arguments.value(QStringLiteral("initPage")).toInt() == kDetailsPage) {
        details()->setTvStatus(FilmDetailsController::StatusTvScreen::preview_item);
        if (arguments.value(QStringLiteral("show_comments")).toBool())
            details()->setOpenCommentsOnShow(true);
        setCurrentPage(kDetailsPage);
    }
}

void AppController::sortFilmsByOrigin()
{
    QList<Movie> films = m_stores.movies.all();
    std::stable_sort(films.begin(), films.end(),
                     [](const Movie& a, const Movie& b) { return a.year_created > b.year_created; });
    m_iranianMovies.clear();
    m_foreignMovies.clear();
    m_koreanMovies.clear();
    for (const Movie& film : films) {
        if (film.country_creator == kIran)
            m_iranianMovies.append(film);
        else if (film.country_creator == kSouthKorea)
            m_koreanMovies.append(film);
        else
            m_foreignMovies.append(film);
    }
    m_feedMovies = films;
    emit originListsChanged();
    emit feedMoviesChanged();
}

QList<Movie> AppController::feedTabFilms(int tab) const
{
    const int thisYear = m_today().year();
    const std::function<bool(const Movie&)> belongs[] = {
        [](const Movie&) { return true; },
        [](const Movie& m) { return !m.is_serial && m.country_creator != kIran; },
        [](const Movie& m) { return !m.is_serial && m.country_creator == kIran; },
        [](const Movie& m) { return m.is_serial; },
        [thisYear](const Movie& m) { return m.year_created >= thisYear; }};
    QList<Movie> films;
    if (tab < 0 || tab >= int(std::size(belongs)))
        return films;
    for (const Movie& film : m_stores.movies.all()) {
        if (belongs[tab](film))
            films.append(film);
    }
    return films;
}

void AppController::chooseFeedTab(int tab)
{
    if (tab < 0 || tab >= feedTabNames().size())
        return;
    setFeedTab(tab);
    m_feedMovies = feedTabFilms(tab);
    emit feedMoviesChanged();
}

void AppController::chooseCategory(const QString& name)
{
    setSelectedMenuEntry(MovieList);
    if (m_shell.router()->currentRoute() == menuRoutes().value(MovieList))
        return;
    m_shell.router()->goTo(menuRoutes().value(MovieList), {{QStringLiteral("cat"), name}});
}

void AppController::reloadFeed()
{
    details()->pausePlayer();
    m_shell.router()->replaceAll(QStringLiteral("/loadin"));
}

QString AppController::categoryName(qint64 categoryId) const
{
    const std::optional<Category> category = m_stores.categories.byId(categoryId);
    return category ? category->name : QStringLiteral("نامشخص");
}

QString AppController::factLine(const QVariant& film) const
{
    const Movie m = film.value<Movie>();
    return net::filmFactLine(categoryName(m.cat_id), m);
}

QVariantList AppController::seriesNewsValues() const
{
    QVariantList values;
    for (const SeriesNewsItem& item : m_seriesNews)
        values.append(net::seriesNewsValues(item));
    return values;
}

QVariantList AppController::categoryValues() const
{
    QVariantList values;
    for (const Category& category : m_categories) {
        values.append(QVariantMap{{QStringLiteral("id"), category.id},
                                  {QStringLiteral("name"), category.name},
                                  {QStringLiteral("count_movie"), category.count_movie}});
    }
    return values;
}

QVariantList AppController::bannerValues() const
{
    QVariantList values;
    for (const Banner& banner : m_banners) {
        values.append(QVariantMap{{QStringLiteral("id"), banner.id},
                                  {QStringLiteral("image"), banner.image},
                                  {QStringLiteral("image_large"), banner.image_large},
                                  {QStringLiteral("link"), banner.link}});
    }
    return values;
}

void AppController::setSelectedMenuEntry(int action)
{
    if (m_selectedMenuEntry == action)
        return;
    m_selectedMenuEntry = action;
    emit selectedMenuEntryChanged();
}

void AppController::setCurrentPage(int page)
{
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void AppController::setFeedTab(int tab)
{
    if (m_feedTab == tab)
        return;
    m_feedTab = tab;
    emit feedTabChanged();
}

void AppController::setBackToList(bool value)
{
    if (m_backToList == value)
        return;
    m_backToList = value;
    emit backToListChanged();
}

QStringList AppController::feedTabNames() const
{
    return {QStringLiteral("همه"), QStringLiteral("سینمای خارجی"), QStringLiteral("سینمای ایرانی"),
            QStringLiteral("سریال ها"), QStringLiteral("جدید ترین های امسال")};
}

QVariantList AppController::menuEntries()
{
    struct Entry
    {
        const char* title;
        int icon;
        int action;
    };
    static const Entry entries[] = {
        {"صفحه اصلی", 0xE980, 0}, {"لیست فیلم ها", 0xE98D, 1}, {"درخواست ها", 0xE95B, 2},
        {"نظرات من", 0xE999, 3},  {"دروانه", 0xE925, 8},       {"تنظیمات", 0xE9CF, 4},
        {"وب سایت", 0xE95E, 5},   {"پشتیبانی (تلگرام)", 0xE9CD, 6}, {"اینستاگرام", 0xE984, 7}};
    QVariantList list;
    for (const Entry& entry : entries) {
        list.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(entry.title)},
                                {QStringLiteral("icon"), entry.icon},
                                {QStringLiteral("action"), entry.action}});
    }
    return list;
}

FilmDetailsController* AppController::details() const
{
    return qobject_cast<FilmDetailsController*>(m_shell.controller(QStringLiteral("FilmDetailsController")));
}

void AppController::switchPage(int page)
{
    setCurrentPage(page);
    if (page != kDetailsPage)
        details()->pausePlayer();
}

void AppController::selectMenuEntry(int action)
{
    const QHash<int, QString> links = {{Website, m_stores.settings.baseUrl()},
                                       {Telegram, m_stores.settings.telegramUrl()},
                                       {Instagram, m_stores.settings.instagramUrl()}};
    if (links.contains(action)) {
        m_shell.openLink(links.value(action));
        return;
    }
    if (action < 0 || action == m_selectedMenuEntry || (action != Home && !menuRoutes().contains(action)))
        return;
    setSelectedMenuEntry(action);
    details()->pausePlayer();
    if (action == Home)
        m_shell.router()->popToFirst();
    else
        m_shell.router()->goTo(menuRoutes().value(action));
}

// Opening a film from another route returns to the home route below it (closing the routes above)
// instead of pushing a second home route: that one would share this live controller, whose
// initialisation, and with it the film, would never run again.
void AppController::openFilm(const Movie& film, bool fromList)
{
    if (m_shell.router()->currentRoute() != kHome) {
        m_shell.router()->popToFirst();
        // The home screen shows now: its entry is the highlighted one, so that the film list's
        // entry (and back, with the flag) opens the list again.
        setSelectedMenuEntry(Home);
        setBackToList(fromList);
        details()->setOpenCommentsOnShow(false);
    }
    loadFilm(film, true);
}

void AppController::openFilmCard(const QVariant& film)
{
    if (!film.canConvert<Movie>())
        return;
    openFilm(film.value<Movie>(), m_shell.router()->currentRoute() != kHome);
}

void AppController::loadFilm(const Movie& film, bool switchToDetails)
{
    m_stores.movies.setActiveFilm(film);
    FilmDetailsController* page = details();
    page->prepareTrailer();
    page->setTvStatus(FilmDetailsController::StatusTvScreen::preview_item);
    page->refresh();
    if (switchToDetails)
        switchPage(kDetailsPage);
}

// The new flag comes from the box "save_movies" rather than from the film handed in: a card may
// show a flag that another card has changed since. Every home list and every news item of the
// same film follows, so that no card is left showing the opposite of the box.
void AppController::toggleSaved(const Movie& film, const std::optional<SeriesNewsItem>& newsItem)
{
    m_stores.saved.toggleSavedFilm(film);
    const bool saved = m_stores.saved.isSaved(film.id);
    bool newsChanged = false;
    for (SeriesNewsItem& item : m_seriesNews) {
        const bool tapped = newsItem && item == *newsItem;
        if ((tapped || item.movie.id == film.id) && item.movie.isSaved != saved) {
            item.movie.isSaved = saved;
            newsChanged = true;
        }
    }
    if (newsChanged)
        emit seriesNewsChanged();
    for (QList<Movie>* list : {&m_iranianMovies, &m_feedMovies, &m_foreignMovies, &m_koreanMovies})
        markSaved(*list, film.id, saved);
    emit feedMoviesChanged();
    emit originListsChanged();
}

void AppController::toggleSavedFilm(const QVariant& film)
{
    if (film.canConvert<Movie>())
        toggleSaved(film.value<Movie>());
}

void AppController::toggleSavedNews(const QVariant& newsItem)
{
    if (!newsItem.canConvert<SeriesNewsItem>())
        return;
    const SeriesNewsItem item = newsItem.value<SeriesNewsItem>();
    toggleSaved(item.movie, item);
}

void AppController::handleHomeBack()
{
    if (m_backToList) {
        setBackToList(false);
        selectMenuEntry(MovieList);
    } else if (m_currentPage == kFeedPage)
        showExitDialog();

    if (m_currentPage == kDetailsPage) {
        if (!details()->handleBack())
            switchPage(kFeedPage);
    } else if (m_currentPage != kFeedPage) {
        switchPage(kFeedPage);
    }
}

void AppController::showExitDialog()
{
    m_shell.dialogs()->showAppDialog(
        QStringLiteral("خروج از اپلیکیشن"), QStringLiteral("میخواهید از اپلیکیشن کینلو خارج شوید؟"),
        {{QStringLiteral("بله"), true, [this] { m_exit(0); }}, {QStringLiteral("خیر"), false, {}}});
}

} // namespace kinelo::app

/*
 * Fills the home feed's lists from the stores and turns taps on them into navigation, signals and
 * saved-film toggles. The banners are read at construction and everything else in onStart, which
 * also starts watching the film and series news boxes. A change of the film box refills only the
 * tab feed, so the lists by origin keep the films of the last onStart. Taps carry a film id, which
 * is looked up in the lists on show rather than in the stores.
 */
#include "home_feed_controller.h"

#include "app/app_shell.h"
#include "app/navigation.h"

#include <algorithm>

namespace kinelo {

namespace {

const QString kIran = QStringLiteral("ایران");
const QString kSouthKorea = QStringLiteral("کره جنوبی");
const QString kMovieList = QStringLiteral("/movie_list");

} // namespace

// The film lists are built from m_stores, not from the moved-from parameter, so m_stores must stay
// declared before them in the class.
HomeFeedController::HomeFeedController(app::AppShell& shell, Stores stores, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)),
      m_feedMovies(m_stores.categories, m_stores.saved), m_iranianMovies(m_stores.categories, m_stores.saved),
      m_koreanMovies(m_stores.categories, m_stores.saved), m_foreignMovies(m_stores.categories, m_stores.saved),
      m_seriesNews(m_stores.categories, m_stores.saved)
{
    m_banners.replace(m_stores.banners.all());
}

void HomeFeedController::onStart()
{
    m_categories.replace(m_stores.categories.all());
    // A change of the box refills the feed with the films of the tab on show, not with every film
    // under a tab that names a part of them.
    m_stores.movies.watch(this, [this](const QList<Movie>&) { m_feedMovies.replace(feedTabFilms(m_feedTab)); });
    m_seriesNews.replace(m_stores.seriesNews.all());
    m_stores.seriesNews.watch(this, [this](const QList<SeriesNewsItem>& items) { m_seriesNews.replace(items); });
    sortFilmsByOrigin();
}

void HomeFeedController::sortFilmsByOrigin()
{
    QList<Movie> films = m_stores.movies.all();
    // Newest year first; the stable sort keeps box order within a year, so 2019, 2023, 2019
    // becomes 2023 followed by the two 2019 films in their former order.
    std::stable_sort(films.begin(), films.end(),
                     [](const Movie& a, const Movie& b) { return a.year_created > b.year_created; });
    QList<Movie> iranian;
    QList<Movie> korean;
    QList<Movie> foreign;
    for (const Movie& film : films) {
        // The match is on the exact text, so an empty or differently spelt country counts as
        // foreign. Series are sorted in here too, unlike in the two cinema tabs.
        if (film.country_creator == kIran)
            iranian.append(film);
        else if (film.country_creator == kSouthKorea)
            korean.append(film);
        else
            foreign.append(film);
    }
    m_iranianMovies.replace(iranian);
    m_koreanMovies.replace(korean);
    m_foreignMovies.replace(foreign);
    m_feedMovies.replace(films);
}

QList<Movie> HomeFeedController::feedTabFilms(int tab) const
{
    const int thisYear = m_today().year();
    // One test per tab, in the order of feedTabNames: a tab added or moved there must change here
    // as well. Korean films count as foreign cinema, and with 2024 as the current year the last
    // tab takes 2024 and later but not 2023.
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

QStringList HomeFeedController::feedTabNames()
{
    return {QStringLiteral("همه"), QStringLiteral("سینمای خارجی"), QStringLiteral("سینمای ایرانی"),
            QStringLiteral("سریال ها"), QStringLiteral("جدید ترین های امسال")};
}

void HomeFeedController::setFeedTab(int tab)
{
    if (m_feedTab == tab)
        return;
    m_feedTab = tab;
    emit feedTabChanged();
}

void HomeFeedController::chooseFeedTab(int tab)
{
    if (tab < 0 || tab >= feedTabNames().size())
        return;
    // The tab is set before the refill because the film box's watcher reads m_feedTab. Choosing
    // the current tab again emits no signal but still refills the feed.
    setFeedTab(tab);
    m_feedMovies.replace(feedTabFilms(tab));
}

void HomeFeedController::chooseCategory(int row)
{
    const QList<Category>& categories = m_categories.records();
    if (row < 0 || row >= categories.size())
        return;
    // Emitted before the route check, so the menu entry is highlighted even when the film list is
    // already open and no navigation follows.
    emit menuHighlightRequested(app::Navigation::MovieList);
    if (m_shell.router()->currentRoute() == kMovieList)
        return;
    m_shell.router()->goTo(kMovieList, {{QStringLiteral("cat"), categories.at(row).name}});
}

void HomeFeedController::reloadFeed()
{
    emit playerPauseRequested();
    m_shell.router()->replaceAll(QStringLiteral("/loadin"));
}

std::optional<Movie> HomeFeedController::listedFilm(qint64 id) const
{
    // The lists by origin also find a film that the chosen tab leaves out of the feed.
    for (const FilmListModel* list : {&m_feedMovies, &m_iranianMovies, &m_koreanMovies, &m_foreignMovies}) {
        if (const std::optional<Movie> film = list->filmWithId(id))
            return film;
    }
    return std::nullopt;
}

void HomeFeedController::openFilm(qint64 id)
{
    if (const std::optional<Movie> film = listedFilm(id))
        emit filmOpenRequested(*film);
}

void HomeFeedController::toggleSavedFilm(qint64 id)
{
    // The saved mark follows the box, which a toggle that cannot be written leaves as it was.
    if (const std::optional<Movie> film = listedFilm(id))
        m_shell.confirmSaved(m_stores.saved.toggleSavedFilm(*film));
}

void HomeFeedController::toggleSavedNews(qint64 filmId)
{
    // Looked up in the news list, since listedFilm does not search it; an unknown id does nothing.
    if (const std::optional<Movie> film = m_seriesNews.filmWithId(filmId))
        m_shell.confirmSaved(m_stores.saved.toggleSavedFilm(*film));
}

} // namespace kinelo

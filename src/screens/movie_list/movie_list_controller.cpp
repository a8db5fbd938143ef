/*
 * Loads a film list page by page under a set of filters and keeps enough in the stores to restore
 * it on the next visit. Each filter has two copies: the stored choice, edited while a dropdown is
 * open, and the filter in force, which loadPage sends. chooseOne and closeChoices copy the first
 * to the second and reload. Loads run through loadPage, where a ticket decides whether an answer
 * still counts, and end in applyPage, which updates the shown list, the kept list and the page
 * counter together.
 */
#include "movie_list_controller.h"

#include "app/app_shell.h"
#include "app/router.h"
#include "logging/logging.h"
#include "net/failure_messages.h"
#include "net/net_error.h"

#include <QSet>
#include <algorithm>
#include <tuple>

namespace kinelo {

namespace {

QStringList yearTexts(const QList<qint64>& years)
{
    QStringList texts;
    texts.reserve(years.size());
    for (const qint64 year : years)
        texts.append(QString::number(year));
    return texts;
}

// Text that is not a number becomes 0, as toLongLong gives on failure; the texts used here come
// from yearTexts or a dropdown.
QList<qint64> yearNumbers(const QStringList& texts)
{
    QList<qint64> years;
    years.reserve(texts.size());
    for (const QString& text : texts)
        years.append(text.toLongLong());
    return years;
}

QStringList optionalList(const std::optional<QString>& value)
{
    return value ? QStringList{*value} : QStringList();
}

QSet<qint64> filmIds(const QList<Movie>& films)
{
    QSet<qint64> ids;
    ids.reserve(films.size());
    for (const Movie& film : films)
        ids.insert(film.id);
    return ids;
}

} // namespace

// The scroll offset is read once, here; storeScroll changes the stored value but not
// m_initialScroll.
MovieListController::MovieListController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_service(m_stores.settings, m_key.bytes()),
      m_films(m_stores.categories, m_stores.saved), m_initialScroll(m_stores.settings.lastScrollMovieList())
{
}

MovieListController::~MovieListController() = default;

// Picks one of three starts: a category passed by the route, the list kept from an earlier visit,
// or a load of page 1. The cached films fill the list first, so something is there until one of
// these replaces them.
void MovieListController::onStart()
{
    m_films.replace(m_stores.movies.all());
    const QVariantMap arguments = m_shell.router()->arguments();
    const QString category = arguments.value(QStringLiteral("cat")).toString();
    // The category must be stored before restoreFilters copies the stored choices into force, and
    // both must precede the load, which reads the filters in force. The other stored filters stay
    // and apply along with it.
    if (arguments.contains(QStringLiteral("cat"))) {
        // The filters live for one run, in memory even when the disk fails (see setStoredChoices).
        std::ignore = m_stores.filters.setCategories({category});
        restoreFilters();
        startLoad(true);
        return;
    }
    const QList<Movie> kept = m_stores.settings.currentMovieList();
    if (!kept.isEmpty()) {
        restoreFilters();
        m_films.replace(kept);
        // The stored counter is the next page to ask for, not the last one loaded: after pages 1
        // and 2 it is 3. No load starts here; loadNextPage goes on from there.
        setPage(m_stores.settings.lastPageCounterMovieList());
        setStatus(StatusMovieList::hasitem);
        return;
    }
    // Filters that matched nothing leave no films to keep, yet they stay in force.
    restoreFilters();
    startLoad(false);
}

void MovieListController::restoreFilters()
{
    m_years = m_stores.filters.years();
    m_categories = m_stores.filters.categories();
    m_countries = m_stores.filters.countries();
    m_sort = m_stores.filters.sort();
    m_type = m_stores.filters.type();
    emit choicesChanged();
}

QStringList MovieListController::options(Filter filter) const
{
    switch (filter) {
    case Years: {
        QList<qint64> years = m_stores.years.all();
        // Only this local copy is reversed, so the dropdown lists the years in the opposite order
        // to the store.
        std::reverse(years.begin(), years.end());
        return yearTexts(years);
    }
    case Genres: {
        QStringList names;
        for (const Category& category : m_stores.categories.all())
            names.append(category.name);
        return names;
    }
    case Countries: return m_stores.countries.all();
    case Sort:
        return {QStringLiteral("Most imdb"), QStringLiteral("Least imdb"), QStringLiteral("Most view"),
                QStringLiteral("Least view")};
    case Type: return {QStringLiteral("هردو"), QStringLiteral("فیلم"), QStringLiteral("سریال")};
    }
    return {};
}

QVariantList MovieListController::choices() const
{
    return {storedChoices(Years), storedChoices(Genres), storedChoices(Countries), optionalList(m_sort),
            optionalList(m_type)};
}

// Reads the choices from the store, which may be ahead of the filters in force while a dropdown is
// open. Compare filterInForce, which reads the members.
QStringList MovieListController::storedChoices(Filter filter) const
{
    switch (filter) {
    case Years: return yearTexts(m_stores.filters.years());
    case Genres: return m_stores.filters.categories();
    case Countries: return m_stores.filters.countries();
    case Sort: return optionalList(m_stores.filters.sort());
    case Type: return optionalList(m_stores.filters.type());
    }
    return {};
}

// The filters' box is cleared at every start, and a write that cannot reach the disk still
// changes memory for the run: no choice is lost when one fails.
void MovieListController::setStoredChoices(Filter filter, const QStringList& values)
{
    switch (filter) {
    case Years: std::ignore = m_stores.filters.setYears(yearNumbers(values)); break;
    case Genres: std::ignore = m_stores.filters.setCategories(values); break;
    case Countries: std::ignore = m_stores.filters.setCountries(values); break;
    // value(0) gives an empty string for an empty list instead of reading out of range.
    case Sort: std::ignore = m_stores.filters.setSort(values.value(0)); break;
    case Type: std::ignore = m_stores.filters.setType(values.value(0)); break;
    }
    emit choicesChanged();
}

QStringList MovieListController::filterInForce(Filter filter) const
{
    switch (filter) {
    case Years: return yearTexts(m_years);
    case Genres: return m_categories;
    case Countries: return m_countries;
    case Sort: return optionalList(m_sort);
    case Type: return optionalList(m_type);
    }
    return {};
}

void MovieListController::setFilterInForce(Filter filter, const QStringList& values)
{
    switch (filter) {
    case Years: m_years = yearNumbers(values); break;
    case Genres: m_categories = values; break;
    case Countries: m_countries = values; break;
    case Sort: m_sort = values.value(0); break;
    case Type: m_type = values.value(0); break;
    }
    emit choicesChanged();
}

// Handles Sort and Type only. Choosing the value already in force does nothing: with "Most view"
// in force, "Most view" again is ignored, while "Least view" is stored, put in force and loaded
// from page 1.
void MovieListController::chooseOne(Filter filter, const QString& value)
{
    if ((filter != Sort && filter != Type) || value.isEmpty() || filterInForce(filter) == QStringList{value})
        return;
    setStoredChoices(filter, {value});
    setFilterInForce(filter, {value});
    reload();
}

// Changes the stored choice only, so several ticks cost one load, started by closeChoices. A value
// ticked again goes to the end: from [A, B], unticking and ticking A gives [B, A], which
// closeChoices sees as a change.
void MovieListController::toggleChoice(Filter filter, const QString& value)
{
    if (filter == Sort || filter == Type)
        return;
    QStringList chosen = storedChoices(filter);
    if (!chosen.removeOne(value))
        chosen.append(value);
    setStoredChoices(filter, chosen);
}

void MovieListController::closeChoices(Filter filter)
{
    if (filter == Sort || filter == Type)
        return;
    const QStringList chosen = storedChoices(filter);
    if (chosen == filterInForce(filter))
        return;
    setFilterInForce(filter, chosen);
    reload();
}

void MovieListController::loadNextPage()
{
    if (!m_loadInFlight)
        startLoad(false);
}

// Leaves the status and the shown films alone until the answer arrives, unlike reload.
void MovieListController::refresh()
{
    setPage(1);
    QCoro::Task<void> load = loadPage(true);
    // The load is the latest by now: its first step runs before loadPage returns.
    QCoro::connect(std::move(load), this, [this, pull = m_loads.latest()] {
        if (pull.current())
            emit refreshed();
    });
}

void MovieListController::storeScroll(double position)
{
    // Reset at every start; memory keeps the offset for the run even when the disk fails.
    std::ignore = m_stores.settings.setLastScrollMovieList(position);
}

void MovieListController::reload()
{
    // The page must be set before the load starts, because loadPage reads m_page on its first
    // step.
    setPage(1);
    setStatus(StatusMovieList::loading);
    // The films kept for the next visit belong to the filter shown, also when this load fails.
    if (const store::WriteStatus status = m_stores.settings.resetMovieListState(); !status.ok())
        qCWarning(lcMovieList).noquote() << "the kept list was not reset:" << status.error;
    startLoad(true);
}

void MovieListController::startLoad(bool reset)
{
    startCall(loadPage(reset));
}

// Every path after the wait checks the ticket first. A superseded load must leave m_loadInFlight
// alone, since the flag then belongs to the newer load; clearing it would let loadNextPage start
// another load beside that one. For a current load, m_page is still the page asked for, because
// the callers that reset it start a new load at once.
QCoro::Task<void> MovieListController::loadPage(bool reset)
{
    const app::LatestCall::Ticket call = m_loads.next();
    m_loadInFlight = true;
    // Named, not a temporary of the co_await expression: GCC 12 frees such a braced temporary early.
    const net::FilmListFilter filter{m_years, m_categories, m_countries, m_sort.value_or(QString()),
                                     m_type.value_or(QString())};
    std::optional<QList<Movie>> pageFilms;
    try {
        pageFilms = co_await m_service.filmList(filter, m_page, m_stores.saved);
        if (!call.current())
            co_return;
    } catch (const net::ServiceRefusal& refusal) {
        if (!call.current())
            co_return;
        m_loadInFlight = false;
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
        co_return;
    } catch (const net::NetError& error) {
        if (!call.current())
            co_return;
        qCWarning(lcMovieList).noquote() << "page" << m_page << error.message();
        m_loadInFlight = false;
        m_shell.showServiceFailure(error, net::messages::kGetListFailed);
        co_return;
    }
    m_loadInFlight = false;
    // Without a list nothing is applied, and the page and the status stay as they were.
    if (pageFilms)
        applyPage(*pageFilms, reset);
}

// Merges one page into the shown and the kept list. The tests on m_page need the number of the
// page just loaded, so the counter moves on only after them.
void MovieListController::applyPage(const QList<Movie>& pageFilms, bool reset)
{
    // A first page replaces the list shown, below, so it replaces the list kept too.
    if (reset || m_page == 1) {
        if (const store::WriteStatus status = m_stores.settings.resetMovieListState(); !status.ok())
            qCWarning(lcMovieList).noquote() << "the kept list was not reset:" << status.error;
    }
    QList<Movie> kept;
    // Films already listed are dropped by id, as a film can turn up again on a later page: with 1,
    // 2, 3 shown, a page of 3, 4 adds only 4. Page 1 replaces the list, so it is compared with
    // nothing; otherwise its films already on screen would vanish.
    const QSet<qint64> listed = m_page == 1 ? QSet<qint64>() : filmIds(m_films.films());
    std::copy_if(pageFilms.cbegin(), pageFilms.cend(), std::back_inserter(kept),
                 [&listed](const Movie& film) { return !listed.contains(film.id); });
    if (const store::WriteStatus status = m_stores.settings.appendToCurrentMovieList(kept); !status.ok())
        qCWarning(lcMovieList).noquote() << "the loaded films were not kept:" << status.error;
    if (m_page == 1)
        m_films.replace(kept);
    else
        m_films.append(kept);
    // The counter advances even when every film of the page was already listed, so the next load
    // does not ask for the same page again.
    setPage(m_page + 1);
    // Reset at every start; memory keeps the counter for the run even when the disk fails.
    std::ignore = m_stores.settings.setLastPageCounterMovieList(m_page);
    setStatus(StatusMovieList::hasitem);
}

void MovieListController::setStatus(StatusMovieList status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void MovieListController::setPage(qint64 page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
}

} // namespace kinelo

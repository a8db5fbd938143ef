#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "app/latest_call.h"
#include "net/catalogue_service.h"
#include "store/catalogue_stores.h"
#include "store/list_stores.h"
#include "store/settings_store.h"
#include "ui/film_list_model.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The whole catalogue a page at a time, narrowed and ordered by the filter bar. The films loaded
// so far, the next page and the scroll position are kept in the settings, the filter choices in
// box "filter_movie_list": entering the list again in the same run shows it as it was left.
//
// One page is asked for at a time. The end of the list reached again while a page loads asks for
// nothing: the page on its way is the next one. A reload (a filter changed, a pull) does not
// wait: it supersedes the load on its way, whose answer is then dropped unread.
class MovieListController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(kinelo::MovieListController::StatusMovieList status READ status NOTIFY statusChanged)
    // The list shows its skeleton while the status is loading.
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(kinelo::FilmListModel* films READ films CONSTANT)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(double initialScroll READ initialScroll CONSTANT)
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged)

public:
    enum class StatusMovieList { loading, hasitem };
    Q_ENUM(StatusMovieList)

    // The dropdowns of the filter bar, in its order from the right edge.
    enum Filter { Years, Genres, Countries, Sort, Type };
    Q_ENUM(Filter)

    struct Stores
    {
        store::ListFilterStore filters;
        store::SettingsStore settings;
        store::MovieCacheStore movies;
        store::CategoryStore categories;
        store::CountryStore countries;
        store::YearStore years;
        store::SavedFilmsStore saved;
    };

    MovieListController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent = nullptr);
    ~MovieListController() override;

    void onStart() override;

    StatusMovieList status() const { return m_status; }
    bool loading() const { return m_status == StatusMovieList::loading; }
    FilmListModel* films() { return &m_films; }
    int page() const { return int(m_page); }
    // Where the list was scrolled to when it was left.
    double initialScroll() const { return m_initialScroll; }

    // The values a dropdown offers, as it shows and sends them.
    Q_INVOKABLE QStringList options(kinelo::MovieListController::Filter filter) const;
    // What each dropdown shows chosen, by Filter: a several-choice dropdown its stored selection,
    // which changes while its list is open; a single-choice one its value, or nothing.
    QVariantList choices() const;

    // A value of the sort or type dropdown chosen: a new value reloads the list from page 1.
    Q_INVOKABLE void chooseOne(kinelo::MovieListController::Filter filter, const QString& value);
    // A value of a several-choice dropdown ticked or unticked while its list is open.
    Q_INVOKABLE void toggleChoice(kinelo::MovieListController::Filter filter, const QString& value);
    // The list of a several-choice dropdown closed: a selection that differs from the filter in
    // force, in its elements or their order, reloads the list from page 1.
    Q_INVOKABLE void closeChoices(kinelo::MovieListController::Filter filter);

    // The end of the list reached.
    Q_INVOKABLE void loadNextPage();
    // A pull at the top of the list: page 1 again; refreshed() follows when the answer is handled.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void storeScroll(double position);

signals:
    void statusChanged();
    void pageChanged();
    void choicesChanged();
    void refreshed();

private:
    void restoreFilters();
    // A filter changed: page 1 of the filters in force, the list starting afresh when it arrives.
    // Nothing loaded under the old filter is kept for the next visit, even if the page fails.
    void reload();
    void startLoad(bool reset);
    QCoro::Task<void> loadPage(bool reset);
    void applyPage(const QList<Movie>& pageFilms, bool reset);
    QStringList storedChoices(Filter filter) const;
    void setStoredChoices(Filter filter, const QStringList& values);
    QStringList filterInForce(Filter filter) const;
    void setFilterInForce(Filter filter, const QStringList& values);
    void setStatus(StatusMovieList status);
    void setPage(qint64 page);

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    net::CatalogueService m_service;
    StatusMovieList m_status = StatusMovieList::loading;
    FilmListModel m_films;
    QList<qint64> m_years;
    std::optional<QString> m_sort;
    std::optional<QString> m_type;
    QStringList m_categories;
    QStringList m_countries;
    qint64 m_page = 1;
    double m_initialScroll = 0;
    // Only the answer of the latest load is applied.
    app::LatestCall m_loads{this};
    bool m_loadInFlight = false;
};

} // namespace kinelo

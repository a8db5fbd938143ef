#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "net/catalogue_service.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"
#include "ui/film_list_model.h"

#include <QCoroTask>
#include <QHash>
#include <memory>

namespace kinelo::app {
class AppShell;
}
namespace kinelo::player {
class Player;
}

namespace kinelo {

// The endless feed of trailers, a page at a time, narrowed to the favourite category when one is
// set. Each entry's trailer plays while at least 80 % of the entry is in view.
//
// A player holds decoders, threads and a demuxer cache, so only the entries the page draws (those
// in view and a few on each side) have one, and only while the feed is on show. An entry's player
// goes when the page stops drawing the entry or the feed is hidden; where it was and how loud are
// kept, and a new player for the entry starts from there, so the feed looks and sounds the same
// as with one player per entry.
class ExploreController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(kinelo::FilmListModel* items READ items CONSTANT)
    // The first page has not arrived: the entries are placeholders drawn as skeletons.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)

public:
    struct Stores
    {
        store::SettingsStore settings;
        store::CategoryStore categories;
        store::SavedFilmsStore saved;
    };

    static constexpr int kPlaceholders = 10;
    // Of an entry's height, what must be in view for its trailer to play.
    static constexpr double kPlayingFraction = 0.8;
    // Of the scroll range, where the next page is asked for.
    static constexpr double kPagingFraction = 0.8;
    // How far past a paging point the position must go before the next one.
    static constexpr double kPagingDistance = 4000;

    ExploreController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent = nullptr);
    ~ExploreController() override;

    void onStart() override;
    void onClose() override;

    FilmListModel* items() { return &m_items; }
    bool loading() const { return m_loading; }
    int page() const { return m_page; }

    // Starts loading the next page without waiting for it. A page on its way is the next one:
    // nothing more is asked for until it is handled.
    Q_INVOKABLE void loadExplorePage();
    // The next page; the task ends when its answer is handled.
    QCoro::Task<void> loadNextPage();
    // The feed scrolled to position of range: past the paging point, or at the very end, the
    // next page loads.
    Q_INVOKABLE void scrolled(double position, double range);

    // The player of the entry at row, made with the trailer opened and paused where the entry
    // was left. It belongs to the controller, until releasePlayer or the controller goes.
    Q_INVOKABLE kinelo::player::Player* playerFor(int row);
    // The page no longer draws the entry at row.
    Q_INVOKABLE void releasePlayer(int row);
    // How much of the entry at row is in view, from 0 to 1: it plays from kPlayingFraction on.
    Q_INVOKABLE void setVisibleFraction(int row, double fraction);
    Q_INVOKABLE void toggleSaved(int row);

    // The player of the entry at row, or none while the page does not draw it.
    player::Player* playerAt(int row) const { return m_players.value(row); }
    qsizetype livePlayerCount() const { return m_players.size(); }

signals:
    void loadingChanged();
    void pageChanged();

private:
    // Where an entry's trailer was left and how loud it played.
    struct EntryState
    {
        double position = 0;
        double volume = 100;
    };

    qint64 favouriteCategoryId() const;
    void applyPage(const QList<Movie>& films);
    void pauseAll();

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    net::CatalogueService m_service;
    FilmListModel m_items;
    bool m_loading = true;
    int m_page = 0;
    bool m_loadInFlight = false;
    double m_loadThreshold = 0;
    QHash<int, player::Player*> m_players;
    QHash<int, EntryState> m_entryStates;
};

} // namespace kinelo

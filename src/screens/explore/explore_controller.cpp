#include "explore_controller.h"

#include "app/app_shell.h"
#include "catalogue/film_files.h"
#include "logging/logging.h"
#include "net/net_error.h"
#include "player/player.h"

namespace kinelo {

ExploreController::ExploreController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_service(m_stores.settings, m_key.bytes()),
      m_items(m_stores.categories, m_stores.saved)
{
}

// Defined here because the header only declares ApiClient, and the unique_ptr needs the whole type
// to delete it.
ExploreController::~ExploreController() = default;

void ExploreController::onStart()
{
    m_items.replace(QList<Movie>(kPlaceholders));
    loadExplorePage();
}

void ExploreController::onClose()
{
    pauseAll();
}

void ExploreController::loadExplorePage()
{
    if (!m_loadInFlight)
        startCall(loadNextPage());
}

QCoro::Task<void> ExploreController::loadNextPage()
{
    m_loadInFlight = true;
    QList<Movie> films;
    try {
        films = co_await m_service.explorePage(m_page + 1, favouriteCategoryId(), m_stores.saved);
    } catch (const net::NetError& error) {
        m_loadInFlight = false;
        qCWarning(lcExplore).noquote() << "page" << m_page + 1 << error.message();
        m_shell.showServiceFailure(error);
        co_return;
    }
    m_loadInFlight = false;
    applyPage(films);
}

qint64 ExploreController::favouriteCategoryId() const
{
    const std::optional<Category> favourite = m_stores.categories.firstNamed(m_stores.settings.favoriteCategory());
    return favourite ? favourite->id : 0;
}

void ExploreController::applyPage(const QList<Movie>& films)
{
    // Loading ends before the first entries replace the placeholders: the page draws them as
    // entries with trailers from the start.
    if (m_loading) {
        m_loading = false;
        emit loadingChanged();
    }
    if (m_page == 0) {
        m_entryStates.clear();
        m_items.replace(films);
    } else {
        m_items.append(films);
    }
    ++m_page;
    emit pageChanged();
}

void ExploreController::scrolled(double position, double range)
{
    // The end of the feed always asks: a page shorter than the paging distance, or one that
    // failed, would otherwise leave the feed with nothing below and no way to ask again.
    const bool atEnd = position >= range;
    if (position < kPagingFraction * range || (position <= m_loadThreshold && !atEnd))
        return;
    // A page on its way keeps the threshold where it is: should that page fail, the next scroll
    // past the threshold asks again, rather than one a whole paging distance further down.
    if (m_loadInFlight)
        return;
    m_loadThreshold = position + kPagingDistance;
    startCall(loadNextPage());
}

player::Player* ExploreController::playerFor(int row)
{
    if (player::Player* existing = m_players.value(row))
        return existing;
    const std::optional<Movie> film = m_items.filmAt(row);
    if (m_loading || !film)
        return nullptr;
    auto* player = new player::Player(this);
    const EntryState state = m_entryStates.value(row);
    player->setVolume(state.volume);
    if (state.position > 0) {
        connect(player, &player::Player::fileLoaded, player,
                [player, position = state.position] { player->seek(position); }, Qt::SingleShotConnection);
    }
    player->open(trailerAddress(*film), false);
    m_players.insert(row, player);
    return player;
}

void ExploreController::releasePlayer(int row)
{
    player::Player* player = m_players.take(row);
    if (!player)
        return;
    // The state is read while the player still exists. Deletion waits for the event loop, so the
    // pause stops the trailer at once.
    m_entryStates.insert(row, {player->position(), player->volume()});
    player->pause();
    player->deleteLater();
}

void ExploreController::setVisibleFraction(int row, double fraction)
{
    player::Player* player = m_players.value(row);
    if (!player)
        return;
    if (fraction >= kPlayingFraction && !m_loading)
        player->play();
    else
        player->pause();
}

void ExploreController::toggleSaved(int row)
{
    const std::optional<Movie> film = m_items.filmAt(row);
    if (!film)
        return;
    // The saved mark follows the box, which a toggle that cannot be written leaves as it was.
    m_shell.confirmSaved(m_stores.saved.toggleSavedFilm(*film));
}

void ExploreController::pauseAll()
{
    // The players stay in the hash, so their positions are still there for releasePlayer to keep.
    for (player::Player* player : std::as_const(m_players))
        player->pause();
}

} // namespace kinelo

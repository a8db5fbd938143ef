/*
 * Reduces a player's flags to one state and one film, and signals only when either really changes.
 * follow() swaps the watched player, then calls update(), which the player's own signals also
 * trigger, so the state is always worked out afresh.
 */
#include "tv_playback.h"

#include "player/player.h"

namespace kinelo::desktop {

TvPlayback::TvPlayback(QObject* parent) : QObject(parent) {}

void TvPlayback::follow(player::Player* player, const Film& film)
{
    if (player != m_player) {
        if (m_player)
            disconnect(m_player, nullptr, this, nullptr);
        m_player = player;
        if (player) {
            connect(player, &player::Player::playingChanged, this, &TvPlayback::update);
            connect(player, &player::Player::pausedChanged, this, &TvPlayback::update);
            connect(player, &player::Player::idleChanged, this, &TvPlayback::update);
            connect(player, &player::Player::endedChanged, this, &TvPlayback::update);
            // QPointer is already null when destroyed arrives, so update() then yields None.
            connect(player, &QObject::destroyed, this, &TvPlayback::update);
        }
    }
    // Without a player the film is emptied too, whatever the caller passed.
    const Film shown = player ? film : Film{};
    if (shown != m_film) {
        m_film = shown;
        emit filmChanged();
    }
    update();
}

void TvPlayback::update()
{
    State state = State::None;
    if (m_player && m_player->playing())
        state = State::Playing;
    else if (m_player && !m_player->idle() && !m_player->ended())
        state = State::Paused;
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

} // namespace kinelo::desktop

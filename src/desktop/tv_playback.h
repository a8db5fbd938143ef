#pragma once

#include "player/player.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace kinelo::desktop {

// The film of the television view as the desktop sees it: whether one plays, is paused, or there
// is none (no television view, a file that ended or is still opening). Trailers are never
// followed. Whoever owns the television view says which player is its own with follow().
class TvPlayback : public QObject
{
    Q_OBJECT

public:
    enum class State { None, Playing, Paused };

    struct Film
    {
        QString title;
        QString poster;  // an address
        friend bool operator==(const Film&, const Film&) = default;
    };

    explicit TvPlayback(QObject* parent = nullptr);

    // player: the television view's player, or none while the view shows no film.
    void follow(player::Player* player, const Film& film = {});
    player::Player* player() const { return m_player; }
    const Film& film() const { return m_film; }
    State state() const { return m_state; }

    // Asks whoever shows the television view to close it (the media keys' stop).
    void requestClose() { emit closeRequested(); }

signals:
    void stateChanged();
    void filmChanged();
    void closeRequested();

private:
    void update();

    QPointer<player::Player> m_player;
    Film m_film;
    State m_state = State::None;
};

} // namespace kinelo::desktop

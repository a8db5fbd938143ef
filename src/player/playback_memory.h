#pragma once

#include "store/user_stores.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

namespace kinelo::player {

class Player;

// Remembers where each film file was left and the subtitle timing chosen for it. It follows one
// file of one player at a time: when that file has loaded it starts again where it was left
// (unless it was watched to its end), and from then on its place is kept every few seconds while
// it plays, when it pauses and when it is let go. Trailers are never followed.
class PlaybackMemory : public QObject
{
    Q_OBJECT

public:
    // Under the five seconds a crash may cost, leaving room for timer and libmpv latency.
    static constexpr int kKeepIntervalMs = 4500;
    // A file left in its last 5 % was watched to the end.
    static constexpr double kFinishedShare = 0.95;
    // A file left in its first seconds starts from the beginning, without a word.
    static constexpr double kShortestResume = 5.0;

    explicit PlaybackMemory(store::PlaybackMarkStore marks, QObject* parent = nullptr);
    ~PlaybackMemory() override;

    // Where a file left at mark starts again; none for the beginning.
    static std::optional<double> resumePosition(const PlaybackMark& mark);

    // Follows the file just opened in player under key; the file followed before is let go.
    void follow(Player* player, const QString& key);
    // Keeps the place of the file followed and follows nothing any more.
    void release();
    // The file followed plays from its beginning after all.
    void startOver();

signals:
    // The file followed starts again at position seconds.
    void resumed(double position);

private:
    void onFileLoaded();
    void onPositionChanged();
    void keep();
    void put(const PlaybackMark& mark);

    store::PlaybackMarkStore m_marks;
    QPointer<Player> m_player;
    QString m_key;
    bool m_loaded = false;
    // The place the file resumes at until the player has got there.
    std::optional<double> m_resumingAt;
    QTimer m_keepTimer;
};

} // namespace kinelo::player

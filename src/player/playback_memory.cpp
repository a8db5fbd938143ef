#include "playback_memory.h"

#include "logging/logging.h"
#include "player.h"

#include <cmath>

namespace kinelo::player {

namespace {

// Delays are kept in whole milliseconds.
qint64 milliseconds(double seconds)
{
    return qint64(std::llround(seconds * 1000));
}

} // namespace

PlaybackMemory::PlaybackMemory(store::PlaybackMarkStore marks, QObject* parent)
    : QObject(parent), m_marks(marks)
{
    m_keepTimer.setInterval(kKeepIntervalMs);
    m_keepTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_keepTimer, &QTimer::timeout, this, &PlaybackMemory::keep);
}

PlaybackMemory::~PlaybackMemory()
{
    release();
}

std::optional<double> PlaybackMemory::resumePosition(const PlaybackMark& mark)
{
    // With a duration of 100 a mark at 96 is finished and one at 94 resumes. A duration of 0 never
    // counts as finished.
    const bool finished = mark.duration > 0 && mark.position >= mark.duration * kFinishedShare;
    if (finished || mark.position < kShortestResume)
        return std::nullopt;
    return mark.position;
}

void PlaybackMemory::follow(Player* player, const QString& key)
{
    // Must come before the new player and key are set: it writes the old file's mark under the old
    // key.
    release();
    m_player = player;
    m_key = key;
    const std::optional<PlaybackMark> mark = m_marks.mark(key);
    player->setSubtitleDelay(mark ? double(mark->subtitleDelayMs) / 1000 : 0.0);
    connect(player, &Player::fileLoaded, this, &PlaybackMemory::onFileLoaded);
    connect(player, &Player::positionChanged, this, &PlaybackMemory::onPositionChanged);
    connect(player, &Player::subtitleDelayChanged, this, &PlaybackMemory::keep);
    connect(player, &Player::pausedChanged, this, [this] {
        if (m_player->paused())
            keep();
    });
}

void PlaybackMemory::release()
{
    m_keepTimer.stop();
    if (!m_player)
        return;
    keep();
    disconnect(m_player, nullptr, this, nullptr);
    // Whatever the player opens next (a trailer) has no subtitle timing of this file.
    m_player->setSubtitleDelay(0);
    m_player = nullptr;
    m_key.clear();
    m_loaded = false;
    m_resumingAt.reset();
}

void PlaybackMemory::startOver()
{
    if (!m_player || !m_loaded)
        return;
    m_resumingAt.reset();
    m_player->seek(0);
    put({0.0, m_player->duration(), milliseconds(m_player->subtitleDelay())});
}

void PlaybackMemory::onFileLoaded()
{
    // libmpv announces a file once; a second announcement would be another file.
    if (m_loaded)
        return;
    m_loaded = true;
    m_keepTimer.start();
    const std::optional<PlaybackMark> mark = m_marks.mark(m_key);
    m_resumingAt = mark ? resumePosition(*mark) : std::nullopt;
    if (!m_resumingAt)
        return;
    m_player->seek(*m_resumingAt);
    emit resumed(*m_resumingAt);
}

void PlaybackMemory::onPositionChanged()
{
    // Until the seek has landed the player reports the beginning of the file.
    if (m_resumingAt && std::abs(m_player->position() - *m_resumingAt) < 1.0)
        m_resumingAt.reset();
}

void PlaybackMemory::keep()
{
    if (!m_player || !m_loaded)
        return;
    const double position = m_resumingAt.value_or(m_player->position());
    const PlaybackMark mark{position, m_player->duration(),
                                   milliseconds(m_player->subtitleDelay())};
    if (m_marks.mark(m_key) != mark)
        put(mark);
}

// A place that cannot be written stays in memory for the run, and the next one is written again.
void PlaybackMemory::put(const PlaybackMark& mark)
{
    if (const store::WriteStatus status = m_marks.put(m_key, mark); !status.ok())
        qCWarning(lcPlayer).noquote() << "cannot keep the playback position:" << status.error;
}

} // namespace kinelo::player

/*
 * Keeps one player at a time for the details page and switches it between the trailer and a film
 * file. Starting a film enters the television view, opens the file and hands the player to the
 * playback memory; going back opens the trailer in the same player, while showing another film or
 * closing a file makes a new one. Speed, subtitle visibility and subtitle size live here and not
 * in the player, so they outlast each replacement. The memory is released before the player is
 * replaced or given a trailer.
 */
#include "playback_controller.h"

#include "logging/logging.h"
#include "player.h"
#include "subtitle_loader.h"

#include <QPointer>
#include <cmath>

namespace kinelo::player {

// The settings argument is moved from, so the subtitle default is read from m_settings, which must
// stay declared before m_subtitlesVisible.
PlaybackController::PlaybackController(store::SettingsStore settings, store::PlaybackMarkStore marks,
                                       QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_subtitlesVisible(m_settings.farsiSubtitleAuto()),
      m_playbackMemory(std::move(marks))
{
    connect(&m_playbackMemory, &PlaybackMemory::resumed, this, &PlaybackController::resumed);
    // From here on m_player is never null, which the other methods rely on without testing it.
    replacePlayer();
}

PlaybackController::~PlaybackController() = default;

void PlaybackController::setTvStatus(StatusTvScreen status)
{
    if (m_tvStatus == status)
        return;
    // The size is loaded before tvStatusChanged is emitted, so that the television view starts
    // with the stored size.
    if (status == StatusTvScreen::tv_mode)
        setSubtitleFontSize(m_settings.fontSizeSubtitle());
    m_tvStatus = status;
    emit tvStatusChanged();
}

void PlaybackController::setSubtitleStyle(const SubtitleStyle& style)
{
    if (m_subtitleStyle == style)
        return;
    m_subtitleStyle = style;
    emit subtitleStyleChanged();
}

// Only stores the address; showTrailer, renewTrailer or backToDetails opens it.
void PlaybackController::setTrailer(const QString& address)
{
    m_trailer = address;
}

void PlaybackController::replacePlayer()
{
    // The memory must let go of the old player before that player is scheduled for deletion.
    // deleteLater keeps the object alive until control is back in the event loop, so users of the
    // old pointer can move over on playerChanged.
    m_playbackMemory.release();
    if (m_player)
        m_player->deleteLater();
    m_player = new Player(this);
    // Every player's errors reach the debug output, not only the first one's.
    connect(m_player, &Player::errorOccurred, this,
            [](const QString& text) { qCWarning(lcDetails).noquote() << "error player :" << text; });
    // A new player knows nothing of the chosen speed, so a film started after a replacement would
    // otherwise run at a speed other than the one playbackRate reports.
    m_player->setRate(m_playbackRate);
    emit playerChanged();
}

void PlaybackController::openTrailer(bool play)
{
    // Released even when there is no trailer to open, so that the trailer's position is not taken
    // for that of the film file followed before.
    m_playbackMemory.release();
    if (!m_trailer.isEmpty())
        m_player->open(m_trailer, play);
}

void PlaybackController::showTrailer()
{
    replacePlayer();
    openTrailer(m_settings.autoTrailer());
    setTvStatus(StatusTvScreen::preview_item);
}

void PlaybackController::renewTrailer()
{
    if (m_player->paused() && m_tvStatus != StatusTvScreen::tv_mode)
        openTrailer(m_settings.autoTrailer());
}

void PlaybackController::pause()
{
    m_player->pause();
}

void PlaybackController::setPlayingLink(const QString& link)
{
    if (m_playingLink == link)
        return;
    m_playingLink = link;
    emit playingLinkChanged();
}

QCoro::Task<void> PlaybackController::playFile(QString fileServer, QString file, std::optional<QString> subtitlePath,
                                               QString memoryKey)
{
    setTvStatus(StatusTvScreen::tv_mode);
    const QString link = fileServer + QLatin1Char('/') + file;
    m_player->open(link, true);
    m_playbackMemory.follow(m_player, memoryKey);
    setPlayingLink(link);
    if (!subtitlePath)
        co_return;

    // The controller and its player can both be destroyed while the subtitle loads. The guards are
    // taken before the wait, and self is tested first afterwards because the later tests read
    // members.
    QPointer<PlaybackController> self(this);
    QPointer<Player> playing(m_player);
    const std::optional<QString> track = co_await loadSubtitleForPlaying(fileServer, *subtitlePath, m_settings);
    // A subtitle that arrives after another file was started belongs to nothing on screen.
    if (!self || !track || !playing || playing != m_player || m_playingLink != link)
        co_return;
    m_player->setSubtitleTrack(*track, QStringLiteral("زیر نویس"), QStringLiteral("fa"));
}

void PlaybackController::playDownloadedFile(const QString& path, const QStringList& subtitleTexts)
{
    // playingLink stays the service's address played last: a report never carries a local path.
    setTvStatus(StatusTvScreen::tv_mode);
    m_player->open(path, true);
    // The key comes from the local path, unlike playFile, where the caller chooses it.
    m_playbackMemory.follow(m_player, store::PlaybackMarkStore::fileKey(path));
    for (const QString& text : subtitleTexts)
        m_player->setSubtitleTrack(text);
}

void PlaybackController::closeFile()
{
    // The old player closes the file as it ends, on libmpv's threads.
    replacePlayer();
    backToDetails();
}

void PlaybackController::startOver()
{
    m_playbackMemory.startOver();
}

// The view moves first: a file opened while it moves would go to the picture it leaves.
void PlaybackController::backToDetails()
{
    setTvStatus(StatusTvScreen::preview_item);
    openTrailer(false);
}

void PlaybackController::toggleSubtitles()
{
    m_subtitlesVisible = !m_subtitlesVisible;
    emit subtitlesVisibleChanged();
}

void PlaybackController::setSubtitleFontSize(double size)
{
    // Skips the signal when the size is unchanged, as on entering the television view again with
    // the same setting.
    if (qFuzzyCompare(m_subtitleFontSize, size))
        return;
    m_subtitleFontSize = size;
    emit subtitleFontSizeChanged();
}

void PlaybackController::cycleSubtitleSize()
{
    using store::SettingsStore;
    // Rounding down before the step brings a fractional size back to whole ones: 14 and 14.5 both
    // lead to 15. A result outside the settings' range, on either side, starts again at the
    // smallest size.
    const int next = int(std::floor(m_subtitleFontSize)) + 1;
    const int size = next > SettingsStore::kLargestSubtitleSize || next < SettingsStore::kSmallestSubtitleSize
                         ? SettingsStore::kSmallestSubtitleSize
                         : next;
    // Stored before it is shown: when the write fails, the size on screen stays equal to the one
    // in the settings.
    if (!m_settings.setFontSizeSubtitle(double(size)).ok()) {
        emit settingNotSaved();
        return;
    }
    setSubtitleFontSize(size);
}

void PlaybackController::toggleRate(double rate)
{
    // From 1, a press of 2 gives 2 and a second press gives 1 again; pressing 3 while at 2 goes
    // straight to 3.
    m_playbackRate = qFuzzyCompare(m_playbackRate, rate) ? 1.0 : rate;
    m_player->setRate(m_playbackRate);
    emit playbackRateChanged();
}

} // namespace kinelo::player

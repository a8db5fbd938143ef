/*
 * Turns calls into asynchronous libmpv requests and turns libmpv's events back into cached values
 * and Qt signals. A setter does not touch the cached property: the value changes once libmpv
 * reports it through drainEvents, handleEvent and handleProperty. Because requests and events of a
 * replaced file can still arrive after a new open, two marks keep them apart: a serial packed into
 * every request id, and the playlist entry that libmpv returns for "loadfile". Subtitle texts
 * travel through temporary files, which live until the next open or stop.
 */
#include "player.h"

#include "logging/logging.h"
#include "mpv_core.h"
#include "playback_time.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <mpv/client.h>
#include <mutex>
#include <utility>

namespace kinelo::player {

// A subtitle file already written to disk, with the labels that "sub-add" gets. It holds only the
// path; the file itself belongs to m_subtitleFiles and must stay there while the path is in use.
struct Player::SubtitleTrack
{
    QString path;
    QString title;
    QString language;
};

namespace {

// Properties mirrored from libmpv; the value is the id of the observation.
enum class Observed : quint64 { Position = 1, Duration, Pause, Idle, Volume, Speed, SubText, VideoTrack, SubDelay,
                                  EofReached };

// The id comes back as reply_userdata with each change and selects the case in handleProperty. The
// format fixes what property.data points to, so it has to match the reader used there: flagOf on
// an entry observed as a double would only ever give its fallback.
constexpr struct
{
    Observed id;
    const char* name;
    mpv_format format;
} kObserved[] = {
    {Observed::Position, "time-pos", MPV_FORMAT_DOUBLE},
    {Observed::Duration, "duration", MPV_FORMAT_DOUBLE},
    {Observed::Pause, "pause", MPV_FORMAT_FLAG},
    {Observed::Idle, "idle-active", MPV_FORMAT_FLAG},
    {Observed::Volume, "volume", MPV_FORMAT_DOUBLE},
    {Observed::Speed, "speed", MPV_FORMAT_DOUBLE},
    {Observed::SubText, "sub-text", MPV_FORMAT_STRING},
    {Observed::VideoTrack, "vid", MPV_FORMAT_INT64},
    {Observed::SubDelay, "sub-delay", MPV_FORMAT_DOUBLE},
    {Observed::EofReached, "eof-reached", MPV_FORMAT_FLAG},
};

// A request id carries the command in its low byte and the serial of the open it belongs to.
constexpr int kSerialShift = 8;

// An unavailable property arrives with MPV_FORMAT_NONE and no usable data, so the format is
// checked before the pointer is read. Callers choose what that means: position and duration drop
// to 0, volume and speed keep their last value.
double doubleOf(const mpv_event_property& property, double fallback)
{
    return property.format == MPV_FORMAT_DOUBLE ? *static_cast<double*>(property.data) : fallback;
}

// libmpv passes a flag as an int, not as a bool; reading it through a bool pointer would look at
// the wrong size.
bool flagOf(const mpv_event_property& property, bool fallback)
{
    return property.format == MPV_FORMAT_FLAG ? *static_cast<int*>(property.data) != 0 : fallback;
}

QString textOf(const mpv_event_property& property)
{
    return property.format == MPV_FORMAT_STRING
               ? QString::fromUtf8(*static_cast<char**>(property.data))
               : QString();
}

// Stores value and tells whether it differed. The change signals hang on this result, so a
// repeated report from libmpv emits nothing.
template <typename T>
bool assign(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// libmpv's answer to "loadfile": the playlist entry the file got.
qint64 playlistEntryOf(const mpv_node& result)
{
    // Without an entry the result is -1, which handleEvent never accepts as the expected file.
    if (result.format != MPV_FORMAT_NODE_MAP)
        return -1;
    const mpv_node_list* map = result.u.list;
    for (int i = 0; i < map->num; ++i)
        if (qstrcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
            return map->values[i].u.int64;
    return -1;
}

// The suffix lets libmpv's probe pick the format at once.
QString subtitleSuffix(const QString& text)
{
    // The second test catches a text that still carries a byte order mark in front of its header.
    // Whatever has neither start is taken for SubRip.
    const bool webVtt = text.startsWith(QLatin1String("WEBVTT")) ||
                        text.startsWith(QStringLiteral("\uFEFFWEBVTT"));
    return webVtt ? QStringLiteral(".vtt") : QStringLiteral(".srt");
}

} // namespace

Player::Player(QObject* parent) : Player(Output::ViewAndSound, parent) {}

// If libmpv cannot be created or started, m_core stays empty and the player remains as an object
// whose operations do nothing. Options go in before mpv_initialize because some of them count only
// then. Observing a property also makes libmpv send its current value once, which fills the cache.
Player::Player(Output output, QObject* parent) : QObject(parent), m_output(output)
{
    mpv_handle* handle = mpv_create();
    if (!handle) {
        qCCritical(lcPlayer) << "libmpv could not create a player";
        return;
    }
    m_core = std::make_shared<MpvCore>(handle);
    const QStringList refused = applyPlayerOptions(handle, output);
    static std::once_flag reported; // every player would report the same
    std::call_once(reported, [&] {
        for (const QString& option : refused)
            qCWarning(lcPlayer).noquote() << "libmpv refused an option:" << option;
    });
    if (const int status = mpv_initialize(handle); status < 0) {
        qCCritical(lcPlayer) << "libmpv could not start a player:" << mpv_error_string(status);
        m_core.reset();
        return;
    }
    mpv_request_log_messages(handle, "error");
    for (const auto& observed : kObserved)
        mpv_observe_property(handle, quint64(observed.id), observed.name, observed.format);
    // Called on a libmpv thread: only queue the drain.
    mpv_set_wakeup_callback(
        handle,
        [](void* context) {
            auto* player = static_cast<Player*>(context);
            QMetaObject::invokeMethod(player, [player] { player->drainEvents(); }, Qt::QueuedConnection);
        },
        this);
}

Player::~Player()
{
    if (!m_core)
        return;
    // After this returns libmpv calls nothing of this object any more.
    mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
    // A video view may keep the instance a little longer: it must be silent already.
    run(Command::Stop, {QStringLiteral("stop")});
}

// Forgetting the old file comes first, so that its late replies and events no longer count. With
// no view to draw in, the address is only stored and the old file is stopped, since no "loadfile"
// replaces it yet. The pause flag is set in both cases and so is already in place when a held-back
// address loads.
void Player::open(const QString& address, bool play)
{
    if (!m_core)
        return;
    forgetFile();
    m_address = address;
    if (m_output != Output::None && !hasVideoOutput()) {
        m_heldBackAddress = address;
        run(Command::Stop, {QStringLiteral("stop")});
    } else {
        load(address);
    }
    setFlag("pause", !play);
}

void Player::attachView(std::uint64_t view)
{
    m_views.push_back(view);
}

void Player::detachView(std::uint64_t view)
{
    std::erase(m_views, view);
}

// Needs m_core, which both callers check first. A render context counts only if its view is still
// attached here; 0 stands for no view at all.
bool Player::hasVideoOutput() const
{
    const std::uint64_t view = m_core->videoOutputView();
    return view != 0 && std::ranges::find(m_views, view) != m_views.end();
}

void Player::onVideoOutputReady()
{
    if (!m_core || !hasVideoOutput())
        return;
    if (!m_heldBackAddress.isEmpty()) {
        // The exchange empties the held-back address, so a second announcement does not load the
        // file again.
        load(std::exchange(m_heldBackAddress, QString()));
    } else if (m_fileLoaded && m_videoTrack > 0) {
        // The view before this one took the video track with it when it went.
        qint64 track = m_videoTrack;
        mpv_set_property_async(m_core->handle(), requestId(Command::SetProperty), "vid", MPV_FORMAT_INT64, &track);
    }
}

// The new serial separates this load from a "stop" sent while the address was held back: open() on
// a fresh player sends that stop with serial 1, and the load follows with serial 2. Until the
// reply names the entry, -1 matches no file.
void Player::load(const QString& address)
{
    ++m_openSerial;
    m_expectedEntry = -1;
    run(Command::Load, {QStringLiteral("loadfile"), address, QStringLiteral("replace")});
}

// libmpv toggles its own state instead of the cached m_paused, which may lag behind, so two quick
// presses cancel out.
void Player::playPause()
{
    run(Command::TogglePause, {QStringLiteral("cycle"), QStringLiteral("pause")});
}

void Player::play()
{
    setFlag("pause", false);
}

void Player::pause()
{
    setFlag("pause", true);
}

void Player::stop()
{
    forgetFile();
    m_address.clear();
    run(Command::Stop, {QStringLiteral("stop")});
}

// QString::number writes six significant digits, so 5025.678 is sent as 5025.68.
void Player::seek(double seconds)
{
    if (m_fileLoaded)
        run(Command::Seek, {QStringLiteral("seek"), QString::number(seconds), QStringLiteral("absolute")});
}

void Player::seekBy(double seconds)
{
    if (m_fileLoaded)
        run(Command::Seek, {QStringLiteral("seek"), QString::number(seconds), QStringLiteral("relative")});
}

void Player::setVolume(double volume)
{
    setDouble("volume", std::clamp(volume, 0.0, 100.0));
}

void Player::setRate(double rate)
{
    setDouble("speed", rate);
}

// The asked value is remembered at once, while m_subtitleDelay waits for libmpv's report;
// moveSubtitles builds on the former.
void Player::setSubtitleDelay(double seconds)
{
    m_subtitleDelayAsked = seconds;
    setDouble("sub-delay", seconds);
}

QString Player::subtitleDelayText() const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return player::subtitleDelayText(m_subtitleDelay);
}

// From an asked delay of 0.1, a move by 0.2 gives 0.30000000000000004; times 1000 and rounded that
// is 300, so exactly 0.3 is asked for.
void Player::moveSubtitles(double seconds)
{
    // In whole milliseconds: tenths added up in binary drift off the values they name.
    setSubtitleDelay(std::round((m_subtitleDelayAsked + seconds) * 1000) / 1000);
}

QString Player::timeText(double seconds) const
{
    return playbackTimeText(seconds);
}

// libmpv reads the track by its path, so the text has to be flushed to disk before the path is
// handed on. The file is opened before its permissions are set, as it exists only from then on,
// and they are narrowed to the owner before any text is written. On failure the local file object
// removes the file again.
void Player::setSubtitleTrack(const QString& text, const QString& title, const QString& language)
{
    if (!m_core)
        return;
    auto file = std::make_unique<QTemporaryFile>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("kinelo-subtitle-XXXXXX") + subtitleSuffix(text)));
    const QByteArray bytes = text.toUtf8();
    if (!file->open() || !file->setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file->write(bytes) != bytes.size() || !file->flush()) {
        emit errorOccurred(QStringLiteral("cannot write a subtitle file: %1").arg(file->errorString()));
        return;
    }
    // Takes the name before the file object is moved away in the next step.
    SubtitleTrack track{file->fileName(), title, language};
    m_subtitleFiles.push_back(std::move(file));
    if (m_fileLoaded)
        addSubtitleTrack(track);
    else
        m_waitingTracks.push_back(std::move(track));
}

void Player::addSubtitleTrack(const SubtitleTrack& track)
{
    run(Command::AddSubtitle,
        {QStringLiteral("sub-add"), track.path, QStringLiteral("select"), track.title, track.language});
}

// Destroying the QTemporaryFile objects also deletes their files from disk.
void Player::dropSubtitleTracks()
{
    m_waitingTracks.clear();
    m_subtitleFiles.clear();
}

// Raising the serial makes replies to all earlier requests stale, and an expected entry of -1
// makes the old file's load and end events pass unnoticed. Both open() and stop() call this before
// they send anything, so their own requests carry the new serial.
void Player::forgetFile()
{
    dropSubtitleTracks();
    m_heldBackAddress.clear();
    m_fileLoaded = false;
    m_tracksBeforeLoaded = 0;
    m_videoTrack = 0;
    ++m_openSerial;
    m_expectedEntry = -1;
}

// With serial 2, AddSubtitle (3) gives 2 * 256 + 3 = 515; handleCommandReply gets back 515 & 0xFF
// = 3 and 515 >> 8 = 2.
quint64 Player::requestId(Command command) const
{
    return (m_openSerial << kSerialShift) | quint64(command);
}

void Player::run(Command command, const QStringList& arguments)
{
    if (!m_core)
        return;
    // Owns the bytes that argv points to, so it must live until the call below has returned.
    QList<QByteArray> utf8;
    std::vector<const char*> argv;
    for (const QString& argument : arguments)
        utf8.append(argument.toUtf8());
    for (const QByteArray& argument : utf8)
        argv.push_back(argument.constData());
    // libmpv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    mpv_command_async(m_core->handle(), requestId(command), argv.data());
}

void Player::setFlag(const char* name, bool value)
{
    // MPV_FORMAT_FLAG expects an int. A local is enough, since libmpv copies the value during the
    // call.
    int flag = value ? 1 : 0;
    if (m_core)
        mpv_set_property_async(m_core->handle(), requestId(Command::SetProperty), name, MPV_FORMAT_FLAG, &flag);
}

void Player::setDouble(const char* name, double value)
{
    if (m_core)
        mpv_set_property_async(m_core->handle(), requestId(Command::SetProperty), name, MPV_FORMAT_DOUBLE, &value);
}

void Player::drainEvents()
{
    if (!m_core)
        return;
    // One wakeup may stand for several events, so the queue is emptied each time; an event left
    // behind could wait until the next wakeup. The timeout of 0 keeps the UI thread from blocking.
    while (true) {
        const mpv_event* event = mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        handleEvent(*event);
    }
}

void Player::handleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handleProperty(*static_cast<mpv_event_property*>(event.data), event.reply_userdata);
        break;
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
        handleCommandReply(event);
        break;
    case MPV_EVENT_START_FILE:
        // MPV_EVENT_FILE_LOADED names no entry, so the one that started last is remembered for it.
        m_startedEntry = static_cast<mpv_event_start_file*>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED:
        // Both entries begin at -1 and would be equal then; the first test rules that out.
        if (m_expectedEntry >= 0 && m_startedEntry == m_expectedEntry)
            handleFileLoaded();
        break;
    case MPV_EVENT_END_FILE:
        handleEndFile(event);
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        // libmpv's errors are mostly its probes (hardware decoders, sound outputs) failing on the
        // way to one that works; a file that cannot be played is reported by errorOccurred.
        const auto* message = static_cast<mpv_event_log_message*>(event.data);
        const QString text = QString::fromUtf8(message->text).trimmed();
        // Lower numbers are graver in libmpv, so only fatal messages become warnings and plain
        // errors go to the debug log.
        if (message->log_level <= MPV_LOG_LEVEL_FATAL)
            qCWarning(lcPlayer).noquote() << message->prefix << text;
        else
            qCDebug(lcPlayer).noquote() << message->prefix << text;
        break;
    }
    default:
        break;
    }
}

void Player::handleProperty(const mpv_event_property& property, quint64 id)
{
    switch (Observed(id)) {
    case Observed::Position:
        if (assign(m_position, doubleOf(property, 0)))
            emit positionChanged();
        break;
    case Observed::Duration:
        if (assign(m_duration, doubleOf(property, 0)))
            emit durationChanged();
        break;
    case Observed::Pause:
        if (assign(m_paused, flagOf(property, m_paused)))
            emit pausedChanged();
        updatePlaying();
        break;
    case Observed::Idle:
        setIdle(flagOf(property, m_idle));
        break;
    // Unavailable while no file is loaded: nothing has ended then.
    case Observed::EofReached:
        if (assign(m_ended, flagOf(property, false)))
            emit endedChanged();
        break;
    case Observed::Volume:
        if (assign(m_volume, doubleOf(property, m_volume)))
            emit volumeChanged();
        break;
    case Observed::Speed:
        if (assign(m_rate, doubleOf(property, m_rate)))
            emit rateChanged();
        break;
    case Observed::SubText:
        if (assign(m_subtitleText, textOf(property)))
            emit subtitleTextChanged();
        break;
    case Observed::SubDelay:
        // libmpv keeps the delay as a float: 0.3 comes back as 0.30000001.
        if (assign(m_subtitleDelay, std::round(doubleOf(property, m_subtitleDelay) * 1000) / 1000))
            emit subtitleDelayChanged();
        break;
    case Observed::VideoTrack:
        // A value that is not an integer leaves the last track number standing, so
        // onVideoOutputReady can still select that track again.
        if (property.format == MPV_FORMAT_INT64)
            m_videoTrack = *static_cast<qint64*>(property.data);
        break;
    }
}

// Playing is brought up to date before idleChanged goes out, so a listener never sees an idle
// player that still claims to play.
void Player::setIdle(bool idle)
{
    const bool changed = assign(m_idle, idle);
    updatePlaying();
    if (changed)
        emit idleChanged();
}

void Player::updatePlaying()
{
    if (assign(m_playing, !m_paused && !m_idle))
        emit playingChanged();
}

// Successful loads end here with the entry to expect. A subtitle reply is counted whether it
// succeeded or not, otherwise one bad track would hold fileLoaded back for good; its error is
// reported afterwards.
void Player::handleCommandReply(const mpv_event& event)
{
    const auto command = Command(event.reply_userdata & 0xFF);
    const bool current = (event.reply_userdata >> kSerialShift) == m_openSerial;
    if (command == Command::Load && current && event.error >= 0) {
        m_expectedEntry = playlistEntryOf(static_cast<mpv_event_command*>(event.data)->result);
        return;
    }
    if (command == Command::AddSubtitle && current)
        handleSubtitleAdded(event.error >= 0);
    // Seeks and subtitle tracks of a file that has been replaced since fail harmlessly.
    if (event.error >= 0 || !current)
        return;
    const QString reason = QString::fromUtf8(mpv_error_string(event.error));
    switch (command) {
    case Command::Load:
        emit errorOccurred(QStringLiteral("cannot open %1: %2").arg(m_address, reason));
        break;
    case Command::AddSubtitle:
        emit errorOccurred(QStringLiteral("cannot add the subtitle track: %1").arg(reason));
        break;
    case Command::Refresh: // the picture stays as it was
        break;
    default:
        emit errorOccurred(QStringLiteral("the player refused a command: %1").arg(reason));
        break;
    }
}

// The flag is set first, so tracks set from now on go straight to libmpv instead of waiting. With
// two waiting tracks, fileLoaded is emitted at the second reply; with none, at once.
void Player::handleFileLoaded()
{
    m_fileLoaded = true;
    const std::vector<SubtitleTrack> tracks = std::exchange(m_waitingTracks, {});
    m_tracksBeforeLoaded = int(tracks.size());
    for (const SubtitleTrack& track : tracks)
        addSubtitleTrack(track);
    if (tracks.empty())
        emit fileLoaded();
}

// libmpv adds a track on a thread of its own, so a seek made meanwhile may finish first; and
// while paused it decodes subtitles only with a new frame. A zero seek makes it decode the
// current frame again, with the new track's line.
void Player::handleSubtitleAdded(bool added)
{
    if (added && m_paused)
        run(Command::Refresh, {QStringLiteral("seek"), QStringLiteral("0"), QStringLiteral("relative+exact")});
    // The count is 0 for a track added to a file already announced, so fileLoaded is not emitted a
    // second time.
    if (m_tracksBeforeLoaded > 0 && --m_tracksBeforeLoaded == 0)
        emit fileLoaded();
}

void Player::handleEndFile(const mpv_event& event)
{
    const auto* end = static_cast<mpv_event_end_file*>(event.data);
    // While a new file is opening, the expected entry is -1, so the end of the file it replaces
    // stops here and cannot mark the player idle.
    if (end->playlist_entry_id != m_expectedEntry)
        return;
    m_fileLoaded = false;
    // libmpv tells that it went idle a moment later: nothing plays from here on, and whoever
    // hears of the error must already see it so.
    setIdle(true);
    if (end->reason == MPV_END_FILE_REASON_ERROR)
        emit errorOccurred(QStringLiteral("cannot play %1: %2")
                               .arg(m_address, QString::fromUtf8(mpv_error_string(end->error))));
}

} // namespace kinelo::player

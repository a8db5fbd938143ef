#pragma once

#include "mpv_options.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <vector>

class QTemporaryFile;
struct mpv_event;
struct mpv_event_property;

namespace kinelo::player {

class MpvCore;

// One media player over libmpv. Operations hand a command to libmpv and return at once; the
// properties are a cache that only libmpv's events update, and every change signal fires from
// there. Lives on the UI thread; libmpv's events are drained there in a queued call.
//
// A player with a picture (the default) holds an opened address back until a VideoView that
// shows it draws it, since libmpv turns video off for a file loaded with no render context. The
// render context of a view that no longer shows the player is about to go, so it does not count.
// Deleting the player is its disposal: it stops at once and libmpv ends on a background thread.
class Player : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // No file is loaded: before the first, while one opens, after stop() and after a file ended.
    Q_PROPERTY(bool idle READ idle NOTIFY idleChanged)
    // The file played to its end and holds its last picture, paused; a seek back plays it again.
    Q_PROPERTY(bool ended READ ended NOTIFY endedChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY rateChanged)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)
    // Seconds the subtitles show later than their file says (earlier when negative).
    Q_PROPERTY(double subtitleDelay READ subtitleDelay WRITE setSubtitleDelay NOTIFY subtitleDelayChanged)
    Q_PROPERTY(QString subtitleDelayText READ subtitleDelayText NOTIFY subtitleDelayChanged)

public:
    explicit Player(QObject* parent = nullptr);
    explicit Player(Output output, QObject* parent = nullptr);
    ~Player() override;

    // address: an http(s) address or a local file path. It replaces whatever the player held;
    // with play false it stays paused at its start.
    Q_INVOKABLE void open(const QString& address, bool play = true);
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // Stops playback and unloads the file.
    Q_INVOKABLE void stop();
    // The address or path last opened; empty after stop().
    const QString& openedAddress() const { return m_address; }
    // Absolute and relative seeks; nothing happens while no file is loaded.
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void seekBy(double seconds);
    // The text (WebVTT or SubRip) becomes a selected external subtitle track of the current file
    // (of the file being opened, once it is loaded). An empty title or language means none.
    Q_INVOKABLE void setSubtitleTrack(const QString& text, const QString& title = {},
                                      const QString& language = {});
    Q_INVOKABLE QString timeText(double seconds) const;

    double position() const { return m_position; }
    double duration() const { return m_duration; }
    bool paused() const { return m_paused; }
    bool playing() const { return m_playing; }
    bool idle() const { return m_idle; }
    bool ended() const { return m_ended; }
    double volume() const { return m_volume; }
    // Volumes outside 0 to 100 are brought into it.
    void setVolume(double volume);
    double rate() const { return m_rate; }
    void setRate(double rate);
    QString subtitleText() const { return m_subtitleText; }
    double subtitleDelay() const { return m_subtitleDelay; }
    void setSubtitleDelay(double seconds);
    QString subtitleDelayText() const;
    // Moves the subtitles by seconds from the delay last asked for, so that quick presses add up
    // before libmpv has reported the first.
    Q_INVOKABLE void moveSubtitles(double seconds);

    // For VideoView: the libmpv instance to draw, and the news that its picture has a render
    // context now (a held-back address is opened then).
    std::shared_ptr<MpvCore> core() const { return m_core; }
    void onVideoOutputReady();
    // For VideoView: a view begins or stops showing this player. Its renderer announces the
    // render context that draws it through onVideoOutputReady.
    void attachView(std::uint64_t view);
    void detachView(std::uint64_t view);

signals:
    void positionChanged();
    void durationChanged();
    void pausedChanged();
    void playingChanged();
    void idleChanged();
    void endedChanged();
    void volumeChanged();
    void rateChanged();
    void subtitleTextChanged();
    void subtitleDelayChanged();
    // The opened file is loaded and can be sought; subtitle tracks set before now are added.
    void fileLoaded();
    // A file that could not be opened or played, or a command libmpv refused.
    void errorOccurred(const QString& text);

private:
    struct SubtitleTrack;
    enum class Command : quint8 { Load, Stop, Seek, AddSubtitle, TogglePause, SetProperty, Refresh };

    void drainEvents();
    void handleEvent(const mpv_event& event);
    void handleProperty(const mpv_event_property& property, quint64 id);
    void handleCommandReply(const mpv_event& event);
    void handleFileLoaded();
    void handleSubtitleAdded(bool added);
    void handleEndFile(const mpv_event& event);
    void load(const QString& address);
    void run(Command command, const QStringList& arguments);
    void setFlag(const char* name, bool value);
    void setDouble(const char* name, double value);
    void addSubtitleTrack(const SubtitleTrack& track);
    void dropSubtitleTracks();
    void forgetFile();
    bool hasVideoOutput() const;
    void setIdle(bool idle);
    void updatePlaying();
    quint64 requestId(Command command) const;

    std::shared_ptr<MpvCore> m_core;
    Output m_output;
    QString m_address;
    QString m_heldBackAddress;
    std::vector<std::uint64_t> m_views;
    // Which playlist entry of libmpv is the file last opened, to tell its events from those of
    // files it replaced.
    quint64 m_openSerial = 0;
    qint64 m_expectedEntry = -1;
    qint64 m_startedEntry = -1;
    bool m_fileLoaded = false;
    // The video track of the file, to select again for a new view after a view went.
    qint64 m_videoTrack = 0;
    std::vector<std::unique_ptr<QTemporaryFile>> m_subtitleFiles;
    std::vector<SubtitleTrack> m_waitingTracks;
    // Tracks set before the file was loaded whose addition libmpv has not answered yet: the file
    // is announced as loaded once they are in.
    int m_tracksBeforeLoaded = 0;

    double m_position = 0;
    double m_duration = 0;
    bool m_paused = true;
    bool m_idle = true;
    bool m_ended = false;
    bool m_playing = false;
    double m_volume = 100;
    double m_rate = 1;
    QString m_subtitleText;
    double m_subtitleDelay = 0;
    double m_subtitleDelayAsked = 0;
};

} // namespace kinelo::player

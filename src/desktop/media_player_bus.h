#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace kinelo::desktop {

class TvPlayback;

// MPRIS 2 on the session bus under "org.mpris.MediaPlayer2.kinelo", offered while the television
// view holds a film, playing or paused: the desktop's media controls and the media keys play,
// pause and stop it (stop closes the television view), and show the film's name and poster. The
// television view plays one file at a time, with no next or previous, so neither is offered.
class MediaPlayerBus : public QObject
{
    Q_OBJECT

public:
    explicit MediaPlayerBus(TvPlayback& playback, QObject* parent = nullptr);
    ~MediaPlayerBus() override;

    static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.kinelo";

    TvPlayback& playback() { return m_playback; }
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qint64 positionMicroseconds() const;

private:
    void offerOrWithdraw();
    void announce(const QString& interface, const QVariantMap& changed);

    TvPlayback& m_playback;
    bool m_offered = false;
};

// org.mpris.MediaPlayer2: the program itself.
class MediaPlayerRoot : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    explicit MediaPlayerRoot(MediaPlayerBus* bus) : QDBusAbstractAdaptor(bus) {}
    bool no() const { return false; }
    QString identity() const { return QStringLiteral("Kinelo"); }
    QString desktopEntry() const;
    QStringList none() const { return {}; }

public slots:
    void Raise() {}
    void Quit() {}
};

// org.mpris.MediaPlayer2.Player: the television view's film.
class MediaPlayerControls : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ no)
    Q_PROPERTY(bool CanGoPrevious READ no)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ yes)
    Q_PROPERTY(bool CanControl READ yes)

public:
    explicit MediaPlayerControls(MediaPlayerBus* bus) : QDBusAbstractAdaptor(bus), m_bus(*bus) {}
    QString playbackStatus() const { return m_bus.playbackStatus(); }
    QVariantMap metadata() const { return m_bus.metadata(); }
    qlonglong position() const { return m_bus.positionMicroseconds(); }
    double volume() const;
    void setVolume(double volume);
    double one() const { return 1.0; }
    bool no() const { return false; }
    bool yes() const { return true; }

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next() {}
    void Previous() {}
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& track, qlonglong position);
    void OpenUri(const QString&) {}

signals:
    void Seeked(qlonglong position);

private:
    MediaPlayerBus& m_bus;
};

} // namespace kinelo::desktop

/*
 * Publishes the television view's playback on the session bus. One object carries two adaptors,
 * and the player adaptor's calls reach the current player through MediaPlayerBus. In the other
 * direction, playback's signals make the object claim or give up the service name and announce
 * changed properties, which it does only while it holds the name. Times on the bus are whole
 * microseconds, while the player counts in seconds.
 */
#include "media_player_bus.h"

#include "logging/logging.h"
#include "player/player.h"
#include "tv_playback.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>

namespace kinelo::desktop {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
constexpr double kMicroseconds = 1e6;

QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}

// One film at a time: the track is always the same one.
QDBusObjectPath trackId()
{
    return QDBusObjectPath(QStringLiteral("/org/kinelo/Kinelo/TvView/Film"));
}

} // namespace

MediaPlayerBus::MediaPlayerBus(TvPlayback& playback, QObject* parent) : QObject(parent), m_playback(playback)
{
    // The adaptors are children of this object, which deletes them. They are made before
    // registerObject, whose default options export the interfaces of an object's adaptors.
    new MediaPlayerRoot(this);
    new MediaPlayerControls(this);
    if (bus().isConnected() && !bus().registerObject(kObjectPath, this))
        qCWarning(lcDesktop) << "the media controls' object cannot be registered";
    // The length is known once the film plays.
    connect(&playback, &TvPlayback::stateChanged, this, [this] {
        // The name is claimed before the announcement, because announce() is silent while nothing
        // is offered: in the other order a film's first state would go unsent. When the film
        // closes and the name is given up, no "Stopped" follows.
        offerOrWithdraw();
        announce(kPlayerInterface,
                 {{QStringLiteral("PlaybackStatus"), playbackStatus()}, {QStringLiteral("Metadata"), metadata()}});
    });
    connect(&playback, &TvPlayback::filmChanged, this,
            [this] { announce(kPlayerInterface, {{QStringLiteral("Metadata"), metadata()}}); });
    // Covers a film that is already open at construction, for which stateChanged may not come
    // again soon.
    offerOrWithdraw();
}

MediaPlayerBus::~MediaPlayerBus()
{
    if (m_offered)
        bus().unregisterService(QString::fromLatin1(kServiceName));
    bus().unregisterObject(kObjectPath);
}

QString MediaPlayerBus::playbackStatus() const
{
    switch (m_playback.state()) {
    case TvPlayback::State::Playing:
        return QStringLiteral("Playing");
    case TvPlayback::State::Paused:
        return QStringLiteral("Paused");
    case TvPlayback::State::None:
        break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MediaPlayerBus::metadata() const
{
    if (m_playback.state() == TvPlayback::State::None)
        return {};
    QVariantMap data{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())},
                     {QStringLiteral("xesam:title"), m_playback.film().title}};
    if (!m_playback.film().poster.isEmpty())
        data.insert(QStringLiteral("mpris:artUrl"), m_playback.film().poster);
    // A duration of 0 or less counts as not known yet and leaves the entry out; 90.5 seconds
    // becomes 90500000.
    if (const player::Player* player = m_playback.player(); player && player->duration() > 0)
        data.insert(QStringLiteral("mpris:length"), qlonglong(player->duration() * kMicroseconds));
    return data;
}

qint64 MediaPlayerBus::positionMicroseconds() const
{
    const player::Player* player = m_playback.player();
    return player ? qint64(player->position() * kMicroseconds) : 0;
}

void MediaPlayerBus::offerOrWithdraw()
{
    const bool wanted = m_playback.state() != TvPlayback::State::None;
    // A change between playing and paused stops here, as the name is wanted in both states.
    if (wanted == m_offered || !bus().isConnected())
        return;
    const QString name = QString::fromLatin1(kServiceName);
    // m_offered records what was really reached: a failed registration leaves it false and a
    // failed release leaves it true, so the next state change tries again.
    m_offered = wanted ? bus().registerService(name) : !bus().unregisterService(name);
    qCDebug(lcDesktop) << (m_offered ? "media controls offered" : "media controls withdrawn");
}

// Properties change through org.freedesktop.DBus.Properties.PropertiesChanged, which the
// adaptors do not send themselves.
void MediaPlayerBus::announce(const QString& interface, const QVariantMap& changed)
{
    if (!m_offered)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The last argument lists properties that changed without their new value being sent; it is
    // empty because the values travel in the map.
    signal << interface << changed << QStringList();
    bus().send(signal);
}

QString MediaPlayerRoot::desktopEntry() const
{
    return QGuiApplication::desktopFileName();
}

double MediaPlayerControls::volume() const
{
    const player::Player* player = m_bus.playback().player();
    // The bus counts volume from 0.0 to 1.0 and the player in percent, so 80 reads as 0.8. Without
    // a player it reads as full.
    return player ? player->volume() / 100 : 1.0;
}

void MediaPlayerControls::setVolume(double volume)
{
    if (player::Player* player = m_bus.playback().player())
        player->setVolume(volume * 100);
}

void MediaPlayerControls::Play()
{
    if (player::Player* player = m_bus.playback().player())
        player->play();
}

void MediaPlayerControls::Pause()
{
    if (player::Player* player = m_bus.playback().player())
        player->pause();
}

void MediaPlayerControls::PlayPause()
{
    if (player::Player* player = m_bus.playback().player())
        player->playPause();
}

void MediaPlayerControls::Stop()
{
    // The service name is not touched here; it goes when stateChanged arrives with the state None.
    m_bus.playback().requestClose();
}

void MediaPlayerControls::Seek(qlonglong offset)
{
    if (player::Player* player = m_bus.playback().player()) {
        player->seekBy(double(offset) / kMicroseconds);
        emit Seeked(qlonglong((player->position() + double(offset) / kMicroseconds) * kMicroseconds));
    }
}

void MediaPlayerControls::SetPosition(const QDBusObjectPath& track, qlonglong position)
{
    // A position meant for another track is ignored; for this one, 90000000 seeks to 90 seconds.
    if (player::Player* player = m_bus.playback().player(); player && track == trackId())
        player->seek(double(position) / kMicroseconds);
}

} // namespace kinelo::desktop

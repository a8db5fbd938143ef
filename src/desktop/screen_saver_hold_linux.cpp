#include "screen_saver_hold.h"

#include "logging/logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <optional>

// The session bus's screen saver (org.freedesktop.ScreenSaver, which the desktops also let govern
// their power management's idle sleep). The service drops the inhibitions of a bus client that
// disconnects, so a crashed program holds nothing.
namespace kinelo::desktop {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

class BusScreenSaverHold final : public QObject, public ScreenSaverHold
{
public:
    ~BusScreenSaverHold() override
    {
        // A hold still on its way is waited for, or the service would keep it for as long as
        // the process lives. The release is sent and waited for briefly, since the program may
        // be ending.
        if (m_asked) {
            QDBusPendingReply<quint32> reply = *m_asked;
            reply.waitForFinished();
            if (reply.isValid())
                m_cookie = reply.value();
        }
        if (m_cookie)
            bus().call(unInhibit(*m_cookie), QDBus::Block, 1000);
    }

    void setHeld(bool held) override
    {
        if (held == m_wanted)
            return;
        m_wanted = held;
        if (!m_asked)
            follow();
    }

private:
    static QDBusConnection bus() { return QDBusConnection::sessionBus(); }

    static QDBusMessage unInhibit(quint32 cookie)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
        message << cookie;
        return message;
    }

    // Brings the service's state to what is wanted; one call at a time, so that a release asked
    // for while the hold is on its way releases the cookie it returns.
    void follow()
    {
        if (!bus().isConnected())
            return;
        if (!m_wanted && m_cookie) {
            bus().asyncCall(unInhibit(*std::exchange(m_cookie, std::nullopt)));
            qCDebug(lcDesktop) << "screen saver released";
            return;
        }
        if (!m_wanted || m_cookie)
            return;
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
        message << QStringLiteral("Kinelo") << QStringLiteral("A film is playing");
        m_asked = bus().asyncCall(message);
        auto* watcher = new QDBusPendingCallWatcher(*m_asked, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            m_asked.reset();
            const QDBusPendingReply<quint32> reply = *watcher;
            if (reply.isError()) {
                qCWarning(lcDesktop).noquote() << "the screen saver cannot be held off:" << reply.error().message();
                return;
            }
            m_cookie = reply.value();
            qCDebug(lcDesktop) << "screen saver held off";
            follow();
        });
    }

    bool m_wanted = false;
    std::optional<QDBusPendingCall> m_asked;
    std::optional<quint32> m_cookie;
};

} // namespace

std::unique_ptr<ScreenSaverHold> makeScreenSaverHold()
{
    return std::make_unique<BusScreenSaverHold>();
}

} // namespace kinelo::desktop

/*
 * Sends each message as an asynchronous call on the session bus, so notify does not wait for the
 * service's reply. The reply brings the notification's id, which is kept under the message's key
 * and sent back with the next message of that key. Without a session bus the message is dropped
 * silently; an error reply is logged and leaves the key's id as it was.
 */
#include "desktop_notifier.h"

#include "logging/logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QHash>
#include <QVariantMap>

// The desktop's notification service on the session bus (org.freedesktop.Notifications.Notify).
// The id it gives a notification is sent again as replaces_id, so that a key's new message takes
// the place of its last.
namespace kinelo::desktop {

namespace {

class BusNotifier final : public QObject, public DesktopNotifier
{
public:
    void notify(const QString& key, const QString& title, const QString& text) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        const QVariantMap hints{{QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName()}};
        // A key not yet in m_ids gives 0, which asks for a new notification. The argument types
        // form the call's signature, so the id must stay quint32 and the timeout int; -1 leaves
        // the duration to the service.
        message << QStringLiteral("Kinelo") << m_ids.value(key) << QStringLiteral("org.kinelo.Kinelo") << title
                << text << QStringList() << hints << -1;
        // As a child of the notifier the watcher is destroyed with it, and a late reply cannot
        // reach a notifier that is gone.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, key] {
            watcher->deleteLater();
            const QDBusPendingReply<quint32> reply = *watcher;
            if (reply.isError()) {
                qCWarning(lcDesktop).noquote() << "no desktop notification:" << reply.error().message();
                return;
            }
            m_ids.insert(key, reply.value());
        });
    }

private:
    QHash<QString, quint32> m_ids;
};

} // namespace

std::unique_ptr<DesktopNotifier> makeDesktopNotifier()
{
    return std::make_unique<BusNotifier>();
}

} // namespace kinelo::desktop

/*
 * Opens a file's folder, or the file itself, through the desktop. showInFolder first asks the file
 * manager over the session bus, and falls back to QDesktopServices when that request cannot be
 * sent.
 */
#include "file_reveal.h"

#include "logging/logging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

// The file managers of the desktops offer org.freedesktop.FileManager1.ShowItems, which opens the
// folder with the file selected; without one, the folder opens as any other address.
namespace kinelo::desktop {

namespace {

const QString kFileManager = QStringLiteral("org.freedesktop.FileManager1");

bool askFileManager(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface& services = *bus.interface();
    // A file manager that is not running still counts if the bus can start it, since a method call
    // to an activatable name launches the service.
    if (!services.isServiceRegistered(kFileManager).value() &&
        !services.activatableServiceNames().value().contains(kFileManager))
        return false;
    QDBusMessage message = QDBusMessage::createMethodCall(kFileManager, QStringLiteral("/org/freedesktop/FileManager1"),
                                                          kFileManager, QStringLiteral("ShowItems"));
    message << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // send() does not wait for a reply: true means the message was queued, so an error returned by
    // the file manager does not lead to the fallback.
    return bus.send(message);
}

} // namespace

bool showInFolder(const QString& path)
{
    if (askFileManager(path))
        return true;
    qCDebug(lcDesktop) << "no file manager on the session bus: opening the folder of" << path;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

bool openWithSystem(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace kinelo::desktop

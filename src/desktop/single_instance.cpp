/*
 * Carries a one-line request between two starts of the program over a local socket. Both derive
 * the same socket name from the user and the store folder. The running one listens, emits
 * showRequested on a "show" line and answers "shown"; the later one connects, writes its line and
 * waits for that answer, trying again until its time is up.
 */
#include "single_instance.h"

#include "logging/logging.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace kinelo::desktop {

namespace {

constexpr QByteArrayView kShowRequest = "show\n";
constexpr QByteArrayView kShownAnswer = "shown\n";
constexpr int kAskingMs = 5000;
constexpr int kStepMs = 2000;

QString userName()
{
    return QDir::home().dirName();
}

} // namespace

SingleInstance::SingleInstance(const QString& storeFolder, QObject* parent)
    : QObject(parent), m_name(socketName(storeFolder))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketName(const QString& storeFolder)
{
    // The canonical path gives one name to different spellings of the same folder. It is empty for
    // a folder that does not exist, so the store folder must be there before the name is made.
    const QByteArray folder = QDir(storeFolder).canonicalPath().toUtf8();
    // Sixteen hex digits are the first 8 bytes of the hash, so a long folder path does not
    // lengthen the socket's name.
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
    const QString name = QStringLiteral("kinelo-%1-%2").arg(userName(), tag);
#ifdef Q_OS_WIN
    // A named pipe; the server admits only this user.
    return name;
#else
    // The user's runtime folder is the user's alone, and a name there is a full path.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
#endif
}

bool SingleInstance::listen()
{
    // Only the lock's holder comes here, so whatever has the name is left from a crash.
    QLocalServer::removeServer(m_name);
    m_server = std::make_unique<QLocalServer>();
    // The access option takes effect only when it is set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qCWarning(lcDesktop).noquote() << "a later start cannot reach this one:" << m_server->errorString();
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::answer);
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // The line may arrive in pieces; without its newline, the next readyRead is awaited.
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kShowRequest) {
                qCDebug(lcDesktop) << "another start asked for the window";
                // Emitted before the answer is written, so slots connected directly have already
                // run when the other start reads it.
                emit showRequested();
                socket->write(kShownAnswer.data(), kShownAnswer.size());
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::askRunningToShow() const
{
    // The deadline is checked only between attempts, so one begun just before 5 seconds still runs
    // to its end, with up to 2 seconds for connecting and 2 for a wait for data.
    const QDeadlineTimer deadline(kAskingMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(kStepMs)) {
            socket.write(kShowRequest.data(), kShowRequest.size());
            while (!socket.canReadLine() && socket.waitForReadyRead(kStepMs)) {
            }
            if (socket.canReadLine() && socket.readLine() == kShownAnswer)
                return true;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace kinelo::desktop

#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace kinelo::desktop {

// One running program per store: the store's lock tells whether one runs, and the program that
// holds it listens on a local socket, where a later start asks it to bring its window to the
// front instead of starting a second one.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // storeFolder: the folder whose lock the running program holds.
    explicit SingleInstance(const QString& storeFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // For the program that holds the store's lock: a socket left by a run that crashed is
    // removed, then requests are taken. False (with a warning) when it cannot listen; the
    // program runs on, and a later start fails as it would without it.
    bool listen();

    // For a start that found the lock held: asks the program that holds it to come to the front,
    // trying for a few seconds while that program may still be starting. True when it answered.
    bool askRunningToShow() const;

    // The socket's name: the user's and the store folder's, so that other users and other stores
    // (tests, each with a folder of its own) have sockets of their own.
    static QString socketName(const QString& storeFolder);

signals:
    // Another start asked for the window.
    void showRequested();

private:
    void answer();

    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace kinelo::desktop

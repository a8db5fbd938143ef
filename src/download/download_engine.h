#pragma once

#include "download_task.h"
#include "store/user_stores.h"

#include <QObject>
#include <QSet>
#include <optional>

namespace kinelo {

// The downloads of the box "downloads" and the transfers that run on them. It lives as long as
// the program (or the tool) that made it, so transfers go on while routes and their controllers
// come and go; views read the records from it and ask it to start, stop and delete. It shows
// nothing itself: transferEnded() tells how each transfer ended.
class DownloadEngine : public QObject
{
    Q_OBJECT

public:
    explicit DownloadEngine(store::DownloadStore store, QObject* parent = nullptr);

    // The records in box order, oldest first, as the box holds them: a running record carries
    // its transfer.
    const QList<DownloadRecord>& downloads() const { return m_downloads; }
    std::optional<DownloadRecord> find(const QString& url) const;

    // Stores the record under a file name in its folder that no other download or file uses, then
    // starts its transfer. The store's error when the record could not be added; nothing is
    // added or started then.
    store::WriteStatus addAndStart(DownloadRecord record);
    // Starts a transfer of a record that has none running.
    void resume(const DownloadRecord& record);
    void pause(const DownloadRecord& record);
    // Stops the record's transfer, then deletes its file and, once the file is gone, the record.
    // A file that something still holds open is tried again for a moment (a player lets go of
    // it on its own threads); one that cannot be deleted keeps its record (removalFailed).
    void remove(const DownloadRecord& record);

signals:
    void downloadsChanged();
    // The end of every transfer, with the url of its record; reason as DownloadTask::finished.
    void transferEnded(const QString& url, kinelo::DownloadTask::Outcome outcome,
                       const QString& reason);
    // The file of the record of url could not be deleted; the record stays.
    void removalFailed(const QString& url);
    // The file of the record of url is gone, but the record could not be deleted from the store.
    void removalNotSaved(const QString& url);

private:
    void setDownloads(const QList<DownloadRecord>& downloads);
    bool isPathTaken(const QString& path) const;
    void startTransfer(const DownloadRecord& record);
    void deleteFileThenRecord(const QString& url, const QString& path, int attemptsLeft);
    void deleteRecord(const QString& url);

    store::DownloadStore m_store;
    QList<DownloadRecord> m_downloads;
    QSet<QString> m_removing;  // urls whose file is being deleted
};

} // namespace kinelo

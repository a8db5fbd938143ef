#pragma once

#include "download_task.h"
#include "store/user_stores.h"

#include <QObject>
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
    // Stops the record's transfer, then deletes the record and its file. The store's error when
    // the record could not be deleted; the record and its file stay then.
    store::WriteStatus remove(const DownloadRecord& record);

signals:
    void downloadsChanged();
    // The end of every transfer, with the url of its record; reason as DownloadTask::finished.
    void transferEnded(const QString& url, kinelo::DownloadTask::Outcome outcome,
                       const QString& reason);

private:
    void setDownloads(const QList<DownloadRecord>& downloads);
    bool isPathTaken(const QString& path) const;
    void startTransfer(const DownloadRecord& record);

    store::DownloadStore m_store;
    QList<DownloadRecord> m_downloads;
};

} // namespace kinelo

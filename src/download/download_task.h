#pragma once

#include "store/user_stores.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QNetworkReply;

namespace kinelo {

class DownloadTask;

// The cancel handle of a running transfer, shared by every copy of its record.
class DownloadTransfer
{
public:
    explicit DownloadTransfer(DownloadTask* task) : m_task(task) {}
    // Stops the transfer as a cancellation; nothing happens once it has ended.
    void cancel();
    bool isRunning() const { return !m_task.isNull(); }
    void detach() { m_task = nullptr; }

private:
    QPointer<DownloadTask> m_task;
};

// One run of a transfer: asks the file server for the bytes after those already on disk, appends
// them to the record's file and stores the record after every chunk. It shows nothing itself:
// finished() tells how it ended and why. The task deletes itself once it has ended.
class DownloadTask : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Complete,
        Stopped,    // the file server failed or refused the range
        Cancelled,  // pause or remove
        NotStored,  // the record could not be stored; ends as a cancellation
        Ended,      // the file could not be written, or the answer made no sense
    };
    Q_ENUM(Outcome)

    // Bytes handed to the file and the box at once when that much has arrived. The reply may hold
    // up to kReadBufferBytes, so that the socket keeps moving while the file, the box and the
    // window have their turn (bench/download_bench: 4 MiB was clearly better than 1 MiB).
    static constexpr qint64 kChunkBytes = 256 * 1024;
    static constexpr qint64 kReadBufferBytes = 64 * kChunkBytes;
    // A smaller piece is written once no chunk has filled for this long (slow links).
    static constexpr int kFlushDelayMs = 50;
    // What arrived is copied to the file through one buffer that the task keeps: a new array for
    // every chunk costs the UI thread an allocation and fresh pages each time.
    static constexpr qint64 kCopyBufferBytes = 1024 * 1024;

    DownloadTask(DownloadRecord record, store::DownloadStore store, QObject* parent = nullptr);

    // Starts the transfer and returns; finished() reports its end.
    void run();
    // The cancellation of pause, remove and a failed progress write.
    void cancel();

signals:
    // reason: what went wrong, for developers; empty for a completion or a cancellation.
    void finished(kinelo::DownloadTask::Outcome outcome, const QString& reason);

private:
    void onReadyRead();
    void flushAvailable();
    void onFinished();
    // Checks the answer's status and range and opens the file; false when the run has ended.
    bool beginBody();
    // Appends everything the reply holds to the file, then stores the record once.
    void writeAvailable();
    void writeProgress();
    void complete();
    // Ends the run: the file keeps what it has, the record what was stored last.
    void end(Outcome outcome, const QString& reason = {});

    DownloadRecord m_record;
    store::DownloadStore m_store;
    std::shared_ptr<DownloadTransfer> m_transfer;
    QNetworkAccessManager m_client;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QByteArray m_copyBuffer;
    QTimer m_flushTimer;
    qint64 m_have = 0;       // bytes on disk when the body started
    qint64 m_remaining = -1; // the answer's content-length; -1 when it has none
    qint64 m_received = 0;
    bool m_bodyStarted = false;
    bool m_ended = false;
};

} // namespace kinelo

/*
 * Continues a partly written file over HTTP and stores the record's progress along the way. run()
 * stores the record and sends the request; the first data opens the file through beginBody(), and
 * later data is written in chunks or, when little arrives, by the flush timer. onFinished() writes
 * the rest and checks the length. Every ending passes through end(), which acts only once. Writing
 * and storing can both end the run, so code that continues after them must check m_ended or rely
 * on end() ignoring a second call.
 */
#include "download_task.h"

#include "logging/logging.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>
#include <algorithm>

namespace kinelo {

namespace {

bool isWebAddress(const QUrl& url)
{
    // An address without a scheme parses as a relative URL, which is valid to QUrl, so scheme and
    // host are checked as well.
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// The first byte of a "bytes A-B/T" answer; -1 when the header has another form.
qint64 rangeStart(const QByteArray& contentRange)
{
    static const QRegularExpression form(QStringLiteral("^bytes (\\d+)-\\d+/(\\d+|\\*)$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(contentRange.trimmed()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

void logEnd(DownloadTask::Outcome outcome, const QString& reason)
{
    switch (outcome) {
    case DownloadTask::Outcome::Complete:
        qCDebug(lcDownload).noquote() << "✅ دانلود کامل شد";
        break;
    // Both log as a cancellation; for NotStored, writeProgress() has already logged the reason as
    // a warning.
    case DownloadTask::Outcome::Cancelled:
    case DownloadTask::Outcome::NotStored:
        qCDebug(lcDownload).noquote() << "❌ دانلود کنسل شد توسط کاربر";
        break;
    case DownloadTask::Outcome::Stopped:
        qCWarning(lcDownload).noquote() << "❌ خطا در دانلود: " + reason;
        break;
    case DownloadTask::Outcome::Ended:
        qCWarning(lcDownload).noquote() << reason;
        break;
    }
}

} // namespace

void DownloadTransfer::cancel()
{
    // The pointer is null after detach() and also when the task was destroyed without ending.
    if (m_task)
        m_task->cancel();
}

DownloadTask::DownloadTask(DownloadRecord record, store::DownloadStore store, QObject* parent)
    : QObject(parent), m_record(std::move(record)), m_store(std::move(store))
{
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushDelayMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &DownloadTask::flushAvailable);
}

void DownloadTask::run()
{
    // Each run gets its own handle. Storing the record with it is what lets
    // DownloadEngine::pause() reach this task.
    m_transfer = std::make_shared<DownloadTransfer>(this);
    m_record.running.transfer = m_transfer;
    // Stored at once, so that the transfer can be stopped before its first chunk arrives.
    writeProgress();
    if (m_ended)
        return;
    const QUrl url(m_record.url);
    if (!isWebAddress(url)) {
        end(Outcome::Stopped, QStringLiteral("not an http or https address: %1").arg(m_record.url));
        return;
    }
    const QFileInfo file(m_record.path);
    // The size on disk decides where to continue, not the stored progress: 300 bytes ask for
    // "bytes=300-", a missing file for "bytes=0-".
    m_have = file.exists() ? file.size() : 0;
    QNetworkRequest request(url);
    request.setRawHeader("range", "bytes=" + QByteArray::number(m_have) + '-');
    // Byte counts and ranges must be those of the file itself, never of a compressed form.
    request.setRawHeader("accept-encoding", "identity");
    m_reply = m_client.get(request);
    // Limits what the reply holds in memory to 16 MiB; when it is full, Qt reads no more from the
    // socket until the file has caught up.
    m_reply->setReadBufferSize(kReadBufferBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTask::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTask::onFinished);
}

void DownloadTask::cancel()
{
    end(Outcome::Cancelled);
}

void DownloadTask::onReadyRead()
{
    if (!m_bodyStarted && !beginBody())
        return;
    // A timer that is already running is left alone, so small pieces wait about 50 ms at most and
    // are not put off by each new arrival.
    if (m_reply->bytesAvailable() >= kChunkBytes)
        flushAvailable();
    else if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void DownloadTask::flushAvailable()
{
    m_flushTimer.stop();
    if (!m_ended && m_reply && m_reply->bytesAvailable() > 0)
        writeAvailable();
}

void DownloadTask::onFinished()
{
    if (m_ended)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        // Bytes that arrived before the failure are the file's own: keep them.
        if (m_bodyStarted && m_reply->bytesAvailable() > 0)
            writeAvailable();
        end(Outcome::Stopped, m_reply->errorString());
        return;
    }
    // A reply with an empty body can finish without readyRead; its status must still be checked
    // and its file created.
    if (!m_bodyStarted && !beginBody())
        return;
    // The last piece is usually smaller than a chunk and may still be waiting for the flush timer.
    if (m_reply->bytesAvailable() > 0)
        writeAvailable();
    if (m_ended)
        return;
    // A connection cut in the middle of the body can end a reply without an error.
    if (m_remaining >= 0 && m_received != m_remaining) {
        end(Outcome::Stopped,
            QStringLiteral("the connection closed after %1 of %2 bytes").arg(m_received).arg(m_remaining));
        return;
    }
    complete();
}

bool DownloadTask::beginBody()
{
    m_bodyStarted = true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The body of an error answer arrives as data too. Ending before the file is opened keeps it
    // out of the file.
    if (status < 200 || status > 299) {
        end(Outcome::Stopped, QStringLiteral("status %1").arg(status));
        return false;
    }
    // Unbuffered, so that a full disk shows in the result of write() and not later on closing.
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    // Appending bytes from another position would corrupt the file: with 500 bytes on disk, an
    // answer that starts at byte 0 is refused.
    if (status == 206 && rangeStart(m_reply->rawHeader("content-range")) != m_have) {
        end(Outcome::Stopped, QStringLiteral("the answer's range \"%1\" does not start at byte %2")
                                  .arg(QString::fromLatin1(m_reply->rawHeader("content-range")))
                                  .arg(m_have));
        return false;
    }
    if (status != 206 && m_have > 0) {
        // The server sent the whole file instead of the rest: write it from its start.
        qCDebug(lcDownload).noquote() << "range ignored by the server, writing from the start:" << m_record.path;
        // Size and progress must now count the new body alone.
        m_have = 0;
        mode = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered;
    }
    if (m_reply->hasRawHeader("content-length")) {
        bool number = false;
        m_remaining = m_reply->rawHeader("content-length").trimmed().toLongLong(&number);
        if (!number || m_remaining < 0) {
            end(Outcome::Ended, QStringLiteral("content-length is not a number: %1")
                                    .arg(QString::fromLatin1(m_reply->rawHeader("content-length"))));
            return false;
        }
    }
    m_file.setFileName(m_record.path);
    if (!m_file.open(mode)) {
        end(Outcome::Ended, QStringLiteral("cannot open %1: %2").arg(m_record.path, m_file.errorString()));
        return false;
    }
    // The content-length covers only this answer's body: 300 bytes on disk and 700 to come give
    // 1000. Without one, the size stays at m_have until complete() sets it.
    m_record.size = m_have + std::max<qint64>(m_remaining, 0);
    // A complete file that has gone or shrunk is being written again: not complete until it ends.
    m_record.done = false;
    return true;
}

void DownloadTask::writeAvailable()
{
    if (m_copyBuffer.isEmpty())
        m_copyBuffer.resize(kCopyBufferBytes);
    qint64 read = 0;
    // Empties the reply in pieces of up to 1 MiB, so even a large backlog costs a single store of
    // the record.
    while ((read = m_reply->read(m_copyBuffer.data(), m_copyBuffer.size())) > 0) {
        if (m_file.write(m_copyBuffer.constData(), read) != read) {
            end(Outcome::Ended, QStringLiteral("cannot write %1: %2").arg(m_record.path, m_file.errorString()));
            return;
        }
        m_received += read;
    }
    // Without a content-length the share of the file is unknown until the body ends.
    if (m_remaining >= 0 && m_record.size > 0)
        m_record.progress = std::min(1.0, double(m_have + m_received) / double(m_record.size));
    // Stored after the write, so the stored progress does not run ahead of the file.
    writeProgress();
}

void DownloadTask::writeProgress()
{
    // Looked up each time because the record may have been removed meanwhile; the run then ends as
    // NotStored instead of bringing it back.
    const auto key = m_store.keyOf(m_record.url);
    const store::WriteStatus status = key ? m_store.put(*key, m_record) : store::WriteStatus{QStringLiteral("no record")};
    if (status.ok())
        return;
    qCWarning(lcDownload).noquote() << "progress not stored:" << status.error;
    end(Outcome::NotStored, status.error);
}

void DownloadTask::complete()
{
    m_file.close();
    // Only the end of the body reveals the total when the server named no length.
    if (m_remaining < 0) {
        m_record.size = m_have + m_received;
        m_record.progress = 1.0;
    }
    m_record.done = true;
    writeProgress();
    // A failed store has already ended the run as NotStored, and it must not be reported as
    // complete too.
    if (!m_ended)
        end(Outcome::Complete);
}

void DownloadTask::end(Outcome outcome, const QString& reason)
{
    if (m_ended)
        return;
    // Set first, so that anything called from here that leads back to end() returns at once.
    m_ended = true;
    m_flushTimer.stop();
    if (m_reply) {
        // abort() emits finished() before it returns, which would otherwise call onFinished() in
        // the middle of this.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    m_file.close();
    // Detached before the signal, so that a listener sees the transfer as not running and can
    // resume the record. The handle exists only after run() has begun, so the task cannot be
    // cancelled earlier.
    m_transfer->detach();
    logEnd(outcome, reason);
    emit finished(outcome, reason);
    // Deferred, because callers up the stack still read m_ended after end() returns.
    deleteLater();
}

} // namespace kinelo

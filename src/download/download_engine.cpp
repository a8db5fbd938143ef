#include "download_engine.h"

#include "download_name.h"
#include "logging/logging.h"
#include "path_comparison.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace kinelo {

namespace {
// How long a file that is held open is tried again before its removal fails: a player that was
// just stopped closes it within a few tenths of a second.
constexpr int kRemoveAttempts = 10;
constexpr int kRemoveRetryMs = 200;
} // namespace

DownloadEngine::DownloadEngine(store::DownloadStore store, QObject* parent)
    : QObject(parent), m_store(std::move(store)), m_downloads(m_store.all())
{
    m_store.watch(this, [this](const QList<DownloadRecord>& all) { setDownloads(all); });
}

void DownloadEngine::setDownloads(const QList<DownloadRecord>& downloads)
{
    m_downloads = downloads;
    emit downloadsChanged();
}

std::optional<DownloadRecord> DownloadEngine::find(const QString& url) const
{
    const auto found =
        std::find_if(m_downloads.cbegin(), m_downloads.cend(),
                     [&](const DownloadRecord& record) { return record.url == url; });
    return found == m_downloads.cend() ? std::nullopt : std::optional(*found);
}

// Another record's file may not exist yet; its path is compared as the file system would.
bool DownloadEngine::isPathTaken(const QString& path) const
{
    return QFileInfo::exists(path) ||
           std::any_of(m_downloads.cbegin(), m_downloads.cend(),
                       [&](const DownloadRecord& other) { return download::isSameFile(other.path, path); });
}

store::WriteStatus DownloadEngine::addAndStart(DownloadRecord record)
{
    const QFileInfo target(record.path);
    record.path =
        download::freeDownloadPath(target.path(), target.fileName(),
                                   [this](const QString& path) { return isPathTaken(path); });
    // A record that cannot be stored is not added: no transfer writes a file that no entry lists.
    const store::AddResult added = m_store.add(record);
    if (!added.key)
        return added.status;
    startTransfer(record);
    return {};
}

void DownloadEngine::resume(const DownloadRecord& record)
{
    // Two tasks on one record would append to the same file at once.
    if (record.running.transfer && record.running.transfer->isRunning()) {
        qCDebug(lcDownload).noquote() << "already transferring:" << record.path;
        return;
    }
    startTransfer(record);
}

void DownloadEngine::pause(const DownloadRecord& record)
{
    if (record.running.transfer)
        record.running.transfer->cancel();
}

void DownloadEngine::remove(const DownloadRecord& record)
{
    // An open file cannot be deleted everywhere: the transfer lets go of it first.
    pause(record);
    if (m_removing.contains(record.url))
        return;
    m_removing.insert(record.url);
    deleteFileThenRecord(record.url, record.path, kRemoveAttempts);
}

void DownloadEngine::deleteFileThenRecord(const QString& url, const QString& path, int attemptsLeft)
{
    QFile file(path);
    if (!file.exists() || file.remove()) {
        m_removing.remove(url);
        deleteRecord(url);
        return;
    }
    if (attemptsLeft > 1) {
        QTimer::singleShot(kRemoveRetryMs, this,
                           [this, url, path, attemptsLeft] { deleteFileThenRecord(url, path, attemptsLeft - 1); });
        return;
    }
    m_removing.remove(url);
    qCWarning(lcDownload).noquote() << "cannot delete" << path << ":" << file.errorString() << "; the download stays";
    emit removalFailed(url);
}

void DownloadEngine::deleteRecord(const QString& url)
{
    if (const auto key = m_store.keyOf(url)) {
        if (const store::WriteStatus status = m_store.remove(*key); !status.ok()) {
            qCWarning(lcDownload).noquote() << "record not deleted:" << status.error;
            emit removalNotSaved(url);
        }
    }
}

void DownloadEngine::startTransfer(const DownloadRecord& record)
{
    auto* task = new DownloadTask(record, m_store, this);
    // Connected before run(), which can already end the task, for example on a bad address. The
    // url is captured by value because the record is only a reference and may be gone by then.
    connect(task, &DownloadTask::finished, this,
            [this, url = record.url](DownloadTask::Outcome outcome, const QString& reason) {
                emit transferEnded(url, outcome, reason);
            });
    task->run();
}

} // namespace kinelo

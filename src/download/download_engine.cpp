#include "download_engine.h"

#include "download_name.h"
#include "logging/logging.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kinelo {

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

bool DownloadEngine::isPathTaken(const QString& path) const
{
    return QFileInfo::exists(path) ||
           std::any_of(m_downloads.cbegin(), m_downloads.cend(),
                       [&](const DownloadRecord& other) { return other.path == path; });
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

store::WriteStatus DownloadEngine::remove(const DownloadRecord& record)
{
    // An open file cannot be deleted everywhere: the transfer lets go of it first.
    pause(record);
    if (const auto key = m_store.keyOf(record.url)) {
        // A record that stays in the list keeps its file.
        if (const store::WriteStatus status = m_store.remove(*key); !status.ok())
            return status;
    }
    if (QFileInfo::exists(record.path) && !QFile::remove(record.path))
        qCWarning(lcDownload).noquote() << "cannot delete" << record.path;
    return {};
}

void DownloadEngine::startTransfer(const DownloadRecord& record)
{
    auto* task = new DownloadTask(record, m_store, this);
    connect(task, &DownloadTask::finished, this,
            [this, url = record.url](DownloadTask::Outcome outcome, const QString& reason) {
                emit transferEnded(url, outcome, reason);
            });
    task->run();
}

} // namespace kinelo

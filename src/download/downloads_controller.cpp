#include "downloads_controller.h"

#include <algorithm>

namespace kinelo {

DownloadsController::DownloadsController(store::DownloadStore downloads, QObject* parent)
    : Controller(parent), m_store(std::move(downloads))
{
}

void DownloadsController::onStart()
{
    setDownloads(m_store.all());
    m_store.watch(this, [this](const QList<DownloadRecord>& all) { setDownloads(all); });
}

int DownloadsController::unfinishedCount() const
{
    return int(std::count_if(m_downloads.cbegin(), m_downloads.cend(),
                             [](const DownloadRecord& record) { return !record.done; }));
}

void DownloadsController::setDownloads(const QList<DownloadRecord>& downloads)
{
    m_downloads = downloads;
    emit downloadsChanged();
}

} // namespace kinelo

#pragma once

#include "app/controller.h"
#include "store/user_stores.h"

namespace kinelo {

// The downloads of the box "downloads" and their transfers.
class DownloadsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(int unfinishedCount READ unfinishedCount NOTIFY downloadsChanged)

public:
    explicit DownloadsController(store::DownloadStore downloads, QObject* parent = nullptr);

    void onStart() override;

    const QList<DownloadRecord>& downloads() const { return m_downloads; }
    // Records whose file is not whole yet.
    int unfinishedCount() const;

signals:
    void downloadsChanged();

private:
    void setDownloads(const QList<DownloadRecord>& downloads);

    store::DownloadStore m_store;
    QList<DownloadRecord> m_downloads;
};

} // namespace kinelo

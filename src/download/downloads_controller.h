#pragma once

#include "app/controller.h"
#include "download_list_model.h"
#include "download_task.h"
#include "store/user_stores.h"

#include <QVariantMap>
#include <optional>

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The downloads of the box "downloads" and their transfers: adding a file of a film, starting,
// stopping and deleting transfers, and playing a finished film with its downloaded subtitles.
class DownloadsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(int unfinishedCount READ unfinishedCount NOTIFY downloadsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY downloadsChanged)
    Q_PROPERTY(kinelo::DownloadListModel* entries READ entries CONSTANT)
    // The link options sheet: open while a file waits for the user's choice, with its address.
    Q_PROPERTY(bool offerOpen READ offerOpen NOTIFY offerChanged)
    Q_PROPERTY(QString offeredUrl READ offeredUrl NOTIFY offerChanged)

public:
    DownloadsController(app::AppShell& shell, store::DownloadStore downloads, QObject* parent = nullptr);

    void onStart() override;

    // The records in box order, oldest first.
    const QList<DownloadRecord>& downloads() const { return m_downloads; }
    // Records whose file is not whole yet.
    int unfinishedCount() const;
    bool isEmpty() const { return m_downloads.isEmpty(); }
    DownloadListModel* entries() { return &m_entries; }
    bool offerOpen() const { return m_offer.has_value(); }
    QString offeredUrl() const { return m_offer ? m_offer->url : QString(); }

    // Offers the part's video or subtitle file in the link options sheet, unless the file cannot
    // be saved under its name or the same file of the same part is in the list already.
    void requestDownload(const Movie& film, const QString& title, bool isVideo, const SeasonPart& part);
    // Stores the record under a file name no other download or file uses, then starts it.
    void addAndStart(DownloadRecord record);
    // Starts a transfer of a record that has none running.
    void resume(const DownloadRecord& record);
    void pause(const DownloadRecord& record);
    // Stops the record's transfer, then deletes its file and the record.
    void remove(const DownloadRecord& record);

    // A download button of the details page's links area for a part ({id, title, file, ...}) of
    // the film on show; a series video is titled "<season>-<part>".
    Q_INVOKABLE void requestPartDownload(const QVariantMap& part, const QString& seasonTitle, bool isVideo);
    Q_INVOKABLE void copyOfferedLink();
    Q_INVOKABLE void downloadOffered();
    Q_INVOKABLE void dismissOffer();

    // The gestures of the downloads page's entry at row.
    Q_INVOKABLE void resumeAt(int row);
    Q_INVOKABLE void pauseAt(int row);
    Q_INVOKABLE void removeAt(int row);
    // Plays a finished film file in the television view with the part's downloaded subtitles.
    Q_INVOKABLE void playAt(int row);

    static QString downloadsFolder();

signals:
    void downloadsChanged();
    void offerChanged();
    // Every transfer's end, with the url of its record.
    void transferEnded(const QString& url, kinelo::DownloadTask::Outcome outcome);

private:
    void setDownloads(const QList<DownloadRecord>& downloads);
    bool isDuplicate(const DownloadRecord& record) const;
    bool isPathTaken(const QString& path) const;
    void startTransfer(const DownloadRecord& record);
    void setOffer(std::optional<DownloadRecord> offer);
    std::optional<DownloadRecord> recordAt(int row) const;
    QStringList downloadedSubtitles(const DownloadRecord& film) const;

    app::AppShell& m_shell;
    store::DownloadStore m_store;
    QList<DownloadRecord> m_downloads;
    DownloadListModel m_entries;
    std::optional<DownloadRecord> m_offer;
};

} // namespace kinelo

#pragma once

#include "app/controller.h"
#include "download/download_engine.h"
#include "download_list_model.h"

#include <optional>

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The downloads page's and the links area's view of the download engine: offering a file of a
// film, the list of downloads, the gestures that start, stop and delete transfers, and asking for
// a finished film to be played with its downloaded subtitles. The transfers belong to the engine, so this
// controller can go with its route while they run, and a new one shows them again.
class DownloadsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(int unfinishedCount READ unfinishedCount NOTIFY summaryChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY summaryChanged)
    Q_PROPERTY(kinelo::DownloadListModel* entries READ entries CONSTANT)
    // The link options sheet: open while a file waits for the user's choice, with its address.
    Q_PROPERTY(bool offerOpen READ offerOpen NOTIFY offerChanged)
    Q_PROPERTY(QString offeredUrl READ offeredUrl NOTIFY offerChanged)

public:
    DownloadsController(app::AppShell& shell, DownloadEngine& engine, QObject* parent = nullptr);

    void onStart() override;

    // The records in box order, oldest first.
    const QList<DownloadRecord>& downloads() const { return m_engine.downloads(); }
    // Records whose file is not whole yet.
    int unfinishedCount() const;
    bool isEmpty() const { return downloads().isEmpty(); }
    DownloadListModel* entries() { return &m_entries; }
    bool offerOpen() const { return m_offer.has_value(); }
    QString offeredUrl() const { return m_offer ? m_offer->url : QString(); }

    // Offers the part's video or subtitle file in the link options sheet, unless the file cannot
    // be saved under its name, the Downloads folder cannot be made, or the same file of the same
    // part is in the list already.
    void requestDownload(const Movie& film, const QString& title, bool isVideo, const SeasonPart& part);

    Q_INVOKABLE void copyOfferedLink();
    Q_INVOKABLE void downloadOffered();
    Q_INVOKABLE void dismissOffer();

    // The gestures of the downloads page's entry at row.
    Q_INVOKABLE void resumeAt(int row);
    Q_INVOKABLE void pauseAt(int row);
    Q_INVOKABLE void removeAt(int row);
    // Asks for a finished film file to be played in the television view with the texts of the
    // part's downloaded subtitles (playRequested).
    Q_INVOKABLE void playAt(int row);
    // A finished download's file opened with the desktop's program for its kind, or its folder
    // shown with the file selected. A file that is gone says so in the message bar, and the
    // entry offers neither again.
    Q_INVOKABLE void openFileAt(int row);
    Q_INVOKABLE void showInFolderAt(int row);

    // The user's Downloads folder, made when missing; none when the platform gives none or it
    // cannot be made.
    static std::optional<QString> downloadsFolder();

signals:
    // unfinishedCount or isEmpty changed; the records themselves change with every stored chunk.
    void summaryChanged();
    void offerChanged();
    void playRequested(const kinelo::Movie& film, const QString& path, const QStringList& subtitleTexts);
    // A file is about to be deleted: whatever plays it is to stop and let go of it.
    void fileReleaseRequested(const QString& path);

private:
    void refreshDownloads();
    bool isDuplicate(const DownloadRecord& record) const;
    void setOffer(std::optional<DownloadRecord> offer);
    std::optional<DownloadRecord> recordAt(int row) const;
    QStringList downloadedSubtitles(const DownloadRecord& film) const;
    // The path of the finished file of row, or none (with the message bar's word) when it is gone.
    std::optional<QString> foundFileAt(int row);
    void openWith(const std::optional<QString>& path, bool (*open)(const QString&));

    struct Summary
    {
        int unfinished = 0;
        bool empty = true;
        bool operator==(const Summary&) const = default;
    };

    app::AppShell& m_shell;
    DownloadEngine& m_engine;
    DownloadListModel m_entries;
    Summary m_summary;
    std::optional<DownloadRecord> m_offer;
};

} // namespace kinelo

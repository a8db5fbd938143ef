/*
 * Turns the engine's records into a list and a small summary for the pages, and the user's
 * gestures into calls on the engine. A download takes two steps: requestDownload() checks the file
 * and holds a complete record as the offer, and the sheet then copies its link, hands it to the
 * engine or drops it. Nothing reaches the engine before that choice. Row gestures look the record
 * up in the engine's current list, which the model follows through downloadsChanged.
 */
#include "downloads_controller.h"

#include "app/app_shell.h"
#include "desktop/file_reveal.h"
#include "download/download_messages.h"
#include "download/download_name.h"
#include "logging/logging.h"
#include "player/subtitles.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>

namespace kinelo {

namespace {

std::optional<QString> readUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Stateless makes a sequence cut off at the end of the data count as an error; otherwise the
    // decoder would keep it, waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy result, and converting it to QString does the work. With auto here,
    // hasError() would be asked before anything was decoded.
    QString text = utf8.decode(file.readAll());
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

DownloadsController::DownloadsController(app::AppShell& shell, DownloadEngine& engine, QObject* parent)
    : Controller(parent), m_shell(shell), m_engine(engine)
{
}

void DownloadsController::onStart()
{
    // The engine may already hold records and running transfers, so the list is filled now instead
    // of at the next change.
    refreshDownloads();
    connect(&m_engine, &DownloadEngine::downloadsChanged, this, &DownloadsController::refreshDownloads);
}

std::optional<QString> DownloadsController::downloadsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return std::nullopt;
    return folder;
}

int DownloadsController::unfinishedCount() const
{
    const QList<DownloadRecord>& records = downloads();
    return int(std::count_if(records.cbegin(), records.cend(),
                             [](const DownloadRecord& record) { return !record.done; }));
}

void DownloadsController::refreshDownloads()
{
    m_entries.replace(downloads());
    // The signal can come with every stored chunk, but the summary seldom differs. With two
    // records, one unfinished, it stays {1, false} while progress grows and becomes {0, false}
    // when that one is done. An empty list at the start equals the default summary and emits
    // nothing.
    const Summary summary{unfinishedCount(), isEmpty()};
    if (summary == m_summary)
        return;
    m_summary = summary;
    emit summaryChanged();
}

void DownloadsController::requestDownload(const Movie& film, const QString& title, bool isVideo, const SeasonPart& part)
{
    // A part may lack either file; then there is nothing to offer and no message is shown.
    const std::optional<QString> relative = isVideo ? part.file : part.subtitle;
    if (!relative)
        return;
    const std::optional<QString> name = download::downloadFileName(*relative);
    if (!name) {
        qCWarning(lcDownload).noquote() << "no usable file name in" << *relative;
        m_shell.showMessageBar(download::messages::kNameRefused.title, download::messages::kNameRefused.text);
        return;
    }
    const std::optional<QString> folder = downloadsFolder();
    if (!folder) {
        qCWarning(lcDownload).noquote() << "no Downloads folder:"
                                        << QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        m_shell.showMessageBar(download::messages::kNoDownloadsFolder.title,
                               download::messages::kNoDownloadsFolder.text);
        return;
    }
    // The values are positional and must keep the order DownloadRecord expects. For server address
    // S and file a/b.mkv the link becomes S/a/b.mkv?dl, while the local path joins the Downloads
    // folder with the name worked out above.
    DownloadRecord record{film,  film.server_address + QLatin1Char('/') + *relative + QStringLiteral("?dl"),
                          0,     *folder + QLatin1Char('/') + *name,
                          false, 0.0,
                          isVideo, false,
                          part.id, title,
                          {}};
    if (isDuplicate(record)) {
        m_shell.showMessageBar(download::messages::kAlreadyListed.title, download::messages::kAlreadyListed.text);
        return;
    }
    setOffer(std::move(record));
}

bool DownloadsController::isDuplicate(const DownloadRecord& record) const
{
    const QList<DownloadRecord>& records = downloads();
    return std::any_of(records.cbegin(), records.cend(), [&](const DownloadRecord& other) {
        // Film, part and kind together identify a file, so the video and the subtitle of one part
        // can both be listed. The link and the path are not compared.
        return other.isVideo == record.isVideo && other.partId == record.partId && other.film.id == record.film.id;
    });
}

void DownloadsController::setOffer(std::optional<DownloadRecord> offer)
{
    m_offer = std::move(offer);
    emit offerChanged();
}

void DownloadsController::copyOfferedLink()
{
    if (!m_offer)
        return;
    // The link is read before the offer is cleared, since it lives in m_offer.
    QGuiApplication::clipboard()->setText(m_offer->url);
    setOffer(std::nullopt);
    m_shell.showMessageBar(QStringLiteral("لینک کپی شد"), QStringLiteral("لینک دانلود در کلیپبورد شما کپی شد"));
}

void DownloadsController::downloadOffered()
{
    if (!m_offer)
        return;
    // Copied because clearing the offer destroys the original. The sheet closes before the engine
    // answers, so after a failure the user has to request the file again.
    const DownloadRecord record = *m_offer;
    setOffer(std::nullopt);
    if (const store::WriteStatus added = m_engine.addAndStart(record); !added.ok()) {
        qCWarning(lcDownload).noquote() << "download not added:" << added.error;
        m_shell.showMessageBar(download::messages::kNotAdded.title, download::messages::kNotAdded.text);
    }
}

void DownloadsController::dismissOffer()
{
    setOffer(std::nullopt);
}

std::optional<DownloadRecord> DownloadsController::recordAt(int row) const
{
    if (row < 0 || row >= downloads().size())
        return std::nullopt;
    // Returns a copy, so callers keep a valid record even when the engine's call changes the list
    // it came from.
    return downloads().at(row);
}

void DownloadsController::resumeAt(int row)
{
    if (const auto record = recordAt(row))
        m_engine.resume(*record);
}

void DownloadsController::pauseAt(int row)
{
    if (const auto record = recordAt(row))
        m_engine.pause(*record);
}

void DownloadsController::removeAt(int row)
{
    const auto record = recordAt(row);
    if (!record)
        return;
    // Directly connected slots run before emit returns, so a player can let go of the file before
    // the engine is told to remove it.
    emit fileReleaseRequested(record->path);
    m_engine.remove(*record);
}

// Finds the subtitle records with the same part id and English film name, and returns their texts
// in list order, read from disk on each call.
QStringList DownloadsController::downloadedSubtitles(const DownloadRecord& film) const
{
    QStringList texts;
    for (const DownloadRecord& record : downloads()) {
        if (record.isVideo || record.partId != film.partId || record.film.name_en != film.film.name_en)
            continue;
        // A subtitle file that has gone or is not UTF-8 text is left out; the film still plays.
        if (const std::optional<QString> text = readUtf8File(record.path))
            texts.append(player::cleanSubtitleText(*text));
        else
            qCWarning(lcDownload).noquote() << "subtitle not readable as UTF-8 text:" << record.path;
    }
    return texts;
}

std::optional<QString> DownloadsController::foundFileAt(int row)
{
    const auto record = recordAt(row);
    if (!record || !record->done)
        return std::nullopt;
    if (QFileInfo::exists(record->path))
        return record->path;
    // Reached only for a finished record, so an unfinished row gets no message. The record itself
    // has not changed, so replace() would not make the view look again; recheckFile() does.
    m_shell.showMessageBar(download::messages::kFileMissing.title, download::messages::kFileMissing.text);
    m_entries.recheckFile(row);
    return std::nullopt;
}

void DownloadsController::openWith(const std::optional<QString>& path, bool (*open)(const QString&))
{
    // Without a path there is nothing to report here: foundFileAt() has already shown its message
    // if the file was gone.
    if (path && !open(*path))
        m_shell.showMessageBar(download::messages::kNotOpened.title, download::messages::kNotOpened.text);
}

void DownloadsController::openFileAt(int row)
{
    openWith(foundFileAt(row), &desktop::openWithSystem);
}

void DownloadsController::showInFolderAt(int row)
{
    openWith(foundFileAt(row), &desktop::showInFolder);
}

void DownloadsController::playAt(int row)
{
    const auto record = recordAt(row);
    if (record && record->isVideo)
        emit playRequested(record->film, record->path, downloadedSubtitles(*record));
}

} // namespace kinelo

/*
 * Turns a chosen film part into a download offer, runs the transfers of stored records and hands
 * downloaded videos to the details page. A request passes the name, folder and duplicate checks
 * into m_offer; the user then copies its link, dismisses it or accepts it, and only acceptance
 * adds a record and starts a DownloadTask. Changes in the store come back through its watch, which
 * refills m_downloads and the list model. The row methods look up their record in m_downloads, so
 * it and the model must hold the same list.
 */
#include "downloads_controller.h"

#include "app/app_controller.h"
#include "app/app_shell.h"
#include "download_log.h"
#include "download_name.h"
#include "net/film_values.h"
#include "player/subtitles.h"
#include "screens/details/film_details_controller.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>

namespace kinelo {

namespace {

constexpr int kDetailsPage = 1;

std::optional<QString> readUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts lazily: assigning to a QString runs it while the bytes still live, and
    // only then does hasError() tell anything. With auto nothing would be decoded yet.
    QString text = utf8.decode(file.readAll());
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

DownloadsController::DownloadsController(app::AppShell& shell, store::DownloadStore downloads, QObject* parent)
    : Controller(parent), m_shell(shell), m_store(std::move(downloads))
{
}

void DownloadsController::onStart()
{
    // Filled by hand first, so the page does not depend on the watch reporting what is already
    // stored.
    setDownloads(m_store.all());
    m_store.watch(this, [this](const QList<DownloadRecord>& all) { setDownloads(all); });
}

QString DownloadsController::downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

int DownloadsController::unfinishedCount() const
{
    return int(std::count_if(m_downloads.cbegin(), m_downloads.cend(),
                             [](const DownloadRecord& record) { return !record.done; }));
}

void DownloadsController::setDownloads(const QList<DownloadRecord>& downloads)
{
    // Both lists are replaced before the signal, so its receivers find rows and records in step.
    m_downloads = downloads;
    m_entries.replace(m_downloads);
    emit downloadsChanged();
}

void DownloadsController::requestDownload(const Movie& film, const QString& title, bool isVideo, const SeasonPart& part)
{
    // A part may lack either file; without the one asked for there is no offer.
    const std::optional<QString> relative = isVideo ? part.file : part.subtitle;
    if (!relative)
        return;
    // The name on disk is the decoded one, while the address below keeps the server's path:
    // "a/Zi5ta3Y=" is saved as "f.mkv".
    const std::optional<QString> name = download::downloadFileName(*relative);
    if (!name) {
        qCWarning(lcDownload).noquote() << "no usable file name in" << *relative;
        return;
    }
    const QString folder = downloadsFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        qCWarning(lcDownload).noquote() << "no Downloads folder:" << folder;
        return;
    }
    // The values are matched by position, so they must follow the field order of DownloadRecord.
    DownloadRecord record{film,  film.server_address + QLatin1Char('/') + *relative + QStringLiteral("?dl"),
                          0,     folder + QLatin1Char('/') + *name,
                          false, 0.0,
                          isVideo, false,
                          part.id, title,
                          {}};
    if (isDuplicate(record)) {
        m_shell.showMessageBar(QStringLiteral("به لیست اضافه نشد"), QStringLiteral("قبلا به لیست دانلود اضافه شده است"));
        return;
    }
    setOffer(std::move(record));
}

// A download is known by film, part and kind, not by address or path: the video and the subtitle
// of one part can both be listed.
bool DownloadsController::isDuplicate(const DownloadRecord& record) const
{
    const QList<DownloadRecord> stored = m_store.all();
    return std::any_of(stored.cbegin(), stored.cend(), [&](const DownloadRecord& other) {
        return other.isVideo == record.isVideo && other.partId == record.partId && other.film.id == record.film.id;
    });
}

// A stored record claims its path even before its file exists, so the disk alone is not enough to
// ask.
bool DownloadsController::isPathTaken(const QString& path) const
{
    const QList<DownloadRecord> stored = m_store.all();
    return QFileInfo::exists(path) ||
           std::any_of(stored.cbegin(), stored.cend(), [&](const DownloadRecord& other) { return other.path == path; });
}

void DownloadsController::addAndStart(DownloadRecord record)
{
    const QFileInfo target(record.path);
    // The free name is chosen on acceptance, not when the offer is made, since the path may have
    // been taken in between. With "film.mkv" taken, the record gets "film (2).mkv".
    record.path = download::freeDownloadPath(target.path(), target.fileName(),
                                             [this](const QString& path) { return isPathTaken(path); });
    const store::AddResult added = m_store.add(record);
    // No transfer starts without a stored record, or a file would grow that no entry lists.
    if (!added.key) {
        qCWarning(lcDownload).noquote() << "download not added:" << added.status.error;
        return;
    }
    startTransfer(record);
}

void DownloadsController::resume(const DownloadRecord& record)
{
    // A second task on the same record would append to the same file as the first.
    if (record.running.transfer && record.running.transfer->isRunning()) {
        qCDebug(lcDownload).noquote() << "already transferring:" << record.path;
        return;
    }
    startTransfer(record);
}

void DownloadsController::pause(const DownloadRecord& record)
{
    if (record.running.transfer)
        record.running.transfer->cancel();
}

void DownloadsController::remove(const DownloadRecord& record)
{
    // An open file cannot be deleted everywhere: the transfer lets go of it first.
    pause(record);
    if (QFileInfo::exists(record.path) && !QFile::remove(record.path))
        qCWarning(lcDownload).noquote() << "cannot delete" << record.path;
    // The store deletes by key, which the record does not carry, so it is looked up by address; if
    // none is found the store is left alone.
    if (const auto key = m_store.keyOf(record.url)) {
        const store::WriteStatus status = m_store.remove(*key);
        if (!status.ok())
            qCWarning(lcDownload).noquote() << "record not deleted:" << status.error;
    }
}

void DownloadsController::startTransfer(const DownloadRecord& record)
{
    auto* task = new DownloadTask(
        record, m_store, [this](const QString& title, const QString& text) { m_shell.showMessageBar(title, text); },
        this);
    // Connected before run(), so that even an end reported from within it is heard. The address is
    // captured by value because the record is only a reference, which may be gone when the
    // transfer ends.
    connect(task, &DownloadTask::finished, this,
            [this, url = record.url](DownloadTask::Outcome outcome) { emit transferEnded(url, outcome); });
    task->run();
}

void DownloadsController::requestPartDownload(const QVariantMap& part, const QString& seasonTitle, bool isVideo)
{
    // The view passes only the part; its film is the one the details controller currently holds.
    // Without either nothing is requested.
    auto* details = qobject_cast<FilmDetailsController*>(m_shell.controller(QStringLiteral("FilmDetailsController")));
    if (!details || !details->currentFilm())
        return;
    const SeasonPart seasonPart = net::partFromValues(part);
    // Season "S1" and part "E2" give the video the title "S1-E2"; a subtitle, or a part without a
    // season title, keeps "E2".
    const QString title =
        isVideo && !seasonTitle.isEmpty() ? seasonTitle + QLatin1Char('-') + seasonPart.title : seasonPart.title;
    requestDownload(*details->currentFilm(), title, isVideo, seasonPart);
}

// Every change of the offer goes through here so that the view hears of it; the signal is sent
// even if the offer was already empty.
void DownloadsController::setOffer(std::optional<DownloadRecord> offer)
{
    m_offer = std::move(offer);
    emit offerChanged();
}

void DownloadsController::copyOfferedLink()
{
    if (!m_offer)
        return;
    QGuiApplication::clipboard()->setText(m_offer->url);
    setOffer(std::nullopt);
    m_shell.showMessageBar(QStringLiteral("لینک کپی شد"), QStringLiteral("لینک دانلود در کلیپبورد شما کپی شد"));
}

void DownloadsController::downloadOffered()
{
    if (!m_offer)
        return;
    // Copied first, because clearing the offer destroys the original. The offer is withdrawn
    // before the store and the transfer are touched.
    const DownloadRecord record = *m_offer;
    setOffer(std::nullopt);
    addAndStart(record);
}

void DownloadsController::dismissOffer()
{
    setOffer(std::nullopt);
}

// Returns a copy, which stays valid if the store's watch replaces m_downloads while the caller
// acts on it. The copy shares its transfer handle with the listed record, so pausing through it
// reaches the running task. A row outside the list gives none.
std::optional<DownloadRecord> DownloadsController::recordAt(int row) const
{
    if (row < 0 || row >= m_downloads.size())
        return std::nullopt;
    return m_downloads.at(row);
}

void DownloadsController::resumeAt(int row)
{
    if (const auto record = recordAt(row))
        resume(*record);
}

void DownloadsController::pauseAt(int row)
{
    if (const auto record = recordAt(row))
        pause(*record);
}

void DownloadsController::removeAt(int row)
{
    if (const auto record = recordAt(row))
        remove(*record);
}

// Collects the subtitles stored for the same part and English film name, in store order. The store
// is read directly, and each text is cleaned before it is passed on.
QStringList DownloadsController::downloadedSubtitles(const DownloadRecord& film) const
{
    QStringList texts;
    for (const DownloadRecord& record : m_store.all()) {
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

void DownloadsController::playAt(int row)
{
    const auto record = recordAt(row);
    auto* details = qobject_cast<FilmDetailsController*>(m_shell.controller(QStringLiteral("FilmDetailsController")));
    auto* app = qobject_cast<app::AppController*>(m_shell.controller(QStringLiteral("AppController")));
    // All conditions are checked before anything is touched, so a subtitle row, a stale row or an
    // absent controller leaves both playback and page as they were.
    if (!record || !record->isVideo || !details || !app)
        return;
    details->playDownloadedFile(record->film, record->path, downloadedSubtitles(*record));
    app->switchPage(kDetailsPage);
    details->refresh();
}

} // namespace kinelo

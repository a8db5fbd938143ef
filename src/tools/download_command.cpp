/*
 * Runs one download from the command line and turns its result into an exit code. runDownload
 * checks the arguments, makes the folders, opens the "downloads" box and builds an engine on it;
 * transfer then looks up the url's record, resumes it or adds a new one, and waits in an event
 * loop until the engine reports the end. The engine's signals drive both the progress line and the
 * end of the wait, so they are connected before anything is started. Results go to standard
 * output, progress and errors to standard error.
 */
#include "download/download_engine.h"
#include "download/download_name.h"
#include "download/download_texts.h"
#include "store/local_box.h"
#include "store/record_adapters.h"
#include "store/store_error.h"
#include "tool_command.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>
#include <cstdio>
#include <optional>

namespace kinelo::tool {

namespace {

struct DownloadArguments
{
    QString url;
    QString folder;
    QString boxFolder;
    QString name;  // the file's name when it is given, else the address gives it
};

bool isWebAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// URL --to DIR [--box-dir D] [--name NAME], options in any order, each once.
std::optional<DownloadArguments> parseArguments(const QStringList& arguments)
{
    DownloadArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Points at the field the option fills, or is null when the argument is no known option.
        QString* value = argument == QLatin1String("--to")        ? &parsed.folder
                         : argument == QLatin1String("--box-dir") ? &parsed.boxFolder
                         : argument == QLatin1String("--name")    ? &parsed.name
                                                                  : nullptr;
        if (value) {
            // A field that is already filled means the option was given twice. This test works
            // only because empty values are refused here too. The next argument is taken as the
            // value even when it starts with a dash.
            if (!value->isEmpty() || i + 1 == arguments.size() || arguments[i + 1].isEmpty())
                return std::nullopt;
            *value = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-')) || !parsed.url.isEmpty()) {
            // Reached for an unknown option or a second address.
            return std::nullopt;
        } else {
            parsed.url = argument;
        }
    }
    if (!isWebAddress(parsed.url) || parsed.folder.isEmpty())
        return std::nullopt;
    if (parsed.boxFolder.isEmpty())
        parsed.boxFolder = parsed.folder;
    // The record keeps the file's path for runs from other folders.
    parsed.folder = QDir(parsed.folder).absolutePath();
    return parsed;
}

bool isComplete(const DownloadRecord& record)
{
    // The done flag alone is not enough, as the file may have been deleted or cut short since.
    // With a recorded size of 1000 and 400 bytes on disk the download is not complete and is
    // resumed. Only the length is compared, not the content.
    const QFileInfo file(record.path);
    return record.done && file.exists() && file.size() == record.size;
}

// The progress of the transfer on one line of standard error, rewritten in place.
class ProgressLine
{
public:
    void show(const DownloadRecord& record)
    {
        // Without a known size there is no total to show.
        if (record.size <= 0)
            return;
        const QByteArray text = (download::progressText(record.progress) + QStringLiteral(" of ") +
                                 download::sizeText(record.size))
                                    .toUtf8();
        // The engine can report a change that leaves the rounded text the same; the line is then
        // not written again.
        if (text == m_shown)
            return;
        m_shown = text;
        std::fputs(("\r" + text).constData(), stderr);
        std::fflush(stderr);
    }
    // Ends the line, so that what follows starts on a line of its own.
    void finish()
    {
        // Nothing was shown, so there is no line to end.
        if (!m_shown.isEmpty())
            std::fputs("\n", stderr);
        m_shown.clear();
    }

private:
    QByteArray m_shown;
};

QString failureText(DownloadTask::Outcome outcome, const QString& reason)
{
    if (outcome == DownloadTask::Outcome::NotStored)
        return QStringLiteral("Download stopped: its record could not be stored: %1").arg(reason);
    return QStringLiteral("Download failed: %1").arg(reason);
}

// A new record for the url, under the name given or the one its address gives; none when the
// address names no file that may be saved.
std::optional<DownloadRecord> newRecord(const DownloadArguments& arguments)
{
    // A given name has already been checked by runDownload; one taken from the address may turn
    // out to be none.
    const std::optional<QString> name =
        arguments.name.isEmpty() ? download::addressFileName(QUrl(arguments.url)) : std::optional(arguments.name);
    if (!name)
        return std::nullopt;
    DownloadRecord record;
    record.url = arguments.url;
    // The folder was made absolute by parseArguments, so the stored path is absolute too. Size,
    // progress and done keep their defaults until the engine changes them.
    record.path = arguments.folder + QLatin1Char('/') + *name;
    record.title = *name;
    return record;
}

// Continues the stored record of the url, or adds a new one and starts it; why nothing could be
// started otherwise.
std::optional<QString> start(DownloadEngine& engine, const DownloadArguments& arguments,
                             const std::optional<DownloadRecord>& stored)
{
    if (stored) {
        // The stored record decides where the file goes: a different --to or --name in this run
        // has no effect on it.
        engine.resume(*stored);
        return std::nullopt;
    }
    const std::optional<DownloadRecord> record = newRecord(arguments);
    if (!record)
        return QStringLiteral("The address names no file that can be saved: %1").arg(arguments.url);
    if (const store::WriteStatus added = engine.addAndStart(*record); !added.ok())
        return QStringLiteral("Cannot store the download: %1").arg(added.error);
    return std::nullopt;
}

// Starts the transfer of the url's record and waits for its end.
int transfer(DownloadEngine& engine, const DownloadArguments& arguments)
{
    const std::optional<DownloadRecord> stored = engine.find(arguments.url);
    if (stored && isComplete(*stored)) {
        writeOut(stored->path.toUtf8() + '\n');
        return kExitOk;
    }
    QEventLoop loop;
    ProgressLine progress;
    // The loop is the context object of both connections, so they end with this function and the
    // lambdas cannot outlive the locals they refer to.
    QObject::connect(&engine, &DownloadEngine::downloadsChanged, &loop, [&] {
        if (const std::optional<DownloadRecord> record = engine.find(arguments.url))
            progress.show(*record);
    });
    std::optional<std::pair<DownloadTask::Outcome, QString>> end;
    QObject::connect(&engine, &DownloadEngine::transferEnded, &loop,
                     [&](const QString&, DownloadTask::Outcome outcome, const QString& reason) {
                         end.emplace(outcome, reason);
                         loop.quit();
                     });
    // Nothing was started in this case, so no end would be reported and waiting for one would
    // never finish.
    if (const std::optional<QString> error = start(engine, arguments, stored)) {
        writeErrorLine(*error);
        return kExitFailure;
    }
    // The transfer may end while start is still running. The quit called then has no effect on a
    // loop that is not yet running, and exec would wait forever.
    if (!end)
        loop.exec();
    // Must come before any error text, which would otherwise continue the progress line.
    progress.finish();
    if (end->first != DownloadTask::Outcome::Complete) {
        writeErrorLine(failureText(end->first, end->second));
        return kExitFailure;
    }
    // The path is read from the record, because the name may come from the address or from an
    // earlier run.
    writeOut(engine.find(arguments.url)->path.toUtf8() + '\n');
    return kExitOk;
}

int runDownload(const QStringList& arguments)
{
    const std::optional<DownloadArguments> parsed = parseArguments(arguments);
    if (!parsed)
        return kExitUsage;
    // An empty name means that --name was not given. The check comes before the folders are made,
    // so a refused name leaves nothing behind on disk.
    if (!parsed->name.isEmpty() && !download::isUsableFileName(parsed->name)) {
        writeErrorLine(QStringLiteral("The name cannot be given to a saved file: %1").arg(parsed->name));
        return kExitUsage;
    }
    for (const QString& folder : {parsed->folder, parsed->boxFolder}) {
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(folder)) {
            writeErrorLine(QStringLiteral("Cannot make the folder %1").arg(folder));
            return kExitFailure;
        }
    }
    // The engine's own log lines would break the progress line; QT_LOGGING_RULES brings them back.
    QLoggingCategory::setFilterRules(QStringLiteral("kinelo.download=false"));
    // Declared outside the try block, so the registry outlives the box that is opened with it.
    store::AdapterRegistry adapters;
    store::registerRecordAdapters(adapters);
    try {
        // The box is declared before the engine and so destroyed after it, since the engine's
        // store points into the box. A box held open elsewhere raises StoreLocked, which is caught
        // below as a StoreError and ends with kExitFailure.
        store::LocalBox box(parsed->boxFolder, QStringLiteral("downloads"), adapters);
        DownloadEngine engine{store::DownloadStore(box)};
        return transfer(engine, *parsed);
    } catch (const store::StoreError& error) {
        writeErrorLine(error.message());
        return kExitFailure;
    }
}

} // namespace

// The usage text repeats the options that parseArguments accepts and the exit codes of
// runDownload, so a change to either has to be made here as well.
const ToolCommand kDownloadCommand{
    "download", "URL --to DIR [--box-dir D] [--name NAME]",
    "Downloads URL into DIR with the program's own download engine: the file is\n"
    "  named NAME, or as the program names a downloaded file (the last segment of the\n"
    "  path is the name in Base64), or, when that segment is no Base64, by the\n"
    "  segment itself, percent-decoded. It is fetched by byte range and its record\n"
    "  stored after every chunk in a \"downloads\" box kept in D (default DIR). Run\n"
    "  again with the same URL, after an interruption of any kind, it continues the\n"
    "  stored record's file from its length; a file already complete is not fetched\n"
    "  again. Progress is shown on one line of standard error, the file's path\n"
    "  printed on standard output. Exits 0 only when the file is complete, 1 when the\n"
    "  transfer failed (the reason on standard error), 2 for wrong arguments.\n"
    "  QT_LOGGING_RULES=kinelo.download.debug=true shows the engine's own log lines.",
    runDownload};

} // namespace kinelo::tool

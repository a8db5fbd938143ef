/*
 * Prints a box file as JSON lines without opening it as a box. The file is read into memory, its
 * frames are replayed into a sorted map of live entries, and each entry is then written as one
 * line. Wrong arguments give the usage code; an unreadable file or a frame that cannot be decoded
 * gives the failure code with a message on standard error.
 */
#include "box_content.h"
#include "store/record_adapters.h"
#include "store/store_error.h"
#include "tool_command.h"
#include "value_json.h"

#include <QFile>

namespace kinelo::tool {

namespace {

int dumpBoxFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        writeErrorLine(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return kExitFailure;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got, even after an error, so error() has to be asked before the
    // bytes are taken for the whole file.
    if (file.error() != QFileDevice::NoError) {
        writeErrorLine(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return kExitFailure;
    }

    store::AdapterRegistry adapters;
    store::registerRecordAdapters(adapters);
    try {
        // The replay ends before the first line is written, so a frame that cannot be decoded
        // leaves standard output empty.
        const BoxContent content = replayBoxContent(bytes, adapters);
        // A damaged tail is only reported: the entries before it are still printed and the exit
        // code stays kExitOk.
        if (content.recovered)
            writeErrorLine(QStringLiteral("Recovering corrupted box."));
        for (const auto& [key, value] : content.entries)
            writeOut(entryJsonLine(key, value, adapters));
    } catch (const store::StoreError& error) {
        writeErrorLine(error.message());
        return kExitFailure;
    }
    return kExitOk;
}

int runBox(const QStringList& arguments)
{
    if (arguments.size() == 2 && arguments[0] == QLatin1String("dump"))
        return dumpBoxFile(arguments[1]);
    return kExitUsage;
}

} // namespace

const ToolCommand kBoxCommand{
    "box", "dump FILE",
    "Prints the live entries of a box file, one JSON object per line in ascending\n"
    "  key order: {\"key\": K, \"value\": V}. The file is read as opening the box would\n"
    "  read it, but it is neither changed nor locked, so a box in use can be inspected.\n"
    "  A damaged tail is reported as \"Recovering corrupted box.\" on standard error\n"
    "  and left out.\n"
    "  Values: none is null; reals always show a fraction or an exponent; NaN and the\n"
    "  infinities, which are not JSON numbers, are the strings \"NaN\", \"Infinity\"\n"
    "  and \"-Infinity\"; a byte list is {\"bytes\": \"<base64>\"}; a map is\n"
    "  {\"map\": [[k, v], ...]}; references are {\"refs\": \"<box>\", \"keys\": [...]};\n"
    "  a record is {\"type\": <type id>, \"fields\": {\"<field number>\": V, ...}}.",
    runBox};

} // namespace kinelo::tool

// Feeds file-server paths to the naming of downloads and checks every name it gives: no path
// separator, not "." or "..", no control character, no Windows device name, with or without an
// extension, and no dot or space at its end. The first byte chooses how the rest is used: as the
// path itself, or as the bytes of a name that the path carries in Base64, the way the file
// servers write it.

#include "download/download_name.h"
#include "fuzz_support.h"

#include <QStringList>
#include <algorithm>

using namespace kinelo;

namespace {

// Windows reads what comes before the first dot, without the spaces that end it.
bool isDeviceName(const QString& name)
{
    static const QStringList devices = [] {
        QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                          QStringLiteral("NUL")};
        for (const QChar digit : QStringLiteral("0123456789¹²³")) {
            names << QStringLiteral("COM") + digit;
            names << QStringLiteral("LPT") + digit;
        }
        return names;
    }();
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    return devices.contains(stem, Qt::CaseInsensitive);
}

bool hasControlCharacter(const QString& name)
{
    return std::any_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

void requireSafe(const QString& name)
{
    fuzz::require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')),
                  "a download name holds a path separator");
    fuzz::require(name != QLatin1String(".") && name != QLatin1String(".."),
                  "a download name is \".\" or \"..\"");
    fuzz::require(!hasControlCharacter(name), "a download name holds a control character");
    fuzz::require(!isDeviceName(name), "a download name is a device name");
    fuzz::require(!name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' ')),
                  "a download name ends in a dot or a space");
}

QString pathOf(const fuzz::Choice& choice)
{
    if (choice.index == 0)
        return QString::fromUtf8(choice.rest);
    return QStringLiteral("films/12/") + QString::fromLatin1(choice.rest.toByteArray().toBase64());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto choice = fuzz::choose(fuzz::bytesOf(data, size), 2);
    if (!choice)
        return 0;
    if (const std::optional<QString> name = download::downloadFileName(pathOf(*choice)))
        requireSafe(*name);
    return 0;
}

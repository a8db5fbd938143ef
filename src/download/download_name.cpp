#include "download_name.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>

namespace kinelo::download {

namespace {

std::optional<QString> decodeSegment(const QString& segment)
{
    const QByteArray ascii = segment.toUtf8();
    if (ascii.size() != segment.size())  // a character outside ASCII is no Base64
        return std::nullopt;
    // The default decoding skips invalid characters and would return a different name instead of
    // failing.
    const auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // Stateless, so that a character cut off at the end counts as an error and is not held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    return name;
}

bool hasForbiddenCharacter(const QString& name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringView(u"<>:\"/\\|?*").contains(c))
            return true;
    }
    return false;
}

// Windows drops the dots and spaces that end a name ("film.mkv." opens "film.mkv"), so no file
// keeps such a name there; "." and ".." are among them.
bool endsInDotOrSpace(const QString& name)
{
    return name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '));
}

// Names that Windows opens as devices: what comes before the first dot, without the spaces that
// end it, is a reserved name ("NUL", "com1.txt", "CON .txt"), the digits ¹ ² ³ counting as 1 2 3.
bool isDeviceName(const QString& name)
{
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|(com|lpt)[0-9¹²³]) *$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name.section(QLatin1Char('.'), 0, 0)).hasMatch();
}

} // namespace

bool isUsableFileName(const QString& name)
{
    return !name.isEmpty() && !endsInDotOrSpace(name) && !hasForbiddenCharacter(name) && !isDeviceName(name);
}

std::optional<QString> downloadFileName(const QString& relativePath)
{
    const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
    const std::optional<QString> name =
        slash < 0 ? std::optional(relativePath) : decodeSegment(relativePath.mid(slash + 1));
    if (!name || !isUsableFileName(*name))
        return std::nullopt;
    return name;
}

std::optional<QString> addressFileName(const QUrl& address)
{
    const QString encodedSegment = address.path(QUrl::FullyEncoded).section(QLatin1Char('/'), -1);
    const QString segment = QUrl::fromPercentEncoding(encodedSegment.toLatin1());
    const QString name = decodeSegment(segment).value_or(segment);
    if (!isUsableFileName(name))
        return std::nullopt;
    return name;
}

QString freeDownloadPath(const QString& folder, const QString& name,
                         const std::function<bool(const QString& path)>& taken)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no suffix: ".profile" becomes ".profile (2)". Only the last dot
    // counts, so "a.tar.gz" becomes "a.tar (2).gz".
    const bool hasSuffix = dot > 0;
    const QString stem = hasSuffix ? name.left(dot) : name;
    const QString suffix = hasSuffix ? name.mid(dot) : QString();
    QString path = folder + QLatin1Char('/') + name;
    for (int copy = 2; taken(path); ++copy)
        path = folder + QLatin1Char('/') + stem + QStringLiteral(" (%1)").arg(copy) + suffix;
    return path;
}

} // namespace kinelo::download

/*
 * Turns the path of a file on the server into a local file name and finds an unused path for it.
 * downloadFileName() decodes the last segment strictly and then checks the result; a failure at
 * either step gives no name. freeDownloadPath() looks at neither disk nor records itself but asks
 * the caller's predicate about each candidate.
 */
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

// Names that Windows opens as devices whatever their extension ("NUL", "com1.txt").
bool isDeviceName(const QString& name)
{
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name).hasMatch();
}

bool isUsableName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !hasForbiddenCharacter(name) && !isDeviceName(name);
}

} // namespace

std::optional<QString> downloadFileName(const QString& relativePath)
{
    const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
    const std::optional<QString> name =
        slash < 0 ? std::optional(relativePath) : decodeSegment(relativePath.mid(slash + 1));
    // The check runs on the decoded text, because the Base64 form hides any slashes and dots in
    // the name.
    if (!name || !isUsableName(*name))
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

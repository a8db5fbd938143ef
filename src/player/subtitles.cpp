#include "subtitles.h"

#include <algorithm>

namespace kinelo::player {

namespace {

// Unicode white space (QChar::isSpace covers exactly that property) and the byte order mark,
// which editors leave before the first cue number.
bool isTrimmedAway(QChar c)
{
    return c.isSpace() || c == QChar::ByteOrderMark;
}

QStringView trimmed(QStringView line)
{
    const auto first = std::find_if_not(line.begin(), line.end(), isTrimmedAway);
    const auto last =
        std::find_if_not(line.rbegin(), std::make_reverse_iterator(first), isTrimmedAway);
    return QStringView(first, last.base());
}

bool isAsciiNumber(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= u'0' && c.unicode() <= u'9';
    });
}

void appendLine(QString& out, QStringView line)
{
    const qsizetype start = out.size();
    out.append(line);
    if (line.contains(u"-->"))
        std::replace(out.begin() + start, out.end(), QChar(u','), QChar(u'.'));
    out.append(u'\n');
}

} // namespace

QString cleanSubtitleText(QString text)
{
    text.replace(QStringLiteral("Tavisto"), QStringLiteral("Kinelo"));
    text.replace(QStringLiteral("تاویستو"), QStringLiteral("کینلو"));
    return text;
}

QString srtToWebVtt(QStringView subRip)
{
    QString out;
    out.reserve(subRip.size() + 16);
    out.append(u"WEBVTT\n\n");
    // Splitting at every line feed: a text ending in one gives a last, empty line.
    qsizetype lineStart = 0;
    while (true) {
        const qsizetype lineFeed = subRip.indexOf(u'\n', lineStart);
        const QStringView line =
            subRip.sliced(lineStart, (lineFeed < 0 ? subRip.size() : lineFeed) - lineStart);
        if (!isAsciiNumber(trimmed(line)))
            appendLine(out, line);
        if (lineFeed < 0)
            return out;
        lineStart = lineFeed + 1;
    }
}

} // namespace kinelo::player

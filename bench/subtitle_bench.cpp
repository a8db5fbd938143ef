// Timing of a subtitle's preparation for the player: the former name replaced and SubRip turned
// into WebVTT, on a generated 1 MB SubRip text of realistic cues with Persian lines.

#include "player/subtitles.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace kinelo::player;

namespace {

// Counted in UTF-8 bytes, as the text would be in a file, and not in QString characters.
constexpr qsizetype kTargetBytes = 1024 * 1024;
constexpr int kRuns = 50;

// Splits milliseconds into zero-padded fields: 3723450 becomes 01:02:03,450. Hours aren't wrapped,
// while minutes and seconds are taken modulo 60.
QString timestamp(qint64 ms)
{
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Cues of one or two lines of film dialogue, now and then the former name, CRLF line ends.
QString generatedSubRip()
{
    // Nine lines used in turn, two of them with the former name. They also cover a markup tag,
    // leading dashes and a line of digits only, which looks like a cue number.
    const QStringList lines = {
        QStringLiteral("سلام، حالت چطوره؟"),
        QStringLiteral(
            "فردا صبح، ساعت هفت، همان‌جا منتظرت هستم."),
        QStringLiteral("- کجا می‌روی؟"),
        QStringLiteral("- هر جایی جز اینجا."),
        QStringLiteral("<i>صدای باران از پشت پنجره می‌آمد.</i>"),
        QStringLiteral("ترجمه و زیرنویس: تیم تاویستو"),
        QStringLiteral("نمی‌دانم، شاید هیچ‌وقت برنگردد."),
        QStringLiteral("Subtitles by Tavisto"),
        QStringLiteral("1402"),
    };
    QString text;
    qsizetype bytes = 0;
    // The size is tested before each cue, so the text ends with a complete cue and passes the
    // target by less than one entry.
    for (int cue = 1; bytes < kTargetBytes; ++cue) {
        // Cue 1 runs from 3100 to 5400 ms and cue 2 starts at 5700, so cues never overlap.
        const qint64 start = 500 + qint64(cue) * 2600;
        QString entry = QString::number(cue) + QStringLiteral("\r\n") + timestamp(start) +
                        QStringLiteral(" --> ") + timestamp(start + 2300) + QStringLiteral("\r\n") +
                        lines[cue % lines.size()] + QStringLiteral("\r\n");
        if (cue % 3 == 0)
            entry += lines[(cue * 7) % lines.size()] + QStringLiteral("\r\n");
        entry += QStringLiteral("\r\n");
        bytes += entry.toUtf8().size();
        text += entry;
    }
    return text;
}

} // namespace

int main()
{
    // Generated once, before any timer starts.
    const QString subRip = generatedSubRip();
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 total = 0;
    qsizetype outputSize = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Both steps are timed together, with the cleaning first, since the converter takes its
        // result.
        const QString webVtt = srtToWebVtt(cleanSubtitleText(subRip));
        const qint64 elapsed = timer.nsecsElapsed();
        // Read after the clock, like the destruction of webVtt at the end of the loop body.
        outputSize = webVtt.size();
        best = std::min(best, elapsed);
        total += elapsed;
    }
    // Nanoseconds over runs over 1e6 gives milliseconds: a total of 250000000 ns in 50 runs prints
    // 5.00.
    std::printf("SubRip of %.2f MB (%lld characters) to WebVTT (%lld characters), %d runs:\n"
                "  %.2f ms per conversion on average, %.2f ms at best\n",
                double(subRip.toUtf8().size()) / (1024 * 1024), qlonglong(subRip.size()),
                qlonglong(outputSize), kRuns, double(total) / kRuns / 1e6, double(best) / 1e6);
    return 0;
}

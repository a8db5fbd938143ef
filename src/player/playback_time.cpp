/*
 * Formats seconds as text for the player's time and subtitle delay displays.
 */
#include "playback_time.h"

#include <cmath>

namespace kinelo::player {

QString playbackTimeText(double seconds)
{
    // Converting NaN or infinity to an integer is undefined, hence the check first.
    const qint64 total = std::isfinite(seconds) && seconds > 0 ? qint64(seconds) : 0;
    const qint64 hours = total / 3600;
    const int minutes = int(total / 60 % 60);
    const int secs = int(total % 60);
    const QString tail = QStringLiteral("%1").arg(secs, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(tail);
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(tail);
}

QString subtitleDelayText(double seconds)
{
    // The sign comes from the rounded tenths, so -0.04 gives "0.0 s"; -1.2 becomes -12 and prints
    // "-1.2 s".
    const qint64 tenths = std::isfinite(seconds) ? std::llround(seconds * 10) : 0;
    const QString sign = tenths > 0 ? QStringLiteral("+") : tenths < 0 ? QStringLiteral("-") : QString();
    const qint64 size = std::abs(tenths);
    return QStringLiteral("%1%2.%3 s").arg(sign).arg(size / 10).arg(size % 10);
}

} // namespace kinelo::player

/*
 * Formats the progress, size and titles of downloads as text for display, from the arguments
 * alone.
 */
#include "download_texts.h"

#include <cmath>

namespace kinelo::download {

QString progressText(double progress)
{
    return QString::number(progress * 100, 'f', 1) + QStringLiteral(" %");
}

QString sizeText(qint64 bytes)
{
    const double megabytes = double(bytes) / 1'000'000;
    // Exactly 1000 stays in megabytes; 1,000,900,000 bytes are above it and show as "1.00Gb".
    if (megabytes > 1000)
        return QString::number(megabytes / 1000, 'f', 2) + QStringLiteral("Gb");
    // Rounded down, so 999,999 bytes show as "0Mb".
    return QString::number(qint64(std::floor(megabytes))) + QStringLiteral("Mb");
}

QString subtitleEntryText(const DownloadRecord& record)
{
    return QStringLiteral("زیر نویس فیلم \"") + record.film.name_en + QStringLiteral(" - ") + record.film.name_fa +
           QStringLiteral("\" - ") + record.title;
}

QString quotedTitle(const QString& title)
{
    return QStringLiteral(" \"") + title + QStringLiteral("\" ");
}

} // namespace kinelo::download

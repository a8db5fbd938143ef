#pragma once

#include "store/user_records.h"

#include <QString>

namespace kinelo::download {

// progress × 100 with one decimal and " %": 0.425 gives "42.5 %", 0.9996 gives "100.0 %".
QString progressText(double progress);
// Decimal megabytes: "1.50Gb" above 1000 MB, else the whole megabytes, "734Mb", "1000Mb".
QString sizeText(qint64 bytes);
// زیر نویس فیلم "name_en - name_fa" - title
QString subtitleEntryText(const DownloadRecord& record);
// The part title as the film entry shows it: between double quotes with a space outside each.
QString quotedTitle(const QString& title);

} // namespace kinelo::download

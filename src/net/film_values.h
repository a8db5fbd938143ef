#pragma once

#include "store/records.h"

#include <QVariantList>
#include <QVariantMap>

namespace kinelo::net {

// A rate as its shortest text that reads back to the same value, whole numbers with ".0"
// (7 gives "7.0", 6.55 gives "6.55").
QString imdbRateText(double rate);

// What QML views show of records: every field under its own name, plus the derived addresses
// ("posterAddress", "trailerAddress") and "imdbRateText".
QVariantMap filmValues(const Movie& film);
// {id, title, file, subtitle, hasFile, hasSubtitle}
QVariantMap partValues(const SeasonPart& part);
// The part that partValues gave values of.
SeasonPart partFromValues(const QVariantMap& values);

} // namespace kinelo::net

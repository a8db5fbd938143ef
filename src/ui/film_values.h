#pragma once

#include "catalogue/records.h"

#include <QMetaType>

namespace kinelo {

// A rate as its shortest text that reads back to the same value, whole numbers with ".0"
// (7 gives "7.0", 6.55 gives "6.55").
QString imdbRateText(double rate);

struct BadgeColors
{
    QString background;
    QString foreground;  // text and border
};

// The IMDb badge's colours by rate: red below 4, orange above 4 up to 6, green above 6, grey for
// exactly 4 and for a rate that is not a number.
BadgeColors imdbBadgeColors(double rate);

// The card's fact line: category, year and running time with their separators.
QString filmFactLine(const QString& categoryName, const Movie& film);

// What a screen reader says for a film's card: its Persian and English names, year and IMDb rate.
QString filmSpokenName(const Movie& film);

} // namespace kinelo

Q_DECLARE_METATYPE(kinelo::Movie)

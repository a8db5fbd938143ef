/*
 * Reads a score text as a number, writes it back in one uniform form and picks the badge's colours
 * by the band it falls in.
 */
#include "drovane_score.h"

#include <QLocale>
#include <cmath>

namespace kinelo {

namespace {

QString decimalText(double value)
{
    // The C locale keeps the decimal point whatever the user's language. 7 becomes "7.0", while
    // 7.25 stays as it is.
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

DrovaneScoreBadge drovaneScoreBadge(const QString& score)
{
    bool readable = false;
    double value = score.trimmed().toDouble(&readable);
    if (!readable || !std::isfinite(value))
        value = 0;
    const QString text = decimalText(value);
    if (value < 4)
        return {text, QColor(0xFF, 0xEB, 0xEB), QColor(0xFD, 0x17, 0x17)};
    // Exactly 4 is a band of its own: 3.9 falls below it, 4.1 to 6 in the next, 6.1 in the last.
    if (value == 4)
        return {text, QColor(0xE0, 0xE0, 0xE0), QColor(0x9E, 0x9E, 0x9E)};
    if (value <= 6)
        return {text, QColor(0xF2, 0xE6, 0xD3), QColor(0xC8, 0x79, 0x1F)};
    return {text, QColor(0xD7, 0xF2, 0xD3), QColor(0x12, 0x6B, 0x18)};
}

} // namespace kinelo

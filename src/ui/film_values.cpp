/*
 * Builds the texts and badge colours of a film's card from the values passed in, keeping no state.
 */
#include "film_values.h"

#include <QLocale>

namespace kinelo {

QString imdbRateText(double rate)
{
    QString text = QString::number(rate, 'g', QLocale::FloatingPointShortest);
    // A text with a point or an exponent already reads as a fraction, and "nan" or "inf" would
    // make no sense with ".0" after it.
    const bool plainWhole = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
                            !text.contains(QLatin1String("nan")) && !text.contains(QLatin1String("inf"));
    if (plainWhole)
        text += QStringLiteral(".0");
    return text;
}

BadgeColors imdbBadgeColors(double rate)
{
    if (rate < 4)
        return {QStringLiteral("#FFEBEB"), QStringLiteral("#FD1717")};
    if (rate > 6)
        return {QStringLiteral("#D7F2D3"), QStringLiteral("#126B18")};
    if (rate > 4)
        return {QStringLiteral("#F2E6D3"), QStringLiteral("#C8791F")};
    // Reached by NaN too, because all three comparisons are false for it.
    return {QStringLiteral("#E0E0E0"), QStringLiteral("#9E9E9E")};
}

QString filmFactLine(const QString& categoryName, const Movie& film)
{
    return categoryName + QStringLiteral("    |    ") + QString::number(film.year_created) +
           QStringLiteral("   |   ") + QString::number(film.time) + QStringLiteral(" دقیقه");
}

QString filmSpokenName(const Movie& film)
{
    // One call of arg fills all four places in a single pass, so a "%1" inside a film's name stays
    // as text.
    return QStringLiteral("%1، %2، سال %3، امتیاز IMDb %4")
        .arg(film.name_fa, film.name_en, QString::number(film.year_created), imdbRateText(film.imdb_rate));
}

} // namespace kinelo

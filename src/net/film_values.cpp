/*
 * Turns catalogue records into maps whose keys QML views can read, adding display values worked
 * out from the record: addresses, the rate text and the badge colours. filmValues does the main
 * work; the series news map nests its result and the list function calls it once per film, so a
 * key added there reaches both. Film and news maps also carry the whole record under "record", so
 * that C++ code can take the typed value back.
 */
#include "film_values.h"

#include "catalogue_json.h"

#include <QLocale>

namespace kinelo::net {

QString imdbRateText(double rate)
{
    QString text = QString::number(rate, 'g', QLocale::FloatingPointShortest);
    // In 'g' form 7 comes out as "7" and needs the suffix, while 6.55 already has a point; an
    // exponent form such as 1e+20, nan or inf would become unreadable with ".0" added.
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
    // A rate of 6 lands here, because the test above is strict; exactly 4 and nan fail all three
    // comparisons and take the last pair.
    if (rate > 4)
        return {QStringLiteral("#F2E6D3"), QStringLiteral("#C8791F")};
    return {QStringLiteral("#E0E0E0"), QStringLiteral("#9E9E9E")};
}

QString filmFactLine(const QString& categoryName, const Movie& film)
{
    return categoryName + QStringLiteral("    |    ") + QString::number(film.year_created) +
           QStringLiteral("   |   ") + QString::number(film.time) + QStringLiteral(" دقیقه");
}

QVariantMap filmValues(const Movie& m)
{
    const BadgeColors badge = imdbBadgeColors(m.imdb_rate);
    // The values are copies taken now: a later change to the record, such as to isSaved, shows
    // only after the map is built again.
    return {{QStringLiteral("id"), m.id},
            {QStringLiteral("cat_id"), m.cat_id},
            {QStringLiteral("time"), m.time},
            {QStringLiteral("country_creator"), m.country_creator},
            {QStringLiteral("is_irani"), m.is_irani},
            {QStringLiteral("year_created"), m.year_created},
            {QStringLiteral("is_anime"), m.is_anime},
            {QStringLiteral("is_serial"), m.is_serial},
            {QStringLiteral("has_subtitle"), m.has_subtitle},
            {QStringLiteral("has_duble"), m.has_duble},
            {QStringLiteral("seen"), m.seen},
            {QStringLiteral("imdb_rate"), m.imdb_rate},
            {QStringLiteral("imdbRateText"), imdbRateText(m.imdb_rate)},
            {QStringLiteral("name_fa"), m.name_fa},
            {QStringLiteral("name_en"), m.name_en},
            {QStringLiteral("description"), m.description},
            {QStringLiteral("posterAddress"), posterAddress(m)},
            {QStringLiteral("trailerAddress"), trailerAddress(m)},
            {QStringLiteral("imdbBackground"), badge.background},
            {QStringLiteral("imdbForeground"), badge.foreground},
            {QStringLiteral("isSaved"), m.isSaved},
            {QStringLiteral("record"), QVariant::fromValue(m)}};
}

QVariantMap seriesNewsValues(const SeriesNewsItem& item)
{
    return {{QStringLiteral("title"), item.title},
            {QStringLiteral("time_created"), item.time_created},
            {QStringLiteral("film"), filmValues(item.movie)},
            {QStringLiteral("record"), QVariant::fromValue(item)}};
}

QVariantList filmListValues(const QList<Movie>& films)
{
    QVariantList values;
    values.reserve(films.size());
    for (const Movie& film : films)
        values.append(filmValues(film));
    return values;
}

} // namespace kinelo::net

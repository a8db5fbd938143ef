#include "film_values.h"

#include "catalogue_json.h"

#include <QLocale>

namespace kinelo::net {

QString imdbRateText(double rate)
{
    QString text = QString::number(rate, 'g', QLocale::FloatingPointShortest);
    const bool plainWhole = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
                            !text.contains(QLatin1String("nan")) && !text.contains(QLatin1String("inf"));
    if (plainWhole)
        text += QStringLiteral(".0");
    return text;
}

QVariantMap filmValues(const Movie& m)
{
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
            {QStringLiteral("isSaved"), m.isSaved}};
}

QVariantMap partValues(const SeasonPart& part)
{
    return {{QStringLiteral("id"), part.id},
            {QStringLiteral("title"), part.title},
            {QStringLiteral("file"), part.file.value_or(QString())},
            {QStringLiteral("subtitle"), part.subtitle.value_or(QString())},
            {QStringLiteral("hasFile"), part.file.has_value()},
            {QStringLiteral("hasSubtitle"), part.subtitle.has_value()}};
}

SeasonPart partFromValues(const QVariantMap& values)
{
    const auto optionalText = [&](const char* flag, const char* key) {
        return values.value(QLatin1String(flag)).toBool() ? std::optional(values.value(QLatin1String(key)).toString())
                                                          : std::nullopt;
    };
    return {values.value(QStringLiteral("id")).toLongLong(), values.value(QStringLiteral("title")).toString(),
            optionalText("hasFile", "file"), optionalText("hasSubtitle", "subtitle")};
}

} // namespace kinelo::net

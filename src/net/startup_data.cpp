/*
 * Converts the start-up answer into one StartupData, checking and decrypting along the way. The
 * key and the saved ids are only passed on to the converters that need them. The first bad value
 * throws and the partly filled local result is dropped, so a caller gets everything or nothing.
 */
#include "startup_data.h"

#include "catalogue_json.h"
#include "crypto.h"
#include "json_fields.h"
#include "net_error.h"

namespace kinelo::net {

namespace {

QStringList countriesFromJson(const QJsonArray& countries)
{
    QStringList texts;
    for (const QJsonValue& country : countries) {
        if (!country.isString())
            throw NetError(QStringLiteral("a country of the start-up data is not a text"));
        texts << country.toString();
    }
    return texts;
}

QList<qint64> yearsFromJson(const QJsonArray& years)
{
    QList<qint64> numbers;
    for (const QJsonValue& year : years) {
        // toInteger gives 0 for a number with a fraction, so 2020.5 is compared with 0 and
        // refused, while 2020 equals itself and passes.
        if (!year.isDouble() || year.toDouble() != double(year.toInteger()))
            throw NetError(QStringLiteral("a year of the start-up data is not an integer"));
        numbers << year.toInteger();
    }
    return numbers;
}

} // namespace

StartupData startupDataFromJson(const QJsonObject& result, const QByteArray& key, const QSet<qint64>& savedIds)
{
    const JsonFields fields(result, "start-up data");
    const JsonFields config(fields.value("config"), "config");
    StartupData data;
    // Of the three addresses only this one is decrypted; the other two are taken as they arrive.
    data.gitUrl = decryptServerText(config.text("git_url"), key);
    data.telegramUrl = config.text("telegram_url");
    data.instagramUrl = config.text("instagram_url");
    // An absent "ads" leaves banners without a value, which stays distinct from a list that is
    // present but empty.
    if (fields.has("ads"))
        data.banners = bannersFromJson(fields.value("ads"));
    data.categories = categoriesFromJson(fields.value("cat"));
    data.movies = moviesFromJson(fields.value("movies"), key, savedIds);
    data.seriesNews = seriesNewsListFromJson(fields.value("notification_serial"), key, savedIds);
    data.countries = countriesFromJson(fields.array("country"));
    data.years = yearsFromJson(fields.array("years"));
    return data;
}

} // namespace kinelo::net

/*
 * Turns the raw answers of the index into the records the screen works with. Both readers first
 * pass the answer through indexJson, so a text body and ready JSON take the same path, then pick
 * the fields by key, and a failed check leaves as an exception instead of a half-filled record.
 * The readers keep the links as the index wrote them; webAddress is a separate step for the caller
 * that wants to use one.
 */
#include "drovane_json.h"

#include "net/json_fields.h"
#include "net/net_error.h"
#include "net/web_url.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace kinelo {

namespace {

// Outside indexes do not always declare their JSON as such: a text body is read as JSON too.
QJsonValue indexJson(const QJsonValue& answer)
{
    if (!answer.isString())
        return answer;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw net::NetError(QStringLiteral("unreadable index answer: %1").arg(error.errorString()));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

DrovaneResult resultFromJson(const QJsonValue& hit)
{
    const net::JsonFields fields(hit, "index hit");
    // The value is dropped: the field is read only because "year" belongs to the expected shape of
    // a hit.
    fields.text("year");
    return {fields.text("title"), fields.text("thumbnail_url"), fields.text("imdb"), fields.text("videos_id")};
}

QList<DrovaneLink> linksFromJson(const QJsonValue& links)
{
    QList<DrovaneLink> result;
    for (const QJsonValue& link : net::jsonArray(links, "index links")) {
        const net::JsonFields fields(link, "index link");
        result.append({fields.text("name"), fields.text("video_size"), fields.text("link")});
    }
    return result;
}

QList<DrovaneSection> seasonsFromJson(const QJsonValue& seasons)
{
    QList<DrovaneSection> result;
    for (const QJsonValue& season : net::jsonArray(seasons, "index seasons")) {
        const net::JsonFields fields(season, "index season");
        result.append({fields.text("session_title"), linksFromJson(fields.value("links"))});
    }
    return result;
}

} // namespace

QList<DrovaneResult> drovaneResultsFromJson(const QJsonValue& answer)
{
    QList<DrovaneResult> results;
    for (const QJsonValue& hit : net::jsonArray(indexJson(answer), "index hits"))
        results.append(resultFromJson(hit));
    return results;
}

DrovaneDetails drovaneDetailsFromJson(const QJsonValue& answer)
{
    // The key is matched as it is spelled here; another spelling would not find the list.
    const QJsonArray found = net::JsonFields(indexJson(answer), "index details").array("detiles");
    if (found.isEmpty())
        throw net::NetError(QStringLiteral("the index has no details of the hit"));
    const net::JsonFields fields(found.first(), "index details");
    DrovaneDetails details;
    details.thumbnail = fields.text("thumbnail_url");
    details.title = fields.text("title");
    details.description = fields.text("description");
    // The flag is text, and only exactly "1" makes a film: "0", "true" or an empty text all lead
    // to the series branch.
    details.isMovie = fields.text("is_movie") == QLatin1String("1");
    // "download_link" has two shapes: a flat list of links for a film, a list of seasons with
    // their own "links" for a series. The flag must therefore be read before it.
    if (details.isMovie)
        details.sections = {{QStringLiteral("لینک های دانلود"), linksFromJson(fields.value("download_link"))}};
    else
        details.sections = seasonsFromJson(fields.value("download_link"));
    return details;
}

std::optional<QString> webAddress(const QString& link)
{
    // Blanks around the link are cut first, so they do not decide whether it counts as an address.
    const QUrl url(link.trimmed());
    if (!net::isWebUrl(url))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

} // namespace kinelo

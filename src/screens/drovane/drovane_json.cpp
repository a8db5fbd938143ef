#include "drovane_json.h"

#include "net/json_fields.h"
#include "net/net_error.h"
#include "net/web_url.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QUrl>
#include <cmath>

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

QString decimalText(double value)
{
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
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
    const QJsonArray found = net::JsonFields(indexJson(answer), "index details").array("detiles");
    if (found.isEmpty())
        throw net::NetError(QStringLiteral("the index has no details of the hit"));
    const net::JsonFields fields(found.first(), "index details");
    DrovaneDetails details;
    details.thumbnail = fields.text("thumbnail_url");
    details.title = fields.text("title");
    details.description = fields.text("description");
    details.isMovie = fields.text("is_movie") == QLatin1String("1");
    if (details.isMovie)
        details.sections = {{QStringLiteral("لینک های دانلود"), linksFromJson(fields.value("download_link"))}};
    else
        details.sections = seasonsFromJson(fields.value("download_link"));
    return details;
}

DrovaneScoreBadge drovaneScoreBadge(const QString& score)
{
    bool readable = false;
    double value = score.trimmed().toDouble(&readable);
    if (!readable || !std::isfinite(value))
        value = 0;
    const QString text = decimalText(value);
    if (value < 4)
        return {text, QColor(0xFF, 0xEB, 0xEB), QColor(0xFD, 0x17, 0x17)};
    if (value == 4)
        return {text, QColor(0xE0, 0xE0, 0xE0), QColor(0x9E, 0x9E, 0x9E)};
    if (value <= 6)
        return {text, QColor(0xF2, 0xE6, 0xD3), QColor(0xC8, 0x79, 0x1F)};
    return {text, QColor(0xD7, 0xF2, 0xD3), QColor(0x12, 0x6B, 0x18)};
}

std::optional<QString> webAddress(const QString& link)
{
    const QUrl url(link.trimmed());
    if (!net::isWebUrl(url))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

} // namespace kinelo

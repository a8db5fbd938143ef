// The outside film index that the Drovane feature searches: bare JSON, no envelope, no version.
#include "api_routes.h"
#include "service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <httplib.h>

namespace kinelo::devserver {

namespace {

QString fileUrl(const Service& service, const QString& path)
{
    return service.baseUrl + QStringLiteral("/files/") + path;
}

// The hit is passed along with its links because the media path is derived from both together; a
// link alone does not determine its file.
QJsonArray linksJson(const Service& service, const DrovaneHit& hit, const QList<DrovaneLink>& links)
{
    QJsonArray array;
    for (const DrovaneLink& link : links)
        array.append(QJsonObject{
            {QStringLiteral("name"), link.name},
            {QStringLiteral("video_size"), link.size},
            {QStringLiteral("link"), fileUrl(service, MediaLibrary::drovaneFilePath(hit, link))}});
    return array;
}

// The shape of the array depends on isMovie: a film gives link objects directly, a series gives
// one object per season with its own "links" array. A reader has to look at "is_movie" before
// walking it.
QJsonArray downloadLinks(const Service& service, const DrovaneHit& hit)
{
    if (hit.isMovie)
        return linksJson(service, hit, hit.links);
    QJsonArray seasons;
    for (const DrovaneSeason& season : hit.seasons)
        seasons.append(
            QJsonObject{{QStringLiteral("session_title"), season.title},
                        {QStringLiteral("links"), linksJson(service, hit, season.links)}});
    return seasons;
}

// Matches a case-insensitive part of the title and keeps catalogue order. Every title contains the
// empty text, so a missing or blank "q" lists the whole index.
QJsonArray search(const Service& service, const QString& text)
{
    QJsonArray hits;
    for (const DrovaneHit& hit : service.catalogue.drovane)
        if (hit.title.contains(text.trimmed(), Qt::CaseInsensitive))
            hits.append(QJsonObject{{QStringLiteral("title"), hit.title},
                                    {QStringLiteral("thumbnail_url"),
                                     fileUrl(service, MediaLibrary::thumbnailPath(hit))},
                                    {QStringLiteral("imdb"), hit.imdb},
                                    {QStringLiteral("videos_id"), hit.id},
                                    {QStringLiteral("year"), hit.year}});
    return hits;
}

// The match is always wrapped in an array, so an unknown id gives an empty "detiles" array and no
// error. The kind of the hit is sent as the text "1" or "0", not as a JSON boolean.
QJsonObject details(const Service& service, const QString& id)
{
    QJsonArray found;
    for (const DrovaneHit& hit : service.catalogue.drovane)
        if (hit.id == id)
            found.append(
                QJsonObject{{QStringLiteral("thumbnail_url"),
                             fileUrl(service, MediaLibrary::thumbnailPath(hit))},
                            {QStringLiteral("is_movie"),
                             hit.isMovie ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("title"), hit.title},
                            {QStringLiteral("description"), hit.description},
                            {QStringLiteral("download_link"), downloadLinks(service, hit)}});
    return {{QStringLiteral("detiles"), found}};
}

Body jsonBody(const QJsonDocument& document)
{
    return {"application/json; charset=utf-8", document.toJson(QJsonDocument::Compact), {}, {}};
}

} // namespace

// The handlers keep a reference to service, so it must outlive the server that runs them.
void addDrovaneIndex(httplib::Server& server, Service& service)
{
    server.Get("/drovane/search", [&service](const httplib::Request& request,
                                             httplib::Response& response) {
        const QString text = QString::fromStdString(request.get_param_value("q"));
        service.sender.send(request, response, jsonBody(QJsonDocument(search(service, text))));
    });
    // get_param_value also sees the fields of a URL-encoded form body, so the id may come from
    // there or from the query.
    server.Post(
        "/drovane/info", [&service](const httplib::Request& request, httplib::Response& response) {
            const QString id = QString::fromStdString(request.get_param_value("id"));
            service.sender.send(request, response, jsonBody(QJsonDocument(details(service, id))));
        });
}

} // namespace kinelo::devserver

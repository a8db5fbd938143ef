/*
 * Reads the service's film requests into MovieRequest records. The list reader takes the plain
 * fields of each element first, then attaches the linked film, decrypting its address and marking
 * it as saved or not. Errors are thrown through unchanged, so a caller gets the whole list or none
 * of it.
 */
#include "request_json.h"

#include "catalogue_json.h"
#include "crypto.h"
#include "json_fields.h"

namespace kinelo::net {

namespace {

std::optional<Movie> linkedFilm(const QJsonValue& request, const QByteArray& key, const QSet<qint64>& savedIds)
{
    const JsonFields fields(request, "request");
    // The has test comes first because reading a missing key throws; a missing "movie" becomes
    // null here and so shares the path of an explicit null.
    const QJsonValue film = fields.has("movie") ? fields.value("movie") : QJsonValue();
    if (film.isNull())
        return std::nullopt;
    const QString address = decryptServerText(JsonFields(film, "film").text("server_address"), key);
    Movie movie = movieFromJson(film, address, false);
    // The saved flag depends on this user's savedIds, so it is set after the film's id has been
    // read.
    movie.isSaved = savedIds.contains(movie.id);
    return movie;
}

} // namespace

MovieRequest movieRequestFromJson(const QJsonValue& request)
{
    const JsonFields fields(request, "request");
    MovieRequest result;
    result.id = fields.integer("id");
    result.status = fields.integer("status");
    result.movie_name = fields.text("movie_name");
    result.created_at = fields.text("created_at");
    return result;
}

QList<MovieRequest> movieRequestsFromJson(const QJsonValue& requests, const QByteArray& key,
                                          const QSet<qint64>& savedIds)
{
    QList<MovieRequest> result;
    for (const QJsonValue& request : jsonArray(requests, "requests")) {
        MovieRequest read = movieRequestFromJson(request);
        read.movie = linkedFilm(request, key, savedIds);
        result.append(read);
    }
    return result;
}

} // namespace kinelo::net

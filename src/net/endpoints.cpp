/*
 * Builds the request addresses and JSON bodies as plain values; nothing here sends anything. Most
 * address functions fill a Query and hand it to path(), which puts the endpoint constant in front,
 * while the film details address places an id between the two. Lists of numbers pass through
 * joined() first and become one comma-separated value. Encoding is left to Query, so callers pass
 * raw text and must not encode it beforehand.
 */
#include "endpoints.h"

#include "query.h"

namespace kinelo::net::endpoints {

namespace {

// An empty query adds nothing, so the result is then the bare endpoint.
QString path(const char* endpoint, const Query& query)
{
    return QLatin1String(endpoint) + query.toString();
}

// An empty list gives an empty text, which addIfSet drops but add sends as a field with no value.
// The commas are encoded later with the rest of the value: 2020 and 2021 become "2020,2021" here
// and "2020%2C2021" in the address.
template <typename T>
QString joined(const QList<T>& values)
{
    QStringList texts;
    for (const T& value : values)
        texts << QString::number(value);
    return texts.join(u',');
}

} // namespace

QString basicData(const QString& version)
{
    return path(kBasicData, Query().add("version", version));
}

QString explore(qint64 page, qint64 categoryId, const QString& version)
{
    return path(kExplore, Query().add("page", page).add("cat_id", categoryId).add("version", version));
}

// Only the filters are optional: with none set, page 1 and version "5" give "?version=5&page=1".
QString getList(const QString& version, const FilmListFilter& filter, qint64 page)
{
    return path(kGetList, Query()
                              .add("version", version)
                              .addIfSet("years", joined(filter.years))
                              .addIfSet("cat", filter.categories.join(u','))
                              .addIfSet("country", filter.countries.join(u','))
                              .addIfSet("sort", filter.sort)
                              .addIfSet("type", filter.type)
                              .add("page", page));
}

QString search(const QString& text, const QString& version)
{
    return path(kSearch, Query().add("text", text).add("version", version));
}

// The id is part of the path, so it has to come before the query: film 42 gives
// "/api/get_full_information/42?version=...". An empty telegramUsername is still sent, as a field
// with no value.
QString fullInformation(qint64 filmId, const QString& version, const QString& telegramUsername)
{
    return QLatin1String(kFullInformation) + QString::number(filmId) +
           Query().add("version", version).add("TelegramUsername", telegramUsername).toString();
}

// An empty requestIds still sends "ids=", because add is used here and not addIfSet.
QString infoRequestMovie(const QString& version, const QList<qint64>& requestIds)
{
    return path(kInfoRequestMovie, Query().add("version", version).add("ids", joined(requestIds)));
}

QString deleteComment(const QString& version, const QString& protectedId)
{
    return path(kDeleteComment, Query().add("version", version).add("id", protectedId));
}

QString setActiveNotify(const QString& version, const QString& username, bool active)
{
    // The flag goes out as the word "true" or "false"; a bare bool would pick the integer overload
    // of add and be sent as 1 or 0.
    return path(kSetActiveNotify, Query()
                                      .add("version", version)
                                      .add("username", username)
                                      .add("is_active", active ? "true" : "false"));
}

QString getUsername(const QString& version, const QString& verificationCode)
{
    return path(kGetUsername, Query().add("version", version).add("code_vrf", verificationCode));
}

QString drovaneInfo(const QString& version, const QString& username)
{
    return path(kDrovaneInfo, Query().add("version", version).add("username", username));
}

QJsonObject sendCommentBody(const QString& username, const QString& text, qint64 movieId)
{
    return {{"username", username}, {"text", text}, {"movie_id", movieId}};
}

QString submitReportPath(const QString& version)
{
    return path(kSubmitReport, Query().add("version", version));
}

QJsonObject submitReportBody(const QString& username, qint64 movieId, const QString& link,
                             const QString& text)
{
    return {{"username", username}, {"movie_id", movieId}, {"link", link}, {"text", text}};
}

QJsonObject subRequestMovieBody(const QString& username, const QString& movieName)
{
    return {{"username", username}, {"movie_name", movieName}};
}

} // namespace kinelo::net::endpoints

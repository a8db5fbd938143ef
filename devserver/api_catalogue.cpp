// Endpoints of the catalogue: start-up data, film list, explore feed, search, full information.
#include "api_call.h"
#include "api_routes.h"
#include "film_query.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <httplib.h>

namespace kinelo::devserver {

namespace {

constexpr qsizetype kListPageSize = 10;
constexpr qsizetype kExplorePageSize = 5;

// An absent field and an empty one both give an empty list, which the callers pass on as no filter
// values. "a,, b" gives "a" and "b".
QStringList splitList(const std::optional<QString>& text)
{
    QStringList values;
    if (text)
        for (const QString& value : text->split(QLatin1Char(','), Qt::SkipEmptyParts))
            values.append(value.trimmed());
    return values;
}

// Single countries, most films first; a co-production counts for each of its countries.
QStringList countries(const Catalogue& catalogue)
{
    // Counts per trimmed name: films from "A, B" and "B" give A one and B two, so B comes first.
    // QMap keeps its keys sorted, which the next step builds on.
    QMap<QString, int> counts;
    for (const Film& film : catalogue.films)
        for (const QString& country : film.movie.country_creator.split(QLatin1Char(',')))
            ++counts[country.trimmed()];
    QStringList names = counts.keys();
    // A stable sort keeps countries with equal counts in the map's alphabetical order, so the
    // result doesn't depend on the order of the films. Each name is a key of the map, so counts[]
    // inserts nothing here.
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return counts[a] > counts[b]; });
    return names;
}

// Each year is listed once, in ascending order: 1402, 1399, 1402 gives 1399, 1402. The search
// through the list is linear in the number of distinct years.
QJsonArray years(const Catalogue& catalogue)
{
    QList<qint64> list;
    for (const Film& film : catalogue.films)
        if (!list.contains(film.movie.year_created))
            list.append(film.movie.year_created);
    std::sort(list.begin(), list.end());
    QJsonArray array;
    for (qint64 year : list)
        array.append(year);
    return array;
}

// Gathers what a client needs at start-up in one reply. The films come from listFilms() with an
// empty query and aren't paged, unlike those of filmList().
QJsonValue basicData(Service& service, ApiCall& call)
{
    const Catalogue& catalogue = service.catalogue;
    QJsonArray ads, categories, news;
    for (const BannerInfo& banner : catalogue.banners)
        ads.append(call.records.banner(banner));
    for (const Category& category : catalogue.categories)
        categories.append(call.records.category(category));
    for (const NewsInfo& item : catalogue.news)
        news.append(call.records.news(item));
    // Only the discovery address is encrypted; the two site addresses go out as plain text.
    const QJsonObject config{
        {QStringLiteral("git_url"), call.records.encrypt(service.discoveryUrl())},
        {QStringLiteral("telegram_url"), service.siteUrl(QStringLiteral("telegram"))},
        {QStringLiteral("instagram_url"), service.siteUrl(QStringLiteral("instagram"))}};
    return QJsonObject{
        {QStringLiteral("config"), config},
        {QStringLiteral("ads"), ads},
        {QStringLiteral("cat"), categories},
        {QStringLiteral("movies"), call.records.films(listFilms(catalogue, {}))},
        {QStringLiteral("notification_serial"), news},
        {QStringLiteral("country"), QJsonArray::fromStringList(countries(catalogue))},
        {QStringLiteral("years"), years(catalogue)}};
}

// Reads and checks all filters before any film is looked at. Absent ones stay empty, and a value
// that isn't understood refuses the call instead of being dropped.
ListQuery listQuery(const Fields& fields)
{
    ListQuery query;
    for (const QString& year : splitList(fields.value(QStringLiteral("years")))) {
        bool ok = false;
        // Appended before ok is tested, which does no harm because the throw discards the whole
        // query. In "1402,abc" the second entry refuses the call.
        query.years.append(year.toLongLong(&ok));
        if (!ok)
            throw Refusal{QStringLiteral("سال %1 نامعتبر است").arg(year)};
    }
    query.categories = splitList(fields.value(QStringLiteral("cat")));
    query.countries = splitList(fields.value(QStringLiteral("country")));
    query.sort = fields.value(QStringLiteral("sort")).value_or(QString());
    query.type = fields.value(QStringLiteral("type")).value_or(QString());
    // An empty sort means none was asked for, so only a non-empty one has to be known. The type
    // below follows the same rule.
    if (!query.sort.isEmpty() && !isKnownSort(query.sort))
        throw Refusal{QStringLiteral("ترتیب %1 شناخته نشد").arg(query.sort)};
    if (!query.type.isEmpty() && !isKnownType(query.type))
        throw Refusal{QStringLiteral("نوع %1 شناخته نشد").arg(query.type)};
    return query;
}

// Filters and sorts first and cuts the page from that result, so page numbers refer to the
// filtered list. Without "page" the first page is given.
QJsonValue filmList(Service& service, ApiCall& call)
{
    const FilmList films = listFilms(service.catalogue, listQuery(call.fields));
    return call.records.films(
        pageOf(films, call.fields.integerOr(QStringLiteral("page"), 1), kListPageSize));
}

// Without "cat_id" the category is 0. Pages come from endlessPageOf() and not pageOf(), so the
// feed has its own paging rule beside its smaller page size.
QJsonValue explore(Service& service, ApiCall& call)
{
    const FilmList films =
        exploreFilms(service.catalogue, call.fields.integerOr(QStringLiteral("cat_id"), 0));
    return call.records.films(
        endlessPageOf(films, call.fields.integerOr(QStringLiteral("page"), 1), kExplorePageSize));
}

// The one required field is "text"; without it the call is refused. All matches are returned in
// one reply, without pages.
QJsonValue search(Service& service, ApiCall& call)
{
    return call.records.films(
        searchFilms(service.catalogue, call.fields.text(QStringLiteral("text"))));
}

// Takes only the comments that reviewedComments() returns for the film, and leaves the sender's
// name out of the reply.
QJsonArray commentsOf(Service& service, qint64 filmId)
{
    QJsonArray comments;
    for (const StoredComment& c : service.users.reviewedComments(filmId))
        comments.append(QJsonObject{{QStringLiteral("id"), c.id},
                                    {QStringLiteral("created_at"), c.createdAt},
                                    {QStringLiteral("is_rejected"), c.rejected},
                                    {QStringLiteral("text"), c.text}});
    return comments;
}

QJsonValue fullInformation(Service& service, ApiCall& call)
{
    bool ok = false;
    // The route accepts any text without a slash as the id, even an empty one. Such calls
    // therefore reach this point and get the refusal in the usual envelope instead of the server's
    // own not-found reply.
    const qint64 id = QString::fromStdString(call.request.matches[1]).toLongLong(&ok);
    // A failed conversion gives 0, so ok is tested first to keep "abc" from being looked up as
    // film 0.
    const Film* film = ok ? service.catalogue.film(id) : nullptr;
    if (!film)
        throw Refusal{QStringLiteral("فیلم مورد نظر یافت نشد")};
    return QJsonObject{{QStringLiteral("links"), call.records.links(*film)},
                       {QStringLiteral("movie"), call.records.film(*film)},
                       {QStringLiteral("comments"), commentsOf(service, id)}};
}

} // namespace

void addCatalogueApi(httplib::Server& server, Service& service)
{
    addApi(server, service, Method::Get, "/api/basic_data", basicData);
    addApi(server, service, Method::Get, "/api/explore", explore);
    addApi(server, service, Method::Get, "/api/getList", filmList);
    addApi(server, service, Method::Get, "/api/search", search);
    // The only pattern here with a capture group; fullInformation() reads it as matches[1].
    addApi(server, service, Method::Get, R"(/api/get_full_information/([^/]*))", fullInformation);
}

} // namespace kinelo::devserver

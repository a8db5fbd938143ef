#include "catalogue_json.h"

#include "crypto.h"
#include "json_fields.h"

namespace kinelo::net {

namespace {

// Keeps the order of the elements. When read throws, the partly filled list is dropped with the
// exception, so a caller gets the whole list or nothing.
template <class Record, class Read>
QList<Record> listOf(const QJsonValue& list, const char* what, Read read)
{
    QList<Record> records;
    for (const QJsonValue& element : jsonArray(list, what))
        records.append(read(element));
    return records;
}

} // namespace

Movie movieFromJson(const QJsonValue& film, const QString& serverAddress, bool isSaved)
{
    const JsonFields f(film, "film");
    Movie m;
    m.id = f.integer("id");
    m.cat_id = f.integer("cat_id");
    m.country_creator = f.text("country_creator");
    m.description = f.text("description");
    m.has_duble = f.boolean("has_duble");
    m.has_subtitle = f.boolean("has_subtitle");
    m.image = f.text("image");
    m.imdb_rate = f.numberOrNumericText("imdb_rate");
    m.is_anime = f.boolean("is_anime");
    m.is_irani = f.boolean("is_irani");
    m.is_serial = f.boolean("is_serial");
    m.name_en = f.text("name_en");
    m.name_fa = f.text("name_fa");
    m.seen = f.integer("seen");
    m.time = f.integer("time");
    m.trailer = f.text("trailer");
    m.year_created = f.integer("year_created");
    // Read only for its check, so that a film without this key still fails. The value itself is
    // the encrypted form; the record takes the decrypted address from the caller.
    f.text("server_address");
    m.server_address = serverAddress;
    m.isSaved = isSaved;
    return m;
}

Category categoryFromJson(const QJsonValue& category)
{
    const JsonFields f(category, "category");
    // The values fill the record by position, so their order here must follow the order in
    // Category.
    return {f.integer("id"), f.text("name"), f.integer("count_movie")};
}

Banner bannerFromJson(const QJsonValue& banner)
{
    const JsonFields f(banner, "banner");
    // image and image_large are both texts, so swapping them would still compile and silently
    // exchange the two pictures.
    return {f.integer("id"), f.text("image"), f.text("image_large"), f.text("link")};
}

SeriesNewsItem seriesNewsFromJson(const QJsonValue& item, const QString& serverAddress, bool isSaved)
{
    const JsonFields f(item, "series news");
    return {f.text("title"), f.text("time_created"), movieFromJson(f.value("movie"), serverAddress, isSaved)};
}

Season seasonFromJson(const QJsonValue& season)
{
    const JsonFields f(season, "season");
    // One bad part throws through here and fails the season, and with it the list of seasons being
    // read.
    return {f.text("season_title"), seasonPartsFromJson(f.value("parts"))};
}

SeasonPart seasonPartFromJson(const QJsonValue& part)
{
    const JsonFields f(part, "part");
    // A part may come without a video or a subtitle. The missing one stays empty, and videoAddress
    // or subtitleAddress then gives none.
    return {f.integer("id"), f.text("title"), f.optionalText("file"), f.optionalText("subtitle")};
}

UserComment commentFromJson(const QJsonValue& comment, const Movie& film, bool confirmed)
{
    const JsonFields f(comment, "comment");
    UserComment c;
    c.id = f.integer("id");
    c.text = f.text("text");
    c.created_at = f.text("created_at");
    // The service's object carries neither this state nor the film; both come from the caller.
    c.confirmed = confirmed;
    c.movie = film;
    c.is_rejected = f.boolean("is_rejected");
    return c;
}

QList<Movie> moviesFromJson(const QJsonValue& films, const QByteArray& key, const QSet<qint64>& savedIds)
{
    const QJsonArray list = jsonArray(films, "films");
    QStringList addresses;
    // Decrypting in a pass of its own means that a wrong key or a damaged address stops the call
    // before a record is built.
    for (const QJsonValue& film : list)
        addresses.append(decryptServerText(JsonFields(film, "film").text("server_address"), key));
    QList<Movie> records;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Both passes follow the list's order, so addresses[i] belongs to list[i]. The false is
        // provisional, because the film's id is known only after reading.
        Movie film = movieFromJson(list[i], addresses[i], false);
        // With savedIds holding only 7, films 5 and 7 come out as not saved and saved.
        film.isSaved = savedIds.contains(film.id);
        records.append(film);
    }
    return records;
}

// Works in two passes like moviesFromJson, but the encrypted address sits one level deeper, in
// each item's "movie" object.
QList<SeriesNewsItem> seriesNewsListFromJson(const QJsonValue& items, const QByteArray& key,
                                             const QSet<qint64>& savedIds)
{
    const QJsonArray list = jsonArray(items, "series news");
    QStringList addresses;
    for (const QJsonValue& item : list) {
        const JsonFields film(JsonFields(item, "series news").value("movie"), "film");
        addresses.append(decryptServerText(film.text("server_address"), key));
    }
    QList<SeriesNewsItem> records;
    for (qsizetype i = 0; i < list.size(); ++i) {
        SeriesNewsItem item = seriesNewsFromJson(list[i], addresses[i], false);
        item.movie.isSaved = savedIds.contains(item.movie.id);
        records.append(item);
    }
    return records;
}

QList<Category> categoriesFromJson(const QJsonValue& categories)
{
    return listOf<Category>(categories, "categories", categoryFromJson);
}

QList<Banner> bannersFromJson(const QJsonValue& banners)
{
    return listOf<Banner>(banners, "banners", bannerFromJson);
}

QList<Season> seasonsFromJson(const QJsonValue& seasons)
{
    return listOf<Season>(seasons, "seasons", seasonFromJson);
}

QList<SeasonPart> seasonPartsFromJson(const QJsonValue& parts)
{
    return listOf<SeasonPart>(parts, "parts", seasonPartFromJson);
}

QList<UserComment> commentsFromJson(const QJsonValue& comments, const Movie& film, bool confirmed)
{
    // Capturing film and confirmed by reference is enough, since listOf has finished calling the
    // lambda when it returns.
    return listOf<UserComment>(comments, "comments",
                               [&](const QJsonValue& comment) { return commentFromJson(comment, film, confirmed); });
}

// The texts are just their own field names, so posterAddress gives "server_address/image" for this
// film, which is no absolute address. Fields not set here keep Movie's defaults.
Movie placeholderFilm()
{
    Movie m;
    m.year_created = 2000;
    m.country_creator = QStringLiteral("country_creator");
    m.description = QStringLiteral("description");
    m.image = QStringLiteral("image");
    m.name_en = QStringLiteral("name_en");
    m.name_fa = QStringLiteral("name_fa");
    m.trailer = QStringLiteral("trailer");
    m.server_address = QStringLiteral("server_address");
    return m;
}

} // namespace kinelo::net

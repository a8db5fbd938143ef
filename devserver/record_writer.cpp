/*
 * Writes catalogue records as the JSON that the service's answers carry. Films, news, banners,
 * categories and part lists each have a method; news embeds a whole film through the same method
 * that film lists use. File paths inside a film stay relative, and the film names its file server
 * in an encrypted field, while banners carry complete plain addresses. The one state that changes
 * is a flag that makes the first film written come out in a wrong shape, so the order of calls on
 * one writer decides which film that is.
 */
#include "record_writer.h"

#include "media_library.h"
#include "net/crypto.h"

namespace kinelo::devserver {

namespace {

// A missing text is written as an explicit null, so a part keeps the same four keys whether or not
// it has a file or subtitle.
QJsonValue optionalText(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonObject partJson(const FilmPart& part)
{
    return {{QStringLiteral("id"), part.id},
            {QStringLiteral("title"), part.title},
            {QStringLiteral("file"), optionalText(part.file)},
            {QStringLiteral("subtitle"), optionalText(part.subtitle)}};
}

QJsonArray partsJson(const QList<FilmPart>& parts)
{
    QJsonArray array;
    for (const FilmPart& part : parts)
        array.append(partJson(part));
    return array;
}

} // namespace

RecordWriter::RecordWriter(const Catalogue& catalogue, const QByteArray& key,
                           const QString& baseUrl, bool wrongFirstFilm)
    : m_catalogue(catalogue), m_key(key), m_baseUrl(baseUrl), m_wrongShapePending(wrongFirstFilm)
{
}

// Not const, because writing a film may use up the pending wrong shape.
QJsonObject RecordWriter::film(const Film& film)
{
    const Movie& m = film.movie;
    QJsonObject object{{QStringLiteral("id"), m.id},
                       {QStringLiteral("cat_id"), m.cat_id},
                       {QStringLiteral("country_creator"), m.country_creator},
                       {QStringLiteral("description"), m.description},
                       {QStringLiteral("has_duble"), m.has_duble},
                       {QStringLiteral("has_subtitle"), m.has_subtitle},
                       {QStringLiteral("image"), m.image},
                       {QStringLiteral("imdb_rate"), film.imdb},
                       {QStringLiteral("is_anime"), m.is_anime},
                       {QStringLiteral("is_irani"), m.is_irani},
                       {QStringLiteral("is_serial"), m.is_serial},
                       {QStringLiteral("name_en"), m.name_en},
                       {QStringLiteral("name_fa"), m.name_fa},
                       {QStringLiteral("seen"), m.seen},
                       {QStringLiteral("time"), m.time},
                       {QStringLiteral("trailer"), m.trailer},
                       {QStringLiteral("year_created"), m.year_created},
                       {QStringLiteral("server_address"), encrypt(fileServer(film))}};
    // Cleared at once, so only one film per writer is affected. Insert replaces the values set
    // above: an id of 7 becomes the text "7", and the rating becomes "N/A". All other fields stay
    // as they were.
    if (m_wrongShapePending) {
        m_wrongShapePending = false;
        object.insert(QStringLiteral("id"), QString::number(m.id));
        object.insert(QStringLiteral("imdb_rate"), QStringLiteral("N/A"));
    }
    return object;
}

// Keeps the order of the list, so when the wrong shape is pending its first film takes it; an
// empty list leaves it pending.
QJsonArray RecordWriter::films(const FilmList& films)
{
    QJsonArray array;
    for (const Film* f : films)
        array.append(film(*f));
    return array;
}

// The shape depends on is_serial: a plain film gives a flat array of parts, a serial an array of
// seasons that each hold their own parts. A reader needs that flag from the film record to tell
// them apart.
QJsonArray RecordWriter::links(const Film& film) const
{
    if (!film.movie.is_serial)
        return partsJson(film.parts);
    QJsonArray seasons;
    for (const FilmSeason& season : film.seasons)
        seasons.append(QJsonObject{{QStringLiteral("season_title"), season.title},
                                   {QStringLiteral("parts"), partsJson(season.parts)}});
    return seasons;
}

QJsonObject RecordWriter::category(const Category& category) const
{
    return {{QStringLiteral("id"), category.id},
            {QStringLiteral("name"), category.name},
            {QStringLiteral("count_movie"), category.count_movie}};
}

QJsonObject RecordWriter::banner(const BannerInfo& banner) const
{
    // bannerPath is relative to a file server's root, so the root is put in front here.
    const QString files = m_baseUrl + QStringLiteral("/files/");
    return {{QStringLiteral("id"), banner.id},
            {QStringLiteral("image"), files + MediaLibrary::bannerPath(banner.id, false)},
            {QStringLiteral("image_large"), files + MediaLibrary::bannerPath(banner.id, true)},
            {QStringLiteral("link"), m_baseUrl + QStringLiteral("/site/") + banner.page}};
}

QJsonObject RecordWriter::news(const NewsInfo& news)
{
    // The film id must exist in the catalogue, because the lookup result is dereferenced directly.
    // The film goes through film(), so a news item can be the one that takes the wrong shape.
    return {{QStringLiteral("title"), news.title},
            {QStringLiteral("time_created"), news.timeCreated},
            {QStringLiteral("movie"), film(*m_catalogue.film(news.filmId))}};
}

QString RecordWriter::encrypt(const QString& plainText) const
{
    return net::encryptServerText(plainText, m_key);
}

QString RecordWriter::fileServer(const Film& film) const
{
    return m_baseUrl + (film.mirrored ? QStringLiteral("/mirror") : QStringLiteral("/files"));
}

} // namespace kinelo::devserver

#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kinelo {

struct Category
{
    qint64 id = 0;
    QString name;
    qint64 count_movie = 0;
    friend bool operator==(const Category&, const Category&) = default;
};

// One film or series of the catalogue. server_address is already decrypted.
struct Movie
{
    qint64 id = 0;
    qint64 cat_id = 0;
    qint64 time = 0;
    QString country_creator;
    bool is_irani = false;
    qint64 year_created = 0;
    bool is_anime = false;
    bool is_serial = false;
    bool has_subtitle = false;
    bool has_duble = false;
    qint64 seen = 0;
    double imdb_rate = 0.0;
    QString name_fa;
    QString name_en;
    QString description;
    QString image;
    QString trailer;
    QString server_address;
    bool isSaved = false;
    friend bool operator==(const Movie&, const Movie&) = default;
};

struct SeriesNewsItem
{
    QString title;
    QString time_created;
    Movie movie;
    friend bool operator==(const SeriesNewsItem&, const SeriesNewsItem&) = default;
};

struct MovieRequest
{
    qint64 id = 0;
    qint64 status = 0;
    QString movie_name;
    QString created_at;
    std::optional<Movie> movie;  // set once the service has added the film
    friend bool operator==(const MovieRequest&, const MovieRequest&) = default;
};

struct UserComment
{
    qint64 id = 0;
    QString text;
    QString created_at;
    bool confirmed = false;
    Movie movie;
    bool is_rejected = false;
    friend bool operator==(const UserComment&, const UserComment&) = default;
};

struct Banner
{
    qint64 id = 0;
    QString image;
    QString image_large;
    QString link;
    friend bool operator==(const Banner&, const Banner&) = default;
};

// One file of a film or of a season: read from the service, never stored.
struct SeasonPart
{
    qint64 id = 0;
    QString title;
    std::optional<QString> file;      // path of the video on the film's file server
    std::optional<QString> subtitle;  // path of the subtitle on the film's file server
    friend bool operator==(const SeasonPart&, const SeasonPart&) = default;
};

// One season of a series with its files, in order: read from the service, never stored.
struct Season
{
    QString season_title;
    QList<SeasonPart> parts;
    friend bool operator==(const Season&, const Season&) = default;
};

struct DrovaneEntry
{
    QString thumbnail;
    QString label;
    QString link;
    friend bool operator==(const DrovaneEntry&, const DrovaneEntry&) = default;
};

} // namespace kinelo

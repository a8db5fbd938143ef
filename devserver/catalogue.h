#pragma once

#include "catalogue/records.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace kinelo::devserver {

// One file of a film as the links list names it. Paths are relative to the file server.
struct FilmPart
{
    qint64 id = 0;
    QString title;
    std::optional<QString> file;
    std::optional<QString> subtitle;
    QString mediaFile;      // what file serves: a generated video of the media folder
    int subtitleIndex = -1; // what subtitle serves: an index into Catalogue::subtitles
};

struct FilmSeason
{
    QString title;
    QList<FilmPart> parts;
};

struct Film
{
    Movie movie;           // server_address stays empty: it is encrypted per answer
    QJsonValue imdb;       // as the data gives it: a number or a decimal text
    bool mirrored = false; // lies on the second file server
    bool hasTrailer = true;
    QList<FilmPart> parts;     // films
    QList<FilmSeason> seasons; // series
};

struct BannerInfo
{
    qint64 id = 0;
    QString title;
    QString subtitle;
    QString page; // name of the page under /site/ that the banner links to
};

struct NewsInfo
{
    QString title;
    QString timeCreated;
    qint64 filmId = 0;
};

struct SeedComment
{
    qint64 id = 0;
    qint64 filmId = 0;
    QString text;
    QString createdAt;
    bool rejected = false;
};

struct DrovaneLink
{
    QString name;
    QString size;
    QString mediaFile;
};

struct DrovaneSeason
{
    QString title;
    QList<DrovaneLink> links;
};

struct DrovaneHit
{
    QString id;
    QString title;
    QString year;
    QString imdb;
    bool isMovie = true;
    QString description;
    QList<DrovaneLink> links;     // films
    QList<DrovaneSeason> seasons; // series
};

struct SubtitleText
{
    bool byteOrderMark = false;
    bool carriageReturns = false;
    struct Cue
    {
        QString start;
        QString end;
        QString text;
    };
    QList<Cue> cues;
};

struct Catalogue
{
    QList<Category> categories; // count_movie counted from the films
    QList<Film> films;
    QStringList trailerFiles;
    QList<BannerInfo> banners;
    QList<NewsInfo> news;
    QList<SeedComment> comments;
    QStringList blockedWords;
    QStringList drovaneMembers;
    QList<DrovaneHit> drovane;
    QList<SubtitleText> subtitles;

    const Film* film(qint64 id) const;
    QString categoryName(qint64 id) const; // empty when no category has that id
};

// Reads the sample catalogue (the JSON of data/catalogue.json). Throws std::runtime_error naming
// the entry that is malformed.
Catalogue loadCatalogue(const QByteArray& json);

// Adds to the first film that is not a series a part whose video is mediaFile (a large file for
// benchmarks of transfers).
void addBigFilePart(Catalogue& catalogue, const QString& mediaFile, qint64 megabytes);

// The name a download is saved under is the Base64 of the last path segment (standard alphabet),
// so a name whose Base64 holds a "/" would split the segment.
QString downloadSegment(const QString& name);

} // namespace kinelo::devserver

/*
 * Reads the sample catalogue from JSON and works out what the JSON leaves out: part ids, download
 * paths, the subtitle of each part and the number of films per category. loadCatalogue() drives
 * it, and the small typed readers throw on the first missing or mistyped required value, so a
 * caller gets a complete catalogue or an exception. The order of loading matters: part rules come
 * before films, films before the category counts and the news check, and the shared subtitles
 * before the full-length part, which adds its own at the end. addBigFilePart() works on a
 * catalogue that is already loaded.
 */
#include "catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <stdexcept>

namespace kinelo::devserver {

namespace {

// Marked noreturn so that the readers can end in a failing branch without returning a made-up
// value.
[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(QStringLiteral("sample catalogue: %1").arg(what).toStdString());
}

// Only an absent key fails here. A JSON null passes and is caught by the type check of the caller;
// where names the entry in the message.
QJsonValue required(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        fail(QStringLiteral("%1 lacks \"%2\"").arg(where, key));
    return value;
}

QString text(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = required(object, key, where);
    if (!value.isString())
        fail(QStringLiteral("\"%2\" of %1 is not a text").arg(where, key));
    return value.toString();
}

// Qt reports every JSON number as a double, whole ones included, so isDouble() is the right test
// for an integer too.
qint64 integer(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = required(object, key, where);
    if (!value.isDouble())
        fail(QStringLiteral("\"%2\" of %1 is not a number").arg(where, key));
    return value.toInteger();
}

// An absent key is undefined and so not an array, which means that an empty list must be written
// out as []. The elements are not checked here.
QJsonArray list(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        fail(QStringLiteral("\"%1\" is not a list").arg(key));
    return value.toArray();
}

struct Quality
{
    QString tag;
    QString title;
    QString mediaFile;
};

// What the film rows need to know besides their own entry.
struct PartRules
{
    // The order is that of the JSON, and it fixes the part ids: the first quality becomes part 1
    // of every film.
    QList<Quality> qualities;
    Quality episodeQuality;
    // Only the subtitles shared by turns; the one of the full-length part is not counted.
    int subtitleCount = 0;
};

QString suffixOf(const QString& fileName)
{
    // Takes what follows the last dot: "a.b.mp4" gives "mp4", and a name without a dot is returned
    // unchanged.
    return fileName.section(QLatin1Char('.'), -1);
}

// Release-style file name stem: "The Last Train" -> "The.Last.Train".
QString fileStem(const QJsonObject& entry, const QString& nameEn)
{
    // Lets an entry set its stem directly; the text is used as it stands, without the clean-up
    // below.
    if (entry.contains(QLatin1String("file_stem")))
        return entry.value(QLatin1String("file_stem")).toString();
    QString stem = nameEn;
    // Spaces have to become dots before the clean-up, which would otherwise delete them and join
    // the words: "Spider-Man: Home" becomes "Spider-Man.Home".
    stem.replace(QLatin1Char(' '), QLatin1Char('.'));
    stem.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")));
    return stem;
}

// Videos lie under films/<id>/ or series/<id>/, subtitles under subs/<id>/.
struct PartPlace
{
    QString videoFolder;
    QString subtitleFolder;
};

// Both folders end in a slash, so a file name can be appended directly: series 12 gives
// "series/12/" and "subs/12/".
PartPlace placeOf(const Film& film)
{
    const QString id = QString::number(film.movie.id);
    const QString kind =
        film.movie.is_serial ? QStringLiteral("series/") : QStringLiteral("films/");
    return {kind + id + QLatin1Char('/'), QStringLiteral("subs/") + id + QLatin1Char('/')};
}

// stem: the file name before the quality, e.g. "Comet.2026" or "Black.Code.S01E02".
FilmPart makePart(qint64 id, const QString& title, const PartPlace& place, const QString& stem,
                  const Quality& quality, std::optional<int> subtitleIndex)
{
    FilmPart part;
    part.id = id;
    part.title = title;
    // Video and subtitle share this stem, so their names match up to the ending. With the tag
    // "720p" and an mp4 media file, "Comet.2026" gives "Comet.2026.720p.mp4" and
    // "Comet.2026.720p.fa.srt". Only the name is encoded by downloadSegment(); the folder stays
    // readable.
    const QString nameStem = stem + QLatin1Char('.') + quality.tag;
    part.file = place.videoFolder +
                downloadSegment(nameStem + QLatin1Char('.') + suffixOf(quality.mediaFile));
    part.mediaFile = quality.mediaFile;
    // Without an index both subtitle fields keep their defaults, so part.subtitle stays empty.
    if (subtitleIndex) {
        part.subtitle =
            place.subtitleFolder + downloadSegment(nameStem + QStringLiteral(".fa.srt"));
        part.subtitleIndex = *subtitleIndex;
    }
    return part;
}

// Deals the shared subtitles out in turn, and the same part gets the same one at every start: film
// 7, part 2 with four subtitles gives 9 % 4 = 1. The test for zero also keeps the remainder from
// dividing by zero.
std::optional<int> subtitleFor(const Film& film, qint64 partNumber, const PartRules& rules)
{
    if (!film.movie.has_subtitle || rules.subtitleCount == 0)
        return std::nullopt;
    return int((film.movie.id + partNumber) % rules.subtitleCount);
}

void addFilmParts(Film& film, const QJsonObject& entry, const QString& stem, const PartRules& rules)
{
    const qint64 id = film.movie.id;
    const PartPlace place = placeOf(film);
    const QString yearStem = stem + QLatin1Char('.') + QString::number(film.movie.year_created);
    // Film 12 gets the parts 1201, 1202 and so on. The numbers 50, 98 and 99 of each film are
    // taken by the full-length, large and upcoming parts, so the list of qualities has to stay
    // shorter than 50.
    for (qsizetype i = 0; i < rules.qualities.size(); ++i)
        film.parts.append(makePart(id * 100 + i + 1, rules.qualities[i].title, place, yearStem,
                                   rules.qualities[i], subtitleFor(film, i, rules)));
    if (entry.contains(QLatin1String("upcoming"))) {
        // Announces a part that does not exist yet: it has an id and a title but no file, media
        // file or subtitle.
        FilmPart upcoming;
        upcoming.id = id * 100 + 99;
        upcoming.title =
            entry.value(QLatin1String("upcoming")).toString() + QStringLiteral(" (به زودی)");
        film.parts.append(upcoming);
    }
}

void addSeasons(Film& film, const QJsonArray& episodeCounts, const QString& stem,
                const PartRules& rules)
{
    const qint64 id = film.movie.id;
    const PartPlace place = placeOf(film);
    for (qsizetype s = 0; s < episodeCounts.size(); ++s) {
        FilmSeason season;
        const int seasonNumber = int(s) + 1;
        season.title = QStringLiteral("فصل %1").arg(seasonNumber);
        // Each array element is the number of episodes of one season; an element that is not a
        // number counts as 0 and gives a season without parts.
        for (int e = 1; e <= episodeCounts[s].toInt(); ++e) {
            // Both numbers are padded to two digits, as in ".S01E02".
            const QString episodeStem = stem + QStringLiteral(".S%1E%2")
                                                   .arg(seasonNumber, 2, 10, QLatin1Char('0'))
                                                   .arg(e, 2, 10, QLatin1Char('0'));
            // Season 1, episode 2 of series 12 gets 12000 + 100 + 2 = 12102. Ids stay distinct
            // within a series as long as a season has fewer than 100 episodes.
            season.parts.append(makePart(id * 1000 + seasonNumber * 100 + e,
                                         QStringLiteral("قسمت %1").arg(e), place, episodeStem,
                                         rules.episodeQuality, subtitleFor(film, e, rules)));
        }
        film.seasons.append(season);
    }
}

Film readFilm(const QJsonObject& entry, const PartRules& rules)
{
    // Built before the id is checked so that every message can name the film; a missing id shows
    // as 0 here and then fails below.
    const QString where =
        QStringLiteral("film %1").arg(entry.value(QLatin1String("id")).toInteger());
    Film film;
    Movie& m = film.movie;
    m.id = integer(entry, QStringLiteral("id"), where);
    m.cat_id = integer(entry, QStringLiteral("cat"), where);
    m.name_fa = text(entry, QStringLiteral("fa"), where);
    m.name_en = text(entry, QStringLiteral("en"), where);
    m.country_creator = text(entry, QStringLiteral("country"), where);
    m.year_created = integer(entry, QStringLiteral("year"), where);
    m.time = integer(entry, QStringLiteral("time"), where);
    m.seen = integer(entry, QStringLiteral("seen"), where);
    m.description = text(entry, QStringLiteral("desc"), where);
    // The mere presence of "seasons" makes an entry a series, and decides further down which kind
    // of parts it gets.
    m.is_serial = entry.contains(QLatin1String("seasons"));
    // These flags are optional, and an absent one reads as false.
    m.is_anime = entry.value(QLatin1String("anime")).toBool();
    m.has_duble = entry.value(QLatin1String("duble")).toBool();
    m.has_subtitle = entry.value(QLatin1String("sub")).toBool();
    // Only the first country of a comma-separated list decides, so a co-production counts only
    // when it is named first. Splitting an empty text still gives one element, which makes first()
    // valid.
    m.is_irani =
        m.country_creator.split(QLatin1Char(',')).first().trimmed() == QStringLiteral("ایران");
    m.image = QStringLiteral("posters/%1.jpg").arg(m.id);
    m.trailer = QStringLiteral("trailers/%1.mp4").arg(m.id);
    // The JSON value is kept as it was written, number or text, next to the plain number in
    // imdb_rate. A text that is no number gives a rate of 0.
    film.imdb = required(entry, QStringLiteral("imdb"), where);
    if (!film.imdb.isDouble() && !film.imdb.isString())
        fail(where + QStringLiteral(": \"imdb\" is neither a number nor a text"));
    m.imdb_rate = film.imdb.isDouble() ? film.imdb.toDouble() : film.imdb.toString().toDouble();
    // Derived from the id so that the catalogue holds both kinds: films with even ids are
    // mirrored.
    film.mirrored = m.id % 2 == 0;
    film.hasTrailer = !entry.value(QLatin1String("no_trailer")).toBool();

    // The parts come last because their names and ids are built from the id, year, English name,
    // series flag and subtitle flag set above.
    const QString stem = fileStem(entry, m.name_en);
    if (m.is_serial)
        addSeasons(film, entry.value(QLatin1String("seasons")).toArray(), stem, rules);
    else
        addFilmParts(film, entry, stem, rules);
    return film;
}

PartRules readPartRules(const QJsonObject& root)
{
    PartRules rules;
    for (const QJsonValue& value : list(root, QStringLiteral("qualities"))) {
        const QJsonObject q = value.toObject();
        const QString where = QStringLiteral("a quality");
        rules.qualities.append({text(q, QStringLiteral("tag"), where),
                                text(q, QStringLiteral("title"), where),
                                text(q, QStringLiteral("asset"), where)});
    }
    const QString episodeTag = root.value(QLatin1String("episode_quality")).toString();
    // Episodes come in one quality, picked by its tag from the list just read; a missing or
    // unknown tag stops the loading here and not at the first series.
    auto match = std::find_if(rules.qualities.begin(), rules.qualities.end(),
                              [&](const Quality& q) { return q.tag == episodeTag; });
    if (match == rules.qualities.end())
        fail(QStringLiteral("\"episode_quality\" names no quality"));
    rules.episodeQuality = *match;
    // Counted before the subtitles themselves are read. Indexes below this number are valid later
    // because loadCatalogue() appends the same list in the same order.
    rules.subtitleCount = int(list(root, QStringLiteral("subtitles")).size());
    return rules;
}

QList<DrovaneLink> readDrovaneLinks(const QJsonArray& links, const QString& where)
{
    QList<DrovaneLink> result;
    for (const QJsonValue& value : links) {
        const QJsonObject link = value.toObject();
        result.append({text(link, QStringLiteral("name"), where),
                       text(link, QStringLiteral("size"), where),
                       text(link, QStringLiteral("asset"), where)});
    }
    return result;
}

DrovaneHit readDrovaneHit(const QJsonObject& entry)
{
    const QString where =
        QStringLiteral("Drovane hit %1").arg(entry.value(QLatin1String("id")).toString());
    DrovaneHit hit;
    hit.id = text(entry, QStringLiteral("id"), where);
    hit.title = text(entry, QStringLiteral("title"), where);
    hit.year = text(entry, QStringLiteral("year"), where);
    hit.imdb = text(entry, QStringLiteral("imdb"), where);
    hit.isMovie = entry.value(QLatin1String("movie")).toBool();
    hit.description = text(entry, QStringLiteral("desc"), where);
    // The flag decides which list is required: "links" for a movie, "seasons" otherwise. The other
    // one is not looked at.
    if (hit.isMovie) {
        hit.links = readDrovaneLinks(list(entry, QStringLiteral("links")), where);
        return hit;
    }
    for (const QJsonValue& value : list(entry, QStringLiteral("seasons"))) {
        const QJsonObject season = value.toObject();
        hit.seasons.append({text(season, QStringLiteral("title"), where),
                            readDrovaneLinks(list(season, QStringLiteral("links")), where)});
    }
    return hit;
}

SubtitleText readSubtitle(const QJsonObject& entry)
{
    SubtitleText subtitle;
    subtitle.byteOrderMark = entry.value(QLatin1String("bom")).toBool();
    subtitle.carriageReturns = entry.value(QLatin1String("crlf")).toBool();
    // Each cue is an array of exactly three values. Only the count is checked; a value that is not
    // a text becomes an empty one.
    for (const QJsonValue& cue : list(entry, QStringLiteral("cues"))) {
        const QJsonArray fields = cue.toArray();
        if (fields.size() != 3)
            fail(QStringLiteral("a subtitle cue is not [start, end, text]"));
        subtitle.cues.append({fields[0].toString(), fields[1].toString(), fields[2].toString()});
    }
    return subtitle;
}

// One film has a minutes-long file with a subtitle over its whole length, for trying seeking,
// resuming and subtitle timing. Its subtitle comes after those the other parts take turns on.
void addFullLengthPart(Catalogue& catalogue, const QJsonObject& entry)
{
    // The part is optional: an absent "full_length" arrives as an empty object and changes
    // nothing.
    if (entry.isEmpty())
        return;
    const QString where = QStringLiteral("the full-length part");
    const qint64 filmId = integer(entry, QStringLiteral("film"), where);
    // The film must be loaded already and must not be a series, as the part goes into film->parts,
    // while episodes are kept in seasons.
    auto film = std::find_if(catalogue.films.begin(), catalogue.films.end(),
                             [&](const Film& f) { return f.movie.id == filmId; });
    if (film == catalogue.films.end() || film->movie.is_serial)
        fail(QStringLiteral("the full-length part names no film: %1").arg(filmId));
    // Appended first because makePart() below takes its index from the new size: after four shared
    // subtitles this one has index 4, which subtitleFor() cannot return.
    catalogue.subtitles.append(readSubtitle(entry.value(QLatin1String("subtitle")).toObject()));
    const Quality quality{text(entry, QStringLiteral("tag"), where),
                          text(entry, QStringLiteral("title"), where),
                          text(entry, QStringLiteral("asset"), where)};
    // The empty entry means that no "file_stem" applies, so the stem comes from the English name.
    const QString stem = fileStem({}, film->movie.name_en) + QLatin1Char('.') +
                         QString::number(film->movie.year_created);
    // Film 12 gets part 1250. The subtitle is passed directly, so the part has one whatever the
    // film's has_subtitle says.
    film->parts.append(makePart(filmId * 100 + 50, quality.title, placeOf(*film), stem, quality,
                                int(catalogue.subtitles.size() - 1)));
}

QStringList texts(const QJsonArray& array)
{
    QStringList result;
    for (const QJsonValue& value : array)
        result.append(value.toString());
    return result;
}

// Needs the complete list of films and replaces the zeros that the categories were loaded with.
void countFilmsPerCategory(Catalogue& catalogue)
{
    for (Category& category : catalogue.categories)
        category.count_movie =
            std::count_if(catalogue.films.cbegin(), catalogue.films.cend(),
                          [&](const Film& f) { return f.movie.cat_id == category.id; });
}

} // namespace

// Returns a pointer into the films list, or null for an unknown id. It is valid only while that
// list is neither changed nor destroyed.
const Film* Catalogue::film(qint64 id) const
{
    auto match = std::find_if(films.cbegin(), films.cend(),
                              [id](const Film& f) { return f.movie.id == id; });
    return match == films.cend() ? nullptr : &*match;
}

// An unknown id gives an empty text, for which Artwork::poster() draws a substitute word.
QString Catalogue::categoryName(qint64 id) const
{
    for (const Category& category : categories)
        if (category.id == id)
            return category.name;
    return {};
}

QString downloadSegment(const QString& name)
{
    const QString segment = QString::fromLatin1(name.toUtf8().toBase64());
    if (segment.contains(QLatin1Char('/')))
        fail(QStringLiteral("the file name \"%1\" gives a Base64 segment with a slash").arg(name));
    return segment;
}

void addBigFilePart(Catalogue& catalogue, const QString& mediaFile, qint64 megabytes)
{
    // Takes the first entry that is not a series, so the large file appears under a film with a
    // plain list of parts.
    auto film = std::find_if(catalogue.films.begin(), catalogue.films.end(),
                             [](const Film& f) { return !f.movie.is_serial; });
    if (film == catalogue.films.end())
        fail(QStringLiteral("no film to hold the large file"));
    FilmPart part;
    // Number 98 lies next to the upcoming part's 99, so film 12 gets part 1298. Adding a second
    // large file would repeat the id.
    part.id = film->movie.id * 100 + 98;
    part.title = QStringLiteral("فایل حجیم %1 مگابایت").arg(megabytes);
    // The size appears in the title and the file name only; the media file itself has to exist
    // already and is not opened here.
    part.file = QStringLiteral("big/") +
                downloadSegment(QStringLiteral("Kinelo.Benchmark.%1MB.bin").arg(megabytes));
    part.mediaFile = mediaFile;
    film->parts.append(part);
}

Catalogue loadCatalogue(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Covers both broken JSON, where the document is null, and valid JSON whose top level is an
    // array; in the second case the error text reports no error.
    if (!document.isObject())
        fail(QStringLiteral("not a JSON object (%1)").arg(error.errorString()));
    const QJsonObject root = document.object();

    Catalogue catalogue;
    for (const QJsonValue& value : list(root, QStringLiteral("categories"))) {
        const QJsonObject entry = value.toObject();
        // The count starts at 0 and is filled in by countFilmsPerCategory() once the films are
        // known.
        catalogue.categories.append(
            {integer(entry, QStringLiteral("id"), QStringLiteral("a category")),
             text(entry, QStringLiteral("name"), QStringLiteral("a category")), 0});
    }
    // Read before the films, because every film's parts are built from these rules while the film
    // is read.
    const PartRules rules = readPartRules(root);
    for (const QJsonValue& value : list(root, QStringLiteral("films")))
        catalogue.films.append(readFilm(value.toObject(), rules));
    countFilmsPerCategory(catalogue);
    catalogue.trailerFiles = texts(list(root, QStringLiteral("trailers")));

    for (const QJsonValue& value : list(root, QStringLiteral("banners"))) {
        const QJsonObject entry = value.toObject();
        const QString where = QStringLiteral("a banner");
        catalogue.banners.append({integer(entry, QStringLiteral("id"), where),
                                  text(entry, QStringLiteral("title"), where),
                                  text(entry, QStringLiteral("subtitle"), where),
                                  text(entry, QStringLiteral("page"), where)});
    }
    for (const QJsonValue& value : list(root, QStringLiteral("series_news"))) {
        const QJsonObject entry = value.toObject();
        const QString where = QStringLiteral("a series news item");
        NewsInfo news{text(entry, QStringLiteral("title"), where),
                      text(entry, QStringLiteral("time_created"), where),
                      integer(entry, QStringLiteral("film"), where)};
        // Looks into the films loaded above, so the news has to come after them. A wrong id is
        // reported at loading and not when the news is first asked for.
        if (!catalogue.film(news.filmId))
            fail(QStringLiteral("series news names the unknown film %1").arg(news.filmId));
        catalogue.news.append(news);
    }
    for (const QJsonValue& value : list(root, QStringLiteral("comments"))) {
        const QJsonObject entry = value.toObject();
        const QString where = QStringLiteral("a comment");
        catalogue.comments.append({integer(entry, QStringLiteral("id"), where),
                                   integer(entry, QStringLiteral("film"), where),
                                   text(entry, QStringLiteral("text"), where),
                                   text(entry, QStringLiteral("created_at"), where),
                                   entry.value(QLatin1String("rejected")).toBool()});
    }
    catalogue.blockedWords = texts(list(root, QStringLiteral("blocked_words")));
    catalogue.drovaneMembers = texts(list(root, QStringLiteral("drovane_members")));
    for (const QJsonValue& value : list(root, QStringLiteral("drovane")))
        catalogue.drovane.append(readDrovaneHit(value.toObject()));
    // Keeps the order of the JSON, since the parts already hold indexes into this list.
    for (const QJsonValue& value : list(root, QStringLiteral("subtitles")))
        catalogue.subtitles.append(readSubtitle(value.toObject()));
    // Comes last so that its subtitle lands behind the shared ones and leaves their indexes
    // unchanged.
    addFullLengthPart(catalogue, root.value(QLatin1String("full_length")).toObject());
    return catalogue;
}

} // namespace kinelo::devserver

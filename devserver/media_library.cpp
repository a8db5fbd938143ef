/*
 * Maps each path that the file servers offer to what answers it, and builds the answer when the
 * path is looked up. The constructor walks the films, banners and Drovane hits once and fills a
 * table of entries; afterwards that table is only read, so lookups take no lock for it. A lookup
 * gives a video as a file path in the media folder, while subtitles and pictures come as bytes.
 * Pictures are drawn on demand and kept in a second map, which has its own mutex because several
 * server workers can ask at once. Entries point into the catalogue, which must therefore outlive
 * the library unchanged.
 */
#include "media_library.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

namespace kinelo::devserver {

namespace {

// Compares the suffix in lower case, so CLIP.MP4 counts as video/mp4. A suffix outside the list,
// such as that of big-64MB.bin, gives the general binary type.
std::string contentTypeOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg"))
        return "image/jpeg";
    if (suffix == QLatin1String("mp4"))
        return "video/mp4";
    if (suffix == QLatin1String("mkv"))
        return "video/x-matroska";
    if (suffix == QLatin1String("srt"))
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// The name a download is saved under: the last path segment taken as Base64.
QString decodedName(const QString& path)
{
    // For example, films/ZmlsbS5ta3Y= gives film.mkv.
    return QString::fromUtf8(QByteArray::fromBase64(path.section(QLatin1Char('/'), -1).toLatin1()));
}

// Spaces turn into dots before the other characters are dropped; the other way round the words
// would run together. "Blue Sky: Part 2" becomes "Blue.Sky.Part.2". Letters outside ASCII vanish,
// so the result needs no escaping in an address.
QString dotted(QString text)
{
    text.replace(QLatin1Char(' '), QLatin1Char('.'));
    return text.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")));
}

} // namespace

QByteArray subRipText(const SubtitleText& subtitle)
{
    const QString lineEnd =
        subtitle.carriageReturns ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (qsizetype i = 0; i < subtitle.cues.size(); ++i) {
        const SubtitleText::Cue& cue = subtitle.cues[i];
        QString lines = cue.text;
        // Cue texts hold plain line feeds; they must take the chosen line end too, or the file
        // would mix both kinds.
        lines.replace(QLatin1Char('\n'), lineEnd);
        // Cues are numbered from 1, and the second line end leaves the blank line that closes a
        // cue.
        text += QString::number(i + 1) + lineEnd + cue.start + QStringLiteral(" --> ") + cue.end +
                lineEnd + lines + lineEnd + lineEnd;
    }
    const QByteArray bytes = text.toUtf8();
    return subtitle.byteOrderMark ? QByteArray("\xEF\xBB\xBF") + bytes : bytes;
}

QString prepareBigFile(const QString& mediaDir, qint64 megabytes)
{
    const QString name = QStringLiteral("big-%1MB.bin").arg(megabytes);
    QFile file(mediaDir + QLatin1Char('/') + name);
    const qint64 size = megabytes * 1024 * 1024;
    // An unopened QFile reports the size on disk, 0 when the file is missing, so a file that
    // already has the right size is reused untouched. Otherwise opening truncates it and resize
    // sets the length without writing any data: 2 megabytes give 2097152 bytes.
    if (file.size() != size && (!file.open(QIODevice::WriteOnly) || !file.resize(size)))
        throw std::runtime_error("cannot make " + file.fileName().toStdString() + ": " +
                                 file.errorString().toStdString());
    return name;
}

MediaLibrary::MediaLibrary(const Catalogue& catalogue, QString mediaDir, Artwork& artwork)
    : m_catalogue(catalogue), m_mediaDir(std::move(mediaDir)), m_artwork(artwork)
{
    for (const Film& film : catalogue.films) {
        const Movie& m = film.movie;
        m_entries.insert(m.image, {Kind::Poster, {}, -1, &film, {}});
        // The check for an empty list also keeps the remainder below from dividing by zero. Films
        // share the trailer files by id: with three files, film 7 takes index 1.
        if (film.hasTrailer && !catalogue.trailerFiles.isEmpty())
            m_entries.insert(m.trailer,
                            {Kind::Video,
                             catalogue.trailerFiles[m.id % catalogue.trailerFiles.size()],
                             -1,
                             {},
                             {}});
        for (const FilmPart& part : film.parts)
            addPart(part);
        for (const FilmSeason& season : film.seasons)
            for (const FilmPart& part : season.parts)
                addPart(part);
    }
    for (const BannerInfo& banner : catalogue.banners) {
        m_entries.insert(bannerPath(banner.id, false), {Kind::Banner, {}, -1, &banner, {}});
        m_entries.insert(bannerPath(banner.id, true), {Kind::LargeBanner, {}, -1, &banner, {}});
    }
    for (const DrovaneHit& hit : catalogue.drovane)
        addDrovane(hit);
}

void MediaLibrary::addPart(const FilmPart& part)
{
    // File and subtitle are independent: a part may have either, both or neither, and only what it
    // has gets an entry.
    if (part.file)
        m_entries.insert(*part.file, {Kind::Video, part.mediaFile, -1, {}, decodedName(*part.file)});
    if (part.subtitle)
        m_entries.insert(*part.subtitle,
                        {Kind::Subtitle, {}, part.subtitleIndex, {}, decodedName(*part.subtitle)});
}

void MediaLibrary::addDrovane(const DrovaneHit& hit)
{
    m_entries.insert(thumbnailPath(hit), {Kind::Thumbnail, {}, -1, &hit, {}});
    auto addLink = [&](const DrovaneLink& link) {
        const QString path = drovaneFilePath(hit, link);
        // This path already ends in a readable file name, so its last segment serves as the
        // download name without decoding.
        m_entries.insert(path,
                        {Kind::Video, link.mediaFile, -1, {}, path.section(QLatin1Char('/'), -1)});
    };
    for (const DrovaneLink& link : hit.links)
        addLink(link);
    for (const DrovaneSeason& season : hit.seasons)
        for (const DrovaneLink& link : season.links)
            addLink(link);
}

// Gives nullopt for a path without an entry. For a video only the file path is filled in; whether
// the file exists is not checked here but in missingMediaFiles.
std::optional<Body> MediaLibrary::find(const QString& path)
{
    const auto it = m_entries.constFind(path);
    if (it == m_entries.cend())
        return std::nullopt;
    Body body;
    // A video's type comes from the media file behind it, because the last segment of its path may
    // be Base64 and show no suffix.
    body.contentType = contentTypeOf(it->kind == Kind::Video ? it->mediaFile : path);
    body.downloadName = it->downloadName;
    switch (it->kind) {
    case Kind::Video:
        body.filePath = (m_mediaDir + QLatin1Char('/') + it->mediaFile).toStdString();
        break;
    case Kind::Subtitle:
        body.bytes = subRipText(m_catalogue.subtitles.at(it->subtitleIndex));
        break;
    default:
        body.bytes = picture(path, *it);
    }
    return body;
}

// The lock is released while drawing, so a slow picture does not hold up requests for cached ones.
// Two workers may therefore draw the same picture at once; emplace keeps the first copy, and each
// returns the bytes it drew.
QByteArray MediaLibrary::picture(const QString& path, const Entry& entry)
{
    {
        std::lock_guard lock(m_picturesMutex);
        if (auto cached = m_pictures.find(path); cached != m_pictures.end())
            return cached->second;
    }
    QByteArray bytes;
    if (const auto* film = std::get_if<const Film*>(&entry.shows))
        bytes = m_artwork.poster(**film, m_catalogue.categoryName((*film)->movie.cat_id));
    else if (const auto* hit = std::get_if<const DrovaneHit*>(&entry.shows))
        bytes = m_artwork.thumbnail(**hit);
    else
        bytes = m_artwork.banner(*std::get<const BannerInfo*>(entry.shows),
                                entry.kind == Kind::LargeBanner);
    std::lock_guard lock(m_picturesMutex);
    m_pictures.emplace(path, bytes);
    return bytes;
}

QStringList MediaLibrary::missingMediaFiles() const
{
    // Many entries can share one media file, so a set names each just once; sorting then gives a
    // steady order, which a set lacks.
    QSet<QString> missing;
    for (const Entry& entry : m_entries)
        if (entry.kind == Kind::Video &&
            !QFileInfo::exists(m_mediaDir + QLatin1Char('/') + entry.mediaFile))
            missing.insert(entry.mediaFile);
    QStringList names = missing.values();
    names.sort();
    return names;
}

// Banner 3 gives banners/3.jpg and banners/3-large.jpg. RecordWriter builds its addresses with the
// same function, so they match the entries made in the constructor.
QString MediaLibrary::bannerPath(qint64 id, bool large)
{
    return QStringLiteral("banners/%1%2.jpg")
        .arg(id)
        .arg(large ? QStringLiteral("-large") : QString());
}

QString MediaLibrary::thumbnailPath(const DrovaneHit& hit)
{
    return QStringLiteral("drovane/thumbs/%1.jpg").arg(hit.id);
}

QString MediaLibrary::drovaneFilePath(const DrovaneHit& hit, const DrovaneLink& link)
{
    const QString suffix = QFileInfo(link.mediaFile).suffix();
    // One call fills all the places in a single pass, so a percent sign in a value is not taken
    // for a place marker. Id 12, title "Blue Sky", year 2001, link "720p" and clip.mp4 give
    // drovane/12/Blue.Sky.2001.720p.mp4.
    return QStringLiteral("drovane/%1/%2.%3.%4.%5")
        .arg(hit.id, dotted(hit.title), hit.year, dotted(link.name), suffix);
}

} // namespace kinelo::devserver

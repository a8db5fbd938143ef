#pragma once

#include "artwork.h"
#include "body_sender.h"
#include "catalogue.h"

#include <QHash>
#include <QString>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace kinelo::devserver {

// Everything the file servers hold, by path relative to a file server's root: posters, trailers,
// film and episode files, subtitles, banners and the Drovane index's pictures and files. Videos
// come from the media folder; pictures are drawn at their first request and kept.
class MediaLibrary
{
public:
    MediaLibrary(const Catalogue& catalogue, QString mediaDir, Artwork& artwork);

    std::optional<Body> find(const QString& path);

    // Media files that the catalogue names but the media folder lacks.
    QStringList missingMediaFiles() const;

    static QString bannerPath(qint64 id, bool large);
    static QString thumbnailPath(const DrovaneHit& hit);
    static QString drovaneFilePath(const DrovaneHit& hit, const DrovaneLink& link);

private:
    enum class Kind { Video, Subtitle, Poster, Banner, LargeBanner, Thumbnail };
    struct Entry
    {
        Kind kind = Kind::Video;
        QString mediaFile;
        int subtitleIndex = -1;
        std::variant<std::monostate, const Film*, const BannerInfo*, const DrovaneHit*>
            shows; // pictures
        QString downloadName;
    };

    void addPart(const FilmPart& part);
    void addDrovane(const DrovaneHit& hit);
    QByteArray picture(const QString& path, const Entry& entry);

    const Catalogue& m_catalogue;
    QString m_mediaDir;
    Artwork& m_artwork;
    QHash<QString, Entry> m_entries;

    std::mutex m_picturesMutex;
    std::map<QString, QByteArray> m_pictures;
};

// Makes (once) a sparse file of the given size in the media folder and gives its name.
QString prepareBigFile(const QString& mediaDir, qint64 megabytes);

// The SubRip text of a sample subtitle, with its line ends and byte order mark.
QByteArray subRipText(const SubtitleText& subtitle);

} // namespace kinelo::devserver

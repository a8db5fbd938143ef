#pragma once

#include "catalogue.h"
#include "film_query.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kinelo::devserver {

// Writes records of the catalogue in the JSON shapes that the client reads. Each film's
// file-server address is encrypted anew with the shared key. With wrongFirstFilm set (the bad_film
// fault), the first film written has the wrong shape: its "id" is a text and its "imdb_rate" is
// not a number.
class RecordWriter
{
public:
    RecordWriter(const Catalogue& catalogue, const QByteArray& key, const QString& baseUrl,
                 bool wrongFirstFilm);

    QJsonObject film(const Film& film);
    QJsonArray films(const FilmList& films);
    QJsonArray links(const Film& film) const; // seasons of a series, parts of a film
    QJsonObject category(const Category& category) const;
    QJsonObject banner(const BannerInfo& banner) const;
    QJsonObject news(const NewsInfo& news);

    QString encrypt(const QString& plainText) const;
    // Where a film's files lie: the service's address followed by /files or /mirror.
    QString fileServer(const Film& film) const;

private:
    const Catalogue& m_catalogue;
    QByteArray m_key;
    QString m_baseUrl;
    bool m_wrongShapePending;
};

} // namespace kinelo::devserver

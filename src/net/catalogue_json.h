#pragma once

#include "catalogue/records.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QSet>

namespace kinelo::net {

// Readers of the service's catalogue objects. Every key a record needs must be present with its
// type; anything else throws NetError, which fails the call the object came with.

// A film object whose "server_address" the caller has already decrypted.
Movie movieFromJson(const QJsonValue& film, const QString& serverAddress, bool isSaved);
Category categoryFromJson(const QJsonValue& category);
Banner bannerFromJson(const QJsonValue& banner);
// A series-news object whose film's "server_address" the caller has already decrypted.
SeriesNewsItem seriesNewsFromJson(const QJsonValue& item, const QString& serverAddress, bool isSaved);
Season seasonFromJson(const QJsonValue& season);
SeasonPart seasonPartFromJson(const QJsonValue& part);
// A comment object of the service ("id", "created_at", "is_rejected", "text") on film.
UserComment commentFromJson(const QJsonValue& comment, const Movie& film, bool confirmed);

// Lists: every film's address is decrypted with key first, then the records are made in list
// order; one bad element fails the whole list. savedIds are the ids in "save_movies" now.
QList<Movie> moviesFromJson(const QJsonValue& films, const QByteArray& key, const QSet<qint64>& savedIds);
QList<SeriesNewsItem> seriesNewsListFromJson(const QJsonValue& items, const QByteArray& key,
                                             const QSet<qint64>& savedIds);
QList<Category> categoriesFromJson(const QJsonValue& categories);
QList<Banner> bannersFromJson(const QJsonValue& banners);
QList<Season> seasonsFromJson(const QJsonValue& seasons);
QList<SeasonPart> seasonPartsFromJson(const QJsonValue& parts);
QList<UserComment> commentsFromJson(const QJsonValue& comments, const Movie& film, bool confirmed);

// The film shown on cards before any data has arrived.
Movie placeholderFilm();

} // namespace kinelo::net

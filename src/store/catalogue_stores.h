#pragma once

#include "record_store.h"
#include "user_records.h"

#include <QSet>

namespace kinelo::store {

// Box "category": categories by id.
class CategoryStore : public RecordStore<Category>
{
public:
    using RecordStore::RecordStore;
    std::optional<Category> byId(qint64 id) const;
    std::optional<Category> firstNamed(const QString& name) const;
    // Clears the box, then puts each category under its id, in order.
    WriteStatus replaceAllCategories(const QList<Category>& categories) const;
};

// Box "movies" (the films of the start-up data, by id) and box "movieActive" (the film shown
// on the details page, under key 0).
class MovieCacheStore : public RecordStore<Movie>
{
public:
    MovieCacheStore(LocalBox& movies, LocalBox& active) : RecordStore(movies), m_active(&active) {}

    // Puts each film under its id, then deletes every film whose id is not in the list.
    WriteStatus syncMovies(const QList<Movie>& films) const;

    WriteStatus setActiveFilm(const Movie& film) const;
    std::optional<Movie> activeFilm() const;

private:
    LocalBox* m_active;
};

// Box "save_movies": the user's saved films by id.
class SavedFilmsStore : public RecordStore<Movie>
{
public:
    using RecordStore::RecordStore;
    // Deletes the film when one with its id is saved, else saves it; a toggle that cannot be
    // written leaves the box as it was.
    WriteStatus toggleSavedFilm(const Movie& film) const;
    bool isSaved(qint64 id) const;
    QSet<qint64> savedIds() const;
};

// Box "notification_serial": series news under auto-increment keys.
class SeriesNewsStore : public RecordStore<SeriesNewsItem>
{
public:
    using RecordStore::RecordStore;
    // Clears the box, then adds each item in order under fresh increasing keys.
    WriteStatus replaceAllSeriesNews(const QList<SeriesNewsItem>& items) const;
};

// Box "ads": banners by id.
class BannerStore : public RecordStore<Banner>
{
public:
    using RecordStore::RecordStore;
    // Puts each banner under its id; the caller has cleared the box beforehand.
    WriteStatus replaceAllBanners(const QList<Banner>& banners) const;
};

} // namespace kinelo::store

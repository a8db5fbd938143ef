/*
 * Fills and queries the catalogue boxes, turning ids into keys and records into values. Ids go
 * through keyForId or putById, and the write then passes to a LocalBox, whose status is handed
 * back, so a caller learns of a failed step. Bulk replacements run in a fixed order and stop at
 * the first step that reports an error, leaving the earlier steps in place. Lookups treat an id
 * without a key, an absent entry and a value of another record type alike: as nothing found.
 */
#include "catalogue_stores.h"

#include <QSet>

namespace kinelo::store {

std::optional<Category> CategoryStore::byId(qint64 id) const
{
    const auto key = keyForId(id);
    const Value* value = key ? m_box->find(*key) : nullptr;
    const Category* category = value ? value->recordAs<Category>() : nullptr;
    return category ? std::optional(*category) : std::nullopt;
}

std::optional<Category> CategoryStore::firstNamed(const QString& name) const
{
    const auto found = m_box->findRecord<Category>([&](const Category& c) { return c.name == name; });
    return found ? std::optional(found->second) : std::nullopt;
}

WriteStatus CategoryStore::replaceAllCategories(const QList<Category>& categories) const
{
    // A failed clear has already emptied the box in memory, so returning here leaves it showing no
    // categories rather than the old ones.
    if (WriteStatus cleared = m_box->clear(); !cleared.ok())
        return cleared;
    return putById(categories, [](const Category& c) { return c.id; });
}

WriteStatus MovieCacheStore::syncMovies(const QList<Movie>& films) const
{
    // Putting comes before deleting, so a failed put returns while the older films are still
    // there. With films 1, 2, 3 stored and 2, 3, 4 given, the box briefly holds 1 to 4 and then
    // loses 1. An empty list removes everything.
    if (WriteStatus put = putById(films, [](const Movie& m) { return m.id; }); !put.ok())
        return put;
    QSet<qint64> keep;
    for (const Movie& film : films)
        keep.insert(film.id);
    QList<BoxKey> stale;
    for (const BoxKey& key : m_box->keys()) {
        const Movie* film = m_box->find(key)->recordAs<Movie>();
        // A value that is not a Movie counts as stale too. The keys are gathered first and go in
        // one removeAll, so listeners get a single changed() for the deletions.
        if (!film || !keep.contains(film->id))
            stale.append(key);
    }
    return m_box->removeAll(stale);
}

WriteStatus MovieCacheStore::setActiveFilm(const Movie& film) const
{
    // The unsigned literal matches BoxKey's integer constructor exactly; a plain 0 could equally
    // convert to a null const char*.
    return m_active->put(0u, Value::record(film));
}

std::optional<Movie> MovieCacheStore::activeFilm() const
{
    const QList<Movie> films = m_active->records<Movie>();
    return films.isEmpty() ? std::nullopt : std::optional(films.first());
}

WriteStatus SavedFilmsStore::toggleSavedFilm(const Movie& film) const
{
    const auto key = keyForId(film.id);
    if (!key)
        return badIdStatus(film.id);
    // Both branches use Undo because this is the user's own change: after a failed write, isSaved
    // must go on giving the former answer.
    if (m_box->contains(*key))
        return m_box->remove(*key, OnWriteFailure::Undo);
    return m_box->put(*key, Value::record(film), OnWriteFailure::Undo);
}

bool SavedFilmsStore::isSaved(qint64 id) const
{
    const auto key = keyForId(id);
    return key && m_box->contains(*key);
}

QSet<qint64> SavedFilmsStore::savedIds() const
{
    const QList<Movie> films = all();
    QSet<qint64> ids;
    ids.reserve(films.size());
    for (const Movie& film : films)
        ids.insert(film.id);
    return ids;
}

WriteStatus SeriesNewsStore::replaceAllSeriesNews(const QList<SeriesNewsItem>& items) const
{
    if (WriteStatus cleared = m_box->clear(); !cleared.ok())
        return cleared;
    // Each add is a write of its own with its own changed(). On an error the items added so far
    // stay and the rest are not tried.
    for (const SeriesNewsItem& item : items) {
        if (AddResult added = m_box->add(Value::record(item)); !added.status.ok())
            return added.status;
    }
    return {};
}

WriteStatus BannerStore::replaceAllBanners(const QList<Banner>& banners) const
{
    return putById(banners, [](const Banner& b) { return b.id; });
}

} // namespace kinelo::store

/*
 * Turns calls on the typed stores into reads and writes of one open box, by making a key and a
 * Value and handing both on; the stores keep no data of their own. Requests and comments are found
 * directly by the key their id gives, links and playback marks by a text key. Downloads and saved
 * index results have keys that say nothing about them, so they are found by searching the records.
 */
#include "user_stores.h"

#include <QCryptographicHash>

namespace kinelo::store {

namespace {
// Shared by isSaved and save so that both build the same text: "Film" and "720p" give "Film -
// 720p". The entry must carry its original label, since a saved one would get the title twice.
QString savedLabel(const QString& title, const DrovaneEntry& entry)
{
    return title + QStringLiteral(" - ") + entry.label;
}
} // namespace

WriteStatus RequestStore::put(const MovieRequest& request) const
{
    return putAll({request});
}

WriteStatus RequestStore::putAll(const QList<MovieRequest>& requests) const
{
    return putById(requests, [](const MovieRequest& r) { return r.id; });
}

WriteStatus MyCommentsStore::put(const UserComment& comment) const
{
    return putById({comment}, [](const UserComment& c) { return c.id; });
}

bool MyCommentsStore::contains(qint64 commentId) const
{
    const auto key = keyForId(commentId);
    // An id outside the key range can never have been stored, so it counts as absent.
    return key && m_box->contains(*key);
}

WriteStatus MyCommentsStore::remove(qint64 commentId) const
{
    const auto key = keyForId(commentId);
    return key ? m_box->remove(*key) : badIdStatus(commentId);
}

QList<UserComment> MyCommentsStore::commentsOn(const Movie& film) const
{
    QList<UserComment> result;
    for (const UserComment& comment : all()) {
        if (comment.movie.id == film.id && !comment.is_rejected)
            result.append(comment);
    }
    return result;
}

AddResult DownloadStore::add(const DownloadRecord& record) const
{
    return m_box->add(Value::record(record), OnWriteFailure::Undo);
}

std::optional<BoxKey> DownloadStore::keyOf(const QString& url) const
{
    const auto found = m_box->findRecord<DownloadRecord>(
        [&](const DownloadRecord& record) { return record.url == url; });
    return found ? std::optional(found->first) : std::nullopt;
}

WriteStatus DownloadStore::put(const BoxKey& key, const DownloadRecord& record) const
{
    return m_box->put(key, Value::record(record));
}

WriteStatus DownloadStore::remove(const BoxKey& key) const
{
    return m_box->remove(key, OnWriteFailure::Undo);
}

WriteStatus SeenLinkStore::markSeen(const QString& link) const
{
    return m_box->put(link, link);
}

bool SeenLinkStore::isSeen(const QString& link) const
{
    return m_box->contains(link);
}

bool DrovaneStore::isSaved(const QString& title, const DrovaneEntry& entry) const
{
    const QString label = savedLabel(title, entry);
    return m_box->findRecord<DrovaneEntry>([&](const DrovaneEntry& e) { return e.label == label; })
        .has_value();
}

WriteStatus DrovaneStore::save(const QString& title, const DrovaneEntry& entry) const
{
    DrovaneEntry saved = entry;
    saved.label = savedLabel(title, entry);
    return m_box->add(Value::record(saved), OnWriteFailure::Undo).status;
}

WriteStatus DrovaneStore::removeOne(const DrovaneEntry& entry) const
{
    for (const BoxKey& key : m_box->keys()) {
        // Entries are compared whole, not by label alone. The loop is left right after the
        // removal.
        const DrovaneEntry* stored = m_box->find(key)->recordAs<DrovaneEntry>();
        if (stored && *stored == entry)
            return m_box->remove(key, OnWriteFailure::Undo);
    }
    return {};
}

QString PlaybackMarkStore::partKey(qint64 filmId, qint64 partId)
{
    return QStringLiteral("film:%1/part:%2").arg(filmId).arg(partId);
}

// A box key holds at most 255 bytes of UTF-8: a longer path is named by its digest.
QString PlaybackMarkStore::fileKey(const QString& path)
{
    constexpr qsizetype kLongestKey = 255;
    // The prefix takes 5 bytes, so a path of up to 250 bytes of UTF-8 stays readable in its key.
    const QString plain = QStringLiteral("file:") + path;
    if (plain.toUtf8().size() <= kLongestKey)
        return plain;
    // The digest is 64 hex digits, which makes a key of 69 bytes. The different prefix keeps it
    // from ever equalling a plain key.
    return QStringLiteral("file#") +
           QString::fromLatin1(
               QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::optional<PlaybackMark> PlaybackMarkStore::mark(const QString& key) const
{
    const Value* value = m_box->find(key);
    // A missing key and a value of another type both end as no mark.
    const PlaybackMark* mark = value ? value->recordAs<PlaybackMark>() : nullptr;
    return mark ? std::optional<PlaybackMark>(*mark) : std::nullopt;
}

WriteStatus PlaybackMarkStore::put(const QString& key, const PlaybackMark& mark) const
{
    return m_box->put(key, Value::record(mark));
}

} // namespace kinelo::store

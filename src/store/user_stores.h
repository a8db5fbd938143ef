#pragma once

#include "record_store.h"
#include "user_records.h"

namespace kinelo::store {

// Box "request_movie": the user's film requests by id.
class RequestStore : public RecordStore<MovieRequest>
{
public:
    using RecordStore::RecordStore;
    WriteStatus put(const MovieRequest& request) const;
    // Puts each request under its id, in one write.
    WriteStatus putAll(const QList<MovieRequest>& requests) const;
};

// Box "my_comments": the comments the user wrote, by comment id.
class MyCommentsStore : public RecordStore<UserComment>
{
public:
    using RecordStore::RecordStore;
    WriteStatus put(const UserComment& comment) const;
    bool contains(qint64 commentId) const;
    WriteStatus remove(qint64 commentId) const;
    // The comments on the film with film's id that were not rejected, in key order.
    QList<UserComment> commentsOn(const Movie& film) const;
};

// Box "downloads": download records under auto-increment keys, identified by their url.
class DownloadStore : public RecordStore<DownloadRecord>
{
public:
    using RecordStore::RecordStore;
    // A record that cannot be written is not added, nor one that cannot be deleted deleted;
    // progress that cannot be written stays in memory.
    AddResult add(const DownloadRecord& record) const;
    // The first key, in ascending order, whose record has this url; none when no record has it.
    std::optional<BoxKey> keyOf(const QString& url) const;
    WriteStatus put(const BoxKey& key, const DownloadRecord& record) const;
    WriteStatus remove(const BoxKey& key) const;
};

// Box "seen_link": every link the user played, stored under itself.
class SeenLinkStore
{
public:
    explicit SeenLinkStore(LocalBox& box) : m_box(&box) {}
    WriteStatus markSeen(const QString& link) const;
    bool isSeen(const QString& link) const;
    LocalBox& box() const { return *m_box; }

private:
    LocalBox* m_box;
};

// Box "save_drovane": saved results of the outside film index under auto-increment keys.
// Saved labels are "<title> - <label of the result>".
class DrovaneStore : public RecordStore<DrovaneEntry>
{
public:
    using RecordStore::RecordStore;
    bool isSaved(const QString& title, const DrovaneEntry& entry) const;
    // A link that cannot be written is not saved, nor one that cannot be deleted deleted.
    WriteStatus save(const QString& title, const DrovaneEntry& entry) const;
    // Deletes one stored entry equal to entry (as all() gives it back): the same link saved twice
    // is two entries, and deleting one leaves the other.
    WriteStatus removeOne(const DrovaneEntry& entry) const;
};

// Box "playback_marks": where each film file played was left, under a text naming the file.
class PlaybackMarkStore
{
public:
    explicit PlaybackMarkStore(LocalBox& box) : m_box(&box) {}
    // The key of a file of the service, by film and part, and of a file on disk, by its path.
    static QString partKey(qint64 filmId, qint64 partId);
    static QString fileKey(const QString& path);
    std::optional<PlaybackMark> mark(const QString& key) const;
    WriteStatus put(const QString& key, const PlaybackMark& mark) const;
    LocalBox& box() const { return *m_box; }

private:
    LocalBox* m_box;
};

} // namespace kinelo::store

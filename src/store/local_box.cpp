/*
 * Keeps a box's values in a sorted map and mirrors each change as frames in an append-only file.
 * Opening replays the frames in order, so the last one for a key wins. Puts and deletions meet in
 * writeFrames, which encodes, appends, updates the map, compacts when due and then emits
 * changed(). Each entry remembers where its frame lies, which lets compaction copy live frames
 * without encoding them again. An offset of -1 marks a value the file lacks, and
 * m_fileBehindMemory makes the next write rewrite the file.
 */
#include "local_box.h"

#include "frame.h"
#include "logging/logging.h"
#include "store_error.h"

#include <algorithm>

namespace kinelo::store {

namespace {
// Both limits must be passed. With 100 live entries the share is 15, so the 61st dead frame
// triggers compaction; with 1000 it is 150, so the 151st does.
constexpr int kMinDeadFrames = 60;
constexpr double kMaxDeadShare = 0.15;
constexpr qint64 kLargestKey = 0xFFFFFFFF;
} // namespace

// The registry is kept by reference and must outlive the box. Constructing m_file takes the lock,
// so replay reads a file no other box has open.
LocalBox::LocalBox(const QString& directory, const QString& name, const AdapterRegistry& adapters,
                   QObject* parent)
    : QObject(parent), m_name(name), m_adapters(adapters), m_file(directory, name)
{
    replay();
}

void LocalBox::replay()
{
    const QByteArray bytes = m_file.readAll();
    const ReplayResult result = replayFrames(bytes, m_adapters, [this](Frame&& frame) {
        if (frame.value)
            setEntry(frame.key, std::move(*frame.value), frame.offset, frame.length);
        else
            eraseEntry(frame.key);
    });
    // Replay stops at the first damaged frame, so frames appended behind it would be lost at the
    // next opening. Cutting the tail puts later appends right after the last whole frame.
    if (result.damaged()) {
        qCDebug(lcStore) << "Recovering corrupted box.";
        m_file.truncate(result.validLength);
    }
}

const Value* LocalBox::find(const BoxKey& key) const
{
    // The pointer stays valid until the entry is erased or the box cleared; a later put under the
    // same key changes the value it points to.
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second.value;
}

Value LocalBox::get(const BoxKey& key, const Value& fallback) const
{
    const Value* value = find(key);
    return value ? *value : fallback;
}

QList<BoxKey> LocalBox::keys() const
{
    QList<BoxKey> result;
    result.reserve(size());
    for (const auto& [key, entry] : m_entries)
        result.append(key);
    return result;
}

ValueList LocalBox::values() const
{
    ValueList result;
    result.reserve(m_entries.size());
    for (const auto& [key, entry] : m_entries)
        result.push_back(entry.value);
    return result;
}

WriteStatus LocalBox::put(const BoxKey& key, const Value& value, OnWriteFailure onFailure)
{
    return writeFrames({KeyValue(key, value)}, {}, onFailure);
}

WriteStatus LocalBox::putAll(const QList<KeyValue>& pairs, OnWriteFailure onFailure)
{
    return writeFrames(pairs, {}, onFailure);
}

AddResult LocalBox::add(const Value& value, OnWriteFailure onFailure)
{
    // The counter is 64 bits wide, so -1 can mean no integer key yet, making the first key 0, and
    // adding 1 cannot wrap round at the largest key.
    if (m_largestIntegerKey >= kLargestKey)
        return {std::nullopt, {QStringLiteral("Box \"%1\" has no integer key left.").arg(m_name)}};
    const auto key = quint32(m_largestIntegerKey + 1);
    WriteStatus status = put(key, value, onFailure);
    // A failed write in KeepChange mode still leaves the value in memory, so the key is returned
    // along with the error. After Undo or an encoding failure the key is absent.
    if (status.error.isEmpty() || contains(key))
        return {key, status};
    return {std::nullopt, status};
}

WriteStatus LocalBox::remove(const BoxKey& key, OnWriteFailure onFailure)
{
    return removeAll({key}, onFailure);
}

WriteStatus LocalBox::removeAll(const QList<BoxKey>& keys, OnWriteFailure onFailure)
{
    QList<BoxKey> present;
    for (const BoxKey& key : keys) {
        // Dropping absent and repeated keys means each deletion frame removes a real entry. If
        // none remain, nothing is written and changed() is not emitted.
        if (contains(key) && !present.contains(key))
            present.append(key);
    }
    if (present.isEmpty())
        return {};
    return writeFrames({}, present, onFailure);
}

WriteStatus LocalBox::clear()
{
    // Memory is emptied even if the truncation then fails; the flag makes the next write drop the
    // old frames from the file. m_largestIntegerKey is kept, so after keys 0 to 4 the next add in
    // this run uses 5.
    m_entries.clear();
    m_deadFrames = 0;
    WriteStatus status;
    try {
        m_file.truncate(0);
        m_fileBehindMemory = false;
    } catch (const StoreError& error) {
        status.error = error.message();
        m_fileBehindMemory = true;
        qCWarning(lcStore) << "box" << m_name << error.message();
    }
    emit changed();
    return status;
}

void LocalBox::setEntry(const BoxKey& key, Value value, qint64 offset, quint32 length)
{
    // Replacing a value leaves its former frame in the file as dead weight, which the counter
    // tracks for compactionDue.
    auto [it, inserted] = m_entries.insert_or_assign(key, Entry{std::move(value), offset, length});
    if (!inserted)
        ++m_deadFrames;
    if (key.isInteger())
        m_largestIntegerKey = std::max<qint64>(m_largestIntegerKey, key.integer());
}

void LocalBox::eraseEntry(const BoxKey& key)
{
    if (m_entries.erase(key) > 0)
        ++m_deadFrames;
}

WriteStatus LocalBox::writeFrames(const QList<KeyValue>& puts, const QList<BoxKey>& deletions,
                                  OnWriteFailure onFailure)
{
    // Everything is encoded into one buffer before the file or the map is touched, so a single
    // value that cannot be encoded rejects the whole batch.
    QByteArray bytes;
    std::vector<quint32> lengths;
    lengths.reserve(size_t(puts.size()));
    try {
        for (const auto& [key, value] : puts) {
            const qsizetype before = bytes.size();
            appendFrame(bytes, key, &value, m_adapters);
            lengths.push_back(quint32(bytes.size() - before));
        }
        for (const BoxKey& key : deletions)
            appendFrame(bytes, key, nullptr, m_adapters);
    } catch (const StoreError& error) {
        return {error.message()};  // nothing was changed
    }

    // The first new frame lands at the present end of the file. At size 100, frames of 30 and 20
    // bytes get offsets 100 and 130.
    qint64 offset = m_file.size();
    WriteStatus status;
    try {
        m_file.append(bytes);
    } catch (const StoreError& error) {
        status.error = error.message();
        qCWarning(lcStore) << "box" << m_name << error.message();
        // The file was cut back to what it held: memory stays as it is, and so do the two.
        if (onFailure == OnWriteFailure::Undo)
            return status;
        m_fileBehindMemory = true;
        offset = -1;
    }
    // Puts come before deletions here as in the buffer, so a later replay ends with the same
    // entries.
    for (qsizetype i = 0; i < puts.size(); ++i) {
        setEntry(puts[i].first, puts[i].second, offset, lengths[size_t(i)]);
        if (offset >= 0)
            offset += lengths[size_t(i)];
    }
    for (const BoxKey& key : deletions)
        eraseEntry(key);

    // After a failed append that was kept, the flag is set, so the rewrite is tried at once within
    // the same call.
    if (compactionDue())
        compact();
    emit changed();
    return status;
}

bool LocalBox::compactionDue() const
{
    return m_fileBehindMemory ||
           (m_deadFrames > kMinDeadFrames && m_deadFrames > kMaxDeadShare * double(size()));
}

// Copies the frames of the live keys into a fresh file. Values that never reached the disk
// (after a failed write) are encoded again and appended after the copied frames.
void LocalBox::compact()
{
    std::vector<Entry*> onDisk;
    std::vector<std::pair<const BoxKey*, Entry*>> inMemoryOnly;
    for (auto& [key, entry] : m_entries) {
        if (entry.offset >= 0)
            onDisk.push_back(&entry);
        else
            inMemoryOnly.emplace_back(&key, &entry);
    }
    // Sorting by offset keeps the frames in the order they were written, whereas the map yields
    // them by key.
    std::sort(onDisk.begin(), onDisk.end(),
              [](const Entry* a, const Entry* b) { return a->offset < b->offset; });

    std::vector<FrameSpan> spans;
    spans.reserve(onDisk.size());
    for (const Entry* entry : onDisk)
        spans.push_back({entry->offset, entry->length});

    try {
        m_file.compact(spans);
        // The copied frames now lie end to end: lengths 20 and 30 give offsets 0 and 20. Offsets
        // change only after the file's compaction returns, so if it throws they still describe the
        // former layout.
        qint64 offset = 0;
        for (Entry* entry : onDisk) {
            entry->offset = offset;
            offset += entry->length;
        }
        QByteArray rest;
        std::vector<quint32> restLengths;
        for (auto& [key, entry] : inMemoryOnly) {
            const qsizetype before = rest.size();
            appendFrame(rest, *key, &entry->value, m_adapters);
            restLengths.push_back(quint32(rest.size() - before));
        }
        m_file.append(rest);
        // Offsets are set only once the append has succeeded. Otherwise these entries stay at -1
        // and the flag stays set, so the next write tries again.
        for (size_t i = 0; i < inMemoryOnly.size(); ++i) {
            inMemoryOnly[i].second->offset = offset;
            inMemoryOnly[i].second->length = restLengths[i];
            offset += restLengths[i];
        }
        m_deadFrames = 0;
        m_fileBehindMemory = false;
    } catch (const StoreError& error) {
        // A failed compaction is logged and not reported to the caller, whose status speaks only
        // of its own write.
        qCWarning(lcStore) << "box" << m_name << error.message();
    }
}

} // namespace kinelo::store

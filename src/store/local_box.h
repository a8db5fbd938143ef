#pragma once

#include "adapter_registry.h"
#include "box_file.h"
#include "box_key.h"
#include "value.h"

#include <QObject>
#include <map>
#include <optional>

namespace kinelo::store {

// The outcome of a write: empty on success, else the store's error text. Every caller looks at
// it: a change that was not kept is shown as not made.
struct [[nodiscard]] WriteStatus
{
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct [[nodiscard]] AddResult
{
    std::optional<quint32> key;  // absent when the value could not be added
    WriteStatus status;
};

using KeyValue = std::pair<BoxKey, Value>;

// What a write that cannot reach the disk leaves in memory: the change, for the rest of the run
// (what the program fetches or works out again at every start), or the box as its file holds it
// (a change of the user's, which is then shown as not made).
enum class OnWriteFailure { KeepChange, Undo };

// One named box: every value in memory, in ascending key order, backed by its append-only file.
// Reads come from memory. A write changes memory, appends its frames to the file, then emits
// changed(); a write that cannot reach the disk reports the error and, unless it is to be undone,
// keeps the change in memory.
class LocalBox : public QObject
{
    Q_OBJECT

public:
    // Opens the box's files in directory and replays them; throws StoreError.
    LocalBox(const QString& directory, const QString& name, const AdapterRegistry& adapters,
             QObject* parent = nullptr);

    const QString& name() const { return m_name; }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    bool contains(const BoxKey& key) const { return m_entries.contains(key); }
    // The value under key, or nullptr.
    const Value* find(const BoxKey& key) const;
    Value get(const BoxKey& key, const Value& fallback = {}) const;
    QList<BoxKey> keys() const;
    ValueList values() const;

    // The values that are records of type T, in key order.
    template <class T>
    QList<T> records() const
    {
        QList<T> result;
        result.reserve(size());
        for (const auto& [key, entry] : m_entries) {
            if (const T* record = entry.value.template recordAs<T>())
                result.append(*record);
        }
        return result;
    }
    // The first record of type T for which accept holds, with its key.
    template <class T, class Predicate>
    std::optional<std::pair<BoxKey, T>> findRecord(Predicate accept) const
    {
        for (const auto& [key, entry] : m_entries) {
            const T* record = entry.value.template recordAs<T>();
            if (record && accept(*record))
                return std::pair<BoxKey, T>(key, *record);
        }
        return std::nullopt;
    }

    WriteStatus put(const BoxKey& key, const Value& value, OnWriteFailure onFailure = OnWriteFailure::KeepChange);
    WriteStatus putAll(const QList<KeyValue>& pairs, OnWriteFailure onFailure = OnWriteFailure::KeepChange);
    // Stores value under the next auto-increment key.
    AddResult add(const Value& value, OnWriteFailure onFailure = OnWriteFailure::KeepChange);
    // Deletes the keys that are present; absent keys are ignored.
    WriteStatus remove(const BoxKey& key, OnWriteFailure onFailure = OnWriteFailure::KeepChange);
    WriteStatus removeAll(const QList<BoxKey>& keys, OnWriteFailure onFailure = OnWriteFailure::KeepChange);
    WriteStatus clear();

    int deadFrames() const { return m_deadFrames; }
    const BoxPaths& paths() const { return m_file.paths(); }

signals:
    void changed();

private:
    struct Entry
    {
        Value value;
        qint64 offset;  // -1 while only in memory (a write that could not reach the disk)
        quint32 length;
    };

    void replay();
    void setEntry(const BoxKey& key, Value value, qint64 offset, quint32 length);
    void eraseEntry(const BoxKey& key);
    WriteStatus writeFrames(const QList<KeyValue>& pairs, const QList<BoxKey>& deletions, OnWriteFailure onFailure);
    bool compactionDue() const;
    void compact();

    QString m_name;
    const AdapterRegistry& m_adapters;
    BoxFile m_file;
    std::map<BoxKey, Entry> m_entries;
    int m_deadFrames = 0;
    qint64 m_largestIntegerKey = -1;
    bool m_fileBehindMemory = false;  // a write failed: the next write rewrites the whole file
};

} // namespace kinelo::store

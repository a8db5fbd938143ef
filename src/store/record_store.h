#pragma once

#include "local_box.h"

#include <QObject>
#include <optional>

namespace kinelo::store {

// The key a record is stored under when the box is keyed by the record's id. Ids outside the
// range of integer keys cannot be stored.
std::optional<BoxKey> keyForId(qint64 id);
WriteStatus badIdStatus(qint64 id);

// Common part of the typed stores over a box of records of type T.
template <class T>
class RecordStore
{
public:
    explicit RecordStore(LocalBox& box) : m_box(&box) {}

    QList<T> all() const { return m_box->records<T>(); }

    // Calls onChange with the whole list after every change of the box, for as long as context
    // lives.
    template <class Callback>
    QMetaObject::Connection watch(QObject* context, Callback onChange) const
    {
        LocalBox* box = m_box;
        return QObject::connect(box, &LocalBox::changed, context,
                                [box, onChange] { onChange(box->records<T>()); });
    }

    LocalBox& box() const { return *m_box; }

protected:
    // Puts each record under the key its id gives, in list order.
    template <class IdOf>
    WriteStatus putById(const QList<T>& records, IdOf idOf) const
    {
        QList<KeyValue> pairs;
        pairs.reserve(records.size());
        for (const T& record : records) {
            const auto key = keyForId(idOf(record));
            if (!key)
                return badIdStatus(idOf(record));
            pairs.append({*key, Value::record(record)});
        }
        return m_box->putAll(pairs);
    }

    LocalBox* m_box;
};

} // namespace kinelo::store

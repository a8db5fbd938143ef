#pragma once

#include "store_error.h"
#include "value.h"

#include <QHash>
#include <functional>
#include <optional>
#include <unordered_map>

namespace kinelo::store {

// The fields of one record, by field number, in the order they are written.
using FieldList = std::vector<std::pair<quint8, Value>>;

// Reads the fields of one record by number; every getter fails with a clear error when the field
// is absent or of another type, which makes the whole record unreadable.
class FieldReader
{
public:
    FieldReader(const char* typeName, const FieldList& fields);

    qint64 integer(quint8 number) const;
    double real(quint8 number) const;
    bool boolean(quint8 number) const;
    QString text(quint8 number) const;

    template <class T>
    T record(quint8 number) const
    {
        if (const T* value = required(number).recordAs<T>())
            return *value;
        throw wrongType(number);
    }
    template <class T>
    std::optional<T> optionalRecord(quint8 number) const
    {
        const Value* value = find(number);
        if (!value || value->isNone())
            return std::nullopt;
        if (const T* record = value->recordAs<T>())
            return *record;
        throw wrongType(number);
    }

private:
    const Value* find(quint8 number) const;
    const Value& required(quint8 number) const;
    StoreError wrongType(quint8 number) const;

    const char* m_typeName;
    const FieldList& m_fields;
};

// How one record type is written and read. The adapter of type T offers
//   static constexpr quint8 typeId; static constexpr const char* typeName;
//   static FieldList write(const T&); static T read(const FieldReader&);
struct AdapterEntry
{
    quint8 typeId;
    QString typeName;
    std::function<FieldList(const RecordBase&)> write;
    std::function<RecordPtr(const FieldList&)> read;
};

class AdapterRegistry
{
public:
    template <class Adapter>
    void registerAdapter()
    {
        using T = typename Adapter::Type;
        AdapterEntry entry{
            Adapter::typeId, QString::fromLatin1(Adapter::typeName),
            [](const RecordBase& record) {
                return Adapter::write(static_cast<const RecordOf<T>&>(record).value);
            },
            [](const FieldList& fields) -> RecordPtr {
                return std::make_shared<const RecordOf<T>>(
                    Adapter::read(FieldReader(Adapter::typeName, fields)));
            }};
        add(std::move(entry), typeid(T));
    }

    const AdapterEntry* forTypeId(quint8 typeId) const;
    const AdapterEntry* forType(std::type_index type) const;

private:
    void add(AdapterEntry entry, std::type_index type);

    std::unordered_map<quint8, AdapterEntry> m_byTypeId;
    std::unordered_map<std::type_index, quint8> m_typeIds;
};

} // namespace kinelo::store

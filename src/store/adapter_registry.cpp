/*
 * Finds the adapter of a record, by type when writing and by type id when reading, and gives an
 * adapter's read function checked access to the decoded fields. FieldReader borrows the field list
 * and the type name, so both must outlive it. Getters of mandatory fields go through required()
 * and throw a StoreError on a mismatch instead of returning a default.
 */
#include "adapter_registry.h"

namespace kinelo::store {

FieldReader::FieldReader(const char* typeName, const FieldList& fields)
    : m_typeName(typeName), m_fields(fields)
{
}

const Value* FieldReader::find(quint8 number) const
{
    // A linear scan in which the first match wins if a number occurs twice.
    for (const auto& [fieldNumber, value] : m_fields) {
        if (fieldNumber == number)
            return &value;
    }
    return nullptr;
}

const Value& FieldReader::required(quint8 number) const
{
    const Value* value = find(number);
    if (!value || value->isNone()) {
        throw StoreError(QStringLiteral("Cannot read %1: required field %2 is missing.")
                             .arg(QLatin1String(m_typeName))
                             .arg(number));
    }
    return *value;
}

StoreError FieldReader::wrongType(quint8 number) const
{
    return StoreError(QStringLiteral("Cannot read %1: field %2 holds a value of another type.")
                          .arg(QLatin1String(m_typeName))
                          .arg(number));
}

qint64 FieldReader::integer(quint8 number) const
{
    if (const qint64* v = required(number).get<qint64>())
        return *v;
    throw wrongType(number);
}

double FieldReader::real(quint8 number) const
{
    const Value& value = required(number);
    if (const double* v = value.get<double>())
        return *v;
    // An integer field is accepted as a real, so 7 reads as 7.0; integer() does not convert the
    // other way.
    if (const qint64* v = value.get<qint64>())
        return double(*v);
    throw wrongType(number);
}

bool FieldReader::boolean(quint8 number) const
{
    if (const bool* v = required(number).get<bool>())
        return *v;
    throw wrongType(number);
}

QString FieldReader::text(quint8 number) const
{
    if (const QString* v = required(number).get<QString>())
        return *v;
    throw wrongType(number);
}

void AdapterRegistry::add(AdapterEntry entry, std::type_index type)
{
    // The two maps change together: the type leads to the id, and the id to the entry that
    // forType() returns.
    m_typeIds.insert_or_assign(type, entry.typeId);
    m_byTypeId.insert_or_assign(entry.typeId, std::move(entry));
}

const AdapterEntry* AdapterRegistry::forTypeId(quint8 typeId) const
{
    auto it = m_byTypeId.find(typeId);
    return it == m_byTypeId.end() ? nullptr : &it->second;
}

const AdapterEntry* AdapterRegistry::forType(std::type_index type) const
{
    auto it = m_typeIds.find(type);
    return it == m_typeIds.end() ? nullptr : forTypeId(it->second);
}

} // namespace kinelo::store

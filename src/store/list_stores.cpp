/*
 * Reads and writes the film-list filter's choices and option lists as plain values in a LocalBox.
 * Getters return copies, and a missing key or a value of another type reads as nullopt or an empty
 * list.
 */
#include "list_stores.h"

namespace kinelo::store {

std::optional<QString> ListFilterStore::optionalText(const char* key) const
{
    const Value* value = m_box->find(key);
    const QString* text = value ? value->get<QString>() : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

WriteStatus ListFilterStore::setOptionalText(const char* key, const std::optional<QString>& text) const
{
    // nullopt is written as a default-constructed Value, so the key stays in the box and no
    // deletion frame is appended.
    return m_box->put(key, text ? Value(*text) : Value());
}

QStringList ListFilterStore::texts(const char* key) const
{
    const Value* value = m_box->find(key);
    const QStringList* list = value ? value->get<QStringList>() : nullptr;
    return list ? *list : QStringList();
}

QList<qint64> ListFilterStore::years() const
{
    const Value* value = m_box->find("years");
    const QList<qint64>* list = value ? value->get<QList<qint64>>() : nullptr;
    return list ? *list : QList<qint64>();
}

QStringList CountryStore::all() const
{
    QStringList names;
    for (const Value& value : m_box->values()) {
        // Values of another type are skipped, so the result can be shorter than the box.
        if (const QString* name = value.get<QString>())
            names.append(*name);
    }
    return names;
}

QList<qint64> YearStore::all() const
{
    QList<qint64> years;
    for (const Value& value : m_box->values()) {
        if (const qint64* year = value.get<qint64>())
            years.append(*year);
    }
    return years;
}

} // namespace kinelo::store

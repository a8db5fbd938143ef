/*
 * Gives typed access to three boxes behind the film-list filter: the current choices under fixed
 * text keys, and the offered countries and years under auto-increment keys. The stores hold no
 * data themselves; each call goes to the LocalBox they point to, so copies of a store see the same
 * content. Writes use the box's default failure mode, which keeps a change in memory when it
 * cannot reach the disk.
 */
#pragma once

#include "local_box.h"

#include <optional>

namespace kinelo::store {

// Box "filter_movie_list": the film list's filter choices of this run.
class ListFilterStore
{
public:
    explicit ListFilterStore(LocalBox& box) : m_box(&box) {}

    std::optional<QString> type() const { return optionalText("type"); }
    WriteStatus setType(const std::optional<QString>& type) const { return setOptionalText("type", type); }
    std::optional<QString> sort() const { return optionalText("sort"); }
    WriteStatus setSort(const std::optional<QString>& sort) const { return setOptionalText("sort", sort); }
    // The key's spelling is part of the stored data: getter and setter must use the same one, or
    // the choice is not found again.
    QStringList countries() const { return texts("countrys"); }
    WriteStatus setCountries(const QStringList& names) const { return m_box->put("countrys", names); }
    QStringList categories() const { return texts("categorys"); }
    WriteStatus setCategories(const QStringList& names) const { return m_box->put("categorys", names); }
    QList<qint64> years() const;
    WriteStatus setYears(const QList<qint64>& years) const { return m_box->put("years", years); }
    WriteStatus clear() const { return m_box->clear(); }

private:
    std::optional<QString> optionalText(const char* key) const;
    WriteStatus setOptionalText(const char* key, const std::optional<QString>& text) const;
    QStringList texts(const char* key) const;

    // Not owned: the box must outlive the store. The setters can be const because they change the
    // box, not this pointer.
    LocalBox* m_box;
};

// Box "country": the country names the film-list filter offers, under auto-increment keys.
class CountryStore
{
public:
    explicit CountryStore(LocalBox& box) : m_box(&box) {}
    // The new key is dropped and only the status returned. Names are not compared, so adding one
    // twice stores it twice.
    WriteStatus add(const QString& name) const { return m_box->add(name).status; }
    QStringList all() const;
    WriteStatus clear() const { return m_box->clear(); }

private:
    LocalBox* m_box;
};

// Box "years": the years the film-list filter offers, under auto-increment keys.
class YearStore
{
public:
    explicit YearStore(LocalBox& box) : m_box(&box) {}
    WriteStatus add(qint64 year) const { return m_box->add(year).status; }
    QList<qint64> all() const;
    WriteStatus clear() const { return m_box->clear(); }

private:
    LocalBox* m_box;
};

} // namespace kinelo::store

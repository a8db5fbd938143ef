/*
 * Turns loosely typed box entries into settings and back. A getter looks its key up, checks the
 * type of what it finds and falls back to a default, so a read has no failure to report. A setter
 * returns the status of its box write instead. The film list is kept as a list of typed records,
 * and appending to it reads the whole list and writes it again.
 */
#include "settings_store.h"

#include "logging/logging.h"

namespace kinelo::store {

namespace {

// A stored value of another type than its key's is never written by the program; should a
// damaged or foreign file hold one, the key reads as its default.
template <class T>
const T* typed(const LocalBox& box, const char* key)
{
    const Value* value = box.find(key);
    if (!value)
        return nullptr;
    const T* typedValue = value->get<T>();
    if (!typedValue)
        qCWarning(lcStore) << "setting" << key << "holds a value of another type";
    return typedValue;
}

} // namespace

QString SettingsStore::text(const char* key, const QString& fallback) const
{
    const QString* value = typed<QString>(*m_box, key);
    return value ? *value : fallback;
}

bool SettingsStore::boolean(const char* key) const
{
    const bool* value = typed<bool>(*m_box, key);
    return value ? *value : false;
}

double SettingsStore::real(const char* key, double fallback) const
{
    // A whole number also counts as a real: a stored qint64 14 reads as 14.0, where typed<double>
    // alone would log a warning and give the fallback.
    if (const Value* value = m_box->find(key); value && value->holds<qint64>())
        return double(*value->get<qint64>());
    const double* value = typed<double>(*m_box, key);
    return value ? *value : fallback;
}

qint64 SettingsStore::lastPageCounterMovieList() const
{
    const qint64* value = typed<qint64>(*m_box, "last_page_counter_movieList");
    return value ? *value : 1;
}

WriteStatus SettingsStore::setLastPageCounterMovieList(qint64 page) const
{
    return m_box->put("last_page_counter_movieList", page);
}

QList<Movie> SettingsStore::currentMovieList() const
{
    QList<Movie> films;
    if (const ValueList* list = typed<ValueList>(*m_box, "current_movieList")) {
        for (const Value& value : *list) {
            // An element that is not a Movie record is skipped, so the result can be shorter than
            // the stored list.
            if (const Movie* film = value.recordAs<Movie>())
                films.append(*film);
        }
    }
    return films;
}

WriteStatus SettingsStore::setCurrentMovieList(const QList<Movie>& films) const
{
    ValueList list;
    list.reserve(size_t(films.size()));
    for (const Movie& film : films)
        list.push_back(Value::record(film));
    return m_box->put("current_movieList", Value(std::move(list)));
}

WriteStatus SettingsStore::resetMovieListState() const
{
    WriteStatus status = setLastPageCounterMovieList(1);
    // The first failed write ends the reset and its status is returned. Writes already made stay:
    // if the scroll offset fails, the page counter is 1 and the film list is untouched.
    if (status.ok())
        status = setLastScrollMovieList(0.0);
    if (status.ok())
        status = setCurrentMovieList({});
    return status;
}

WriteStatus SettingsStore::appendToCurrentMovieList(const QList<Movie>& films) const
{
    return setCurrentMovieList(currentMovieList() + films);
}

} // namespace kinelo::store

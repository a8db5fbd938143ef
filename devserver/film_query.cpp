/*
 * Selects, orders and pages the films of a catalogue for lists, searches and the explore feed.
 * Each query starts from pointers to the catalogue's films, drops those that don't match and,
 * except for searches, sorts the rest; the two paging functions then cut a slice from such a list.
 * Nothing is copied from the films, so the results are valid only while the catalogue's film list
 * stays alive and unchanged.
 */
#include "film_query.h"

#include <algorithm>
#include <functional>

namespace kinelo::devserver {

namespace {

const QString kMostImdb = QStringLiteral("Most imdb");
const QString kLeastImdb = QStringLiteral("Least imdb");
const QString kMostView = QStringLiteral("Most view");
const QString kLeastView = QStringLiteral("Least view");
const QString kBoth = QStringLiteral("هردو");
const QString kFilms = QStringLiteral("فیلم");
const QString kSeries = QStringLiteral("سریال");

// The id settles ties within a year, so pages cut from the sorted list don't depend on catalogue
// order.
bool newerFirst(const Film* a, const Film* b)
{
    if (a->movie.year_created != b->movie.year_created)
        return a->movie.year_created > b->movie.year_created;
    return a->movie.id > b->movie.id;
}

// Equal keys fall back to the lower id in both directions: films 7 and 3 with the same rate come
// out as 3, 7 whether the sort is descending or ascending. Text that names no sort gives newest
// first.
std::function<bool(const Film*, const Film*)> orderFor(const QString& sort)
{
    auto by = [](auto key, bool descending) {
        return [key, descending](const Film* a, const Film* b) {
            const auto ka = key(a->movie);
            const auto kb = key(b->movie);
            if (ka != kb)
                return descending ? ka > kb : ka < kb;
            return a->movie.id < b->movie.id;
        };
    };
    auto rate = [](const Movie& m) { return m.imdb_rate; };
    auto views = [](const Movie& m) { return m.seen; };
    if (sort == kMostImdb)
        return by(rate, true);
    if (sort == kLeastImdb)
        return by(rate, false);
    if (sort == kMostView)
        return by(views, true);
    if (sort == kLeastView)
        return by(views, false);
    return newerFirst;
}

// Text other than the two single kinds, including empty and unknown text, lets both kinds through.
bool matchesType(const Movie& m, const QString& type)
{
    if (type == kFilms)
        return !m.is_serial;
    if (type == kSeries)
        return m.is_serial;
    return true;
}

// One shared country is enough: "A, B" passes a filter holding just "B". The film's countries are
// trimmed here, but the filter's values are compared as they come.
bool matchesCountry(const Movie& m, const QStringList& countries)
{
    if (countries.isEmpty())
        return true;
    const QStringList own = m.country_creator.split(QLatin1Char(','));
    return std::any_of(own.cbegin(), own.cend(), [&](const QString& country) {
        return countries.contains(country.trimmed());
    });
}

// Values within one filter are alternatives, while the filters must all pass; an empty filter
// passes everything. Categories are compared by name, so the film's id is first resolved through
// the catalogue.
bool matches(const Catalogue& catalogue, const Film& film, const ListQuery& query)
{
    const Movie& m = film.movie;
    return (query.years.isEmpty() || query.years.contains(m.year_created)) &&
           (query.categories.isEmpty() ||
            query.categories.contains(catalogue.categoryName(m.cat_id))) &&
           matchesCountry(m, query.countries) && matchesType(m, query.type);
}

// Both sides of a comparison must go through this form: "Sea Wolf" becomes "seawolf". The
// zero-width non-joiner is tested separately because isSpace() does not count it as a space.
QString searchForm(const QString& text)
{
    QString form = text.toLower();
    form.replace(QChar(0x064A), QChar(0x06CC)); // Arabic yeh -> Persian yeh
    form.replace(QChar(0x0643), QChar(0x06A9)); // Arabic kaf -> keheh
    form.removeIf([](QChar c) { return c.isSpace() || c == QChar(0x200C); });
    return form;
}

FilmList allFilms(const Catalogue& catalogue)
{
    FilmList films;
    for (const Film& film : catalogue.films)
        films.append(&film);
    return films;
}

} // namespace

FilmList listFilms(const Catalogue& catalogue, const ListQuery& query)
{
    FilmList films = allFilms(catalogue);
    films.removeIf([&](const Film* film) { return !matches(catalogue, *film, query); });
    std::stable_sort(films.begin(), films.end(), orderFor(query.sort));
    return films;
}

FilmList searchFilms(const Catalogue& catalogue, const QString& text)
{
    const QString wanted = searchForm(text);
    // Every name contains the empty text, so without this exit a blank search would return all
    // films.
    if (wanted.isEmpty())
        return {};
    FilmList films = allFilms(catalogue);
    films.removeIf([&](const Film* film) {
        return !searchForm(film->movie.name_fa).contains(wanted) &&
               !searchForm(film->movie.name_en).contains(wanted);
    });
    return films;
}

const Film* filmNamedIn(const Catalogue& catalogue, const QString& text)
{
    const QString haystack = searchForm(text);
    const Film* best = nullptr;
    qsizetype bestLength = 0;
    for (const Film& film : catalogue.films) {
        for (const QString& name :
             {searchForm(film.movie.name_fa), searchForm(film.movie.name_en)}) {
            // The strict comparison keeps the earlier film when lengths are equal, and starting
            // from 0 it stops an empty name from matching every text.
            if (name.size() > bestLength && haystack.contains(name)) {
                best = &film;
                bestLength = name.size();
            }
        }
    }
    return best;
}

FilmList exploreFilms(const Catalogue& catalogue, qint64 categoryId)
{
    FilmList films = allFilms(catalogue);
    if (categoryId != 0)
        films.removeIf([categoryId](const Film* film) { return film->movie.cat_id != categoryId; });
    std::stable_sort(films.begin(), films.end(), orderFor(kMostView));
    return films;
}

FilmList pageOf(const FilmList& films, qint64 page, qsizetype pageSize)
{
    // With 45 films and pages of 20, page 3 starts at 40 and holds 5, while page 4 would start at
    // 60 and is empty.
    if (page < 1 || (page - 1) * pageSize >= films.size())
        return {};
    return films.mid((page - 1) * pageSize, pageSize);
}

FilmList endlessPageOf(const FilmList& films, qint64 page, qsizetype pageSize)
{
    FilmList result;
    if (films.isEmpty() || page < 1)
        return result;
    // Capping the count at the number of films keeps a film from showing twice in one page. With 5
    // films and pages of 3, page 2 starts at index 3 and takes 3, 4, 0; page 3 goes on from 1.
    const qsizetype count = std::min(pageSize, films.size());
    const qsizetype first = ((page - 1) * count) % films.size();
    for (qsizetype i = 0; i < count; ++i)
        result.append(films.at((first + i) % films.size()));
    return result;
}

// False for empty text, which orderFor nevertheless takes as newest first; a caller that allows an
// unset sort must test for that itself.
bool isKnownSort(const QString& sort)
{
    return sort == kMostImdb || sort == kLeastImdb || sort == kMostView || sort == kLeastView;
}

// Accepts kBoth, which matchesType has no branch for because it filters nothing. Empty text is not
// a known type here, though matchesType lets every film through for it.
bool isKnownType(const QString& type)
{
    return type == kBoth || type == kFilms || type == kSeries;
}

} // namespace kinelo::devserver

#pragma once

#include "catalogue.h"

#include <QList>
#include <QStringList>

namespace kinelo::devserver {

// The filters and the order of the film list, as its query fields name them. Each list holds the
// values of one comma-separated field.
struct ListQuery
{
    QList<qint64> years;
    QStringList categories; // category names
    QStringList countries;  // single countries; a co-production matches each of its countries
    QString sort;           // "Most imdb", "Least imdb", "Most view", "Least view" or empty
    QString type;           // "هردو", "فیلم", "سریال" or empty
};

using FilmList = QList<const Film*>;

// Films that pass every filter, in the chosen order (newest first when no sort is chosen).
FilmList listFilms(const Catalogue& catalogue, const ListQuery& query);

// Films whose Persian or English name holds the text, ignoring case, spaces, zero-width
// non-joiners and the Arabic forms of yeh and kaf. An empty text finds nothing.
FilmList searchFilms(const Catalogue& catalogue, const QString& text);

// The film whose Persian or English name appears in the text (compared as searchFilms does); the
// longest such name wins. Null when none does.
const Film* filmNamedIn(const Catalogue& catalogue, const QString& text);

// The explore feed: most seen first, only the given category unless it is 0.
FilmList exploreFilms(const Catalogue& catalogue, qint64 categoryId);

// Page n (from 1) of pageSize entries; empty beyond the end.
FilmList pageOf(const FilmList& films, qint64 page, qsizetype pageSize);
// A page of a feed that never ends: past the last film it starts again from the first; a film
// shows at most once in a page. Empty only when films is.
FilmList endlessPageOf(const FilmList& films, qint64 page, qsizetype pageSize);

bool isKnownSort(const QString& sort);
bool isKnownType(const QString& type);

} // namespace kinelo::devserver

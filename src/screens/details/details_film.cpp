/*
 * Turns a film record and its category into the ready-made texts and flags the details view shows.
 */
#include "details_film.h"

#include "catalogue/film_files.h"
#include "ui/film_values.h"

namespace kinelo {

DetailsFilm detailsFilm(const Movie& film, const std::optional<Category>& category)
{
    // Designated initialisers must follow the order in which DetailsFilm declares its fields. A
    // time of 95 gives "95 دقیقه", and a film without a category gets the genre "نامشخص".
    return {.nameFa = film.name_fa,
            .nameEn = film.name_en,
            .description = film.description,
            .poster = posterAddress(film),
            .seenText = QString::number(film.seen),
            .imdbRateText = imdbRateText(film.imdb_rate),
            .saved = film.isSaved,
            .series = film.is_serial,
            .yearText = QString::number(film.year_created),
            .genre = category ? category->name : QStringLiteral("نامشخص"),
            .durationText = QString::number(film.time) + QStringLiteral(" دقیقه"),
            .country = film.country_creator};
}

} // namespace kinelo

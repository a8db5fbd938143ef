/*
 * Turns a stored film into the texts the page shows: counts and years become plain ASCII digits in
 * any locale, a time of 95 becomes "95 دقیقه", and the poster address and rating text come from
 * the net helpers.
 */
#include "details_film.h"

#include "net/catalogue_json.h"
#include "net/film_values.h"

namespace kinelo {

DetailsFilm detailsFilm(const Movie& film, const std::optional<Category>& category)
{
    return {.nameFa = film.name_fa,
            .nameEn = film.name_en,
            .description = film.description,
            .poster = net::posterAddress(film),
            .seenText = QString::number(film.seen),
            .imdbRateText = net::imdbRateText(film.imdb_rate),
            .saved = film.isSaved,
            .series = film.is_serial,
            .yearText = QString::number(film.year_created),
            .genre = category ? category->name : QStringLiteral("نامشخص"),
            .durationText = QString::number(film.time) + QStringLiteral(" دقیقه"),
            .country = film.country_creator};
}

} // namespace kinelo

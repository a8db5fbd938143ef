/*
 * Maps each role of a film request to a value for QML; label and colour both come from
 * requestStatusLook, so they match for a given status.
 */
#include "request_list_model.h"

#include "catalogue/film_files.h"
#include "request_status.h"

namespace kinelo {

QHash<int, QByteArray> RequestListModel::roleNames() const
{
    return {{MovieNameRole, "movieName"},     {StatusLabelRole, "statusLabel"}, {StatusColourRole, "statusColour"},
            {CreatedAtRole, "createdAt"},     {HasFilmRole, "hasFilm"},         {PosterAddressRole, "posterAddress"}};
}

QVariant RequestListModel::roleValue(const MovieRequest& request, int role) const
{
    switch (role) {
    case MovieNameRole: return request.movie_name;
    case StatusLabelRole: return requestStatusLook(request.status).label;
    case StatusColourRole: return requestStatusLook(request.status).colour;
    case CreatedAtRole: return request.created_at;
    case HasFilmRole: return request.movie.has_value();
    // The film is optional and must be tested before it is dereferenced; without one the address
    // is an empty string.
    case PosterAddressRole: return request.movie ? posterAddress(*request.movie) : QString();
    default: return {};
    }
}

} // namespace kinelo

#pragma once

#include "records.h"

#include <optional>

namespace kinelo {

// Addresses of a film's files on its file server. An empty path names no file: no address rather
// than the server's folder.
inline QString fileOnServer(const QString& serverAddress, const QString& path)
{
    return path.isEmpty() ? QString() : serverAddress + QLatin1Char('/') + path;
}

inline QString posterAddress(const Movie& film)
{
    return fileOnServer(film.server_address, film.image);
}

inline QString trailerAddress(const Movie& film)
{
    return fileOnServer(film.server_address, film.trailer);
}

inline std::optional<QString> videoAddress(const Movie& film, const SeasonPart& part)
{
    return part.file ? std::optional(fileOnServer(film.server_address, *part.file)) : std::nullopt;
}

inline std::optional<QString> subtitleAddress(const Movie& film, const SeasonPart& part)
{
    return part.subtitle ? std::optional(fileOnServer(film.server_address, *part.subtitle)) : std::nullopt;
}

} // namespace kinelo

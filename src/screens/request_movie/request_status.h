#pragma once

#include <QString>

namespace kinelo {

// How a request's review state shows: its label and the label's colour ("#RRGGBB"). A state the
// program does not know shows an empty label with no colour of its own.
struct RequestStatusLook
{
    QString label;
    QString colour;
    friend bool operator==(const RequestStatusLook&, const RequestStatusLook&) = default;
};

RequestStatusLook requestStatusLook(qint64 status);

} // namespace kinelo

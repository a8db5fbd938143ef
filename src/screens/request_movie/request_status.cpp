/*
 * Maps the states 1, 2 and 3 to a label and colour; another number, such as 0, gives two empty
 * strings.
 */
#include "request_status.h"

namespace kinelo {

RequestStatusLook requestStatusLook(qint64 status)
{
    switch (status) {
    case 1: return {QStringLiteral("درحال برسی"), QStringLiteral("#E79E28")};
    case 2: return {QStringLiteral("رد شده"), QStringLiteral("#E7282C")};
    case 3: return {QStringLiteral("تایید شده"), QStringLiteral("#28E735")};
    default: return {};
    }
}

} // namespace kinelo

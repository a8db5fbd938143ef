#pragma once

#include "catalogue/records.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QSet>

namespace kinelo::net {

// Readers of the service's request objects: "id", "movie_name", "created_at", "status", and
// "movie" once the service has linked a film (absent or null otherwise). A missing key or a
// value of another type throws NetError.

// The request alone, without a film: what the service answers to a new request.
MovieRequest movieRequestFromJson(const QJsonValue& request);

// Every request of a list with its linked film, whose "server_address" is decrypted with key and
// whose saved flag is whether savedIds holds its id. One bad element fails the whole list.
QList<MovieRequest> movieRequestsFromJson(const QJsonValue& requests, const QByteArray& key,
                                          const QSet<qint64>& savedIds);

} // namespace kinelo::net

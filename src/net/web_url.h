#pragma once

#include <QUrl>

namespace kinelo::net {

// An absolute http or https address with a host: the only kind of address from outside input
// that the program fetches, plays or hands to the system. Other schemes would let a stored or
// received address read local files or start other programs.
inline bool isWebUrl(const QUrl& url)
{
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty();
}

} // namespace kinelo::net

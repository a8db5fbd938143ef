#pragma once

#include "net_error.h"

namespace kinelo::net {

// Whether the program works without the service: its user chose to go on when the service could
// not be reached at start. Every call of an ApiClient then fails at once with ServiceOffline
// instead of waiting on the network, until a new start is tried.
bool workingOffline();
void setWorkingOffline(bool offline);

// The failure of a call made while working without the service.
class ServiceOffline : public NetError
{
public:
    ServiceOffline() : NetError(QStringLiteral("working without the service")) {}
};

} // namespace kinelo::net

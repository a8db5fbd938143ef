/*
 * Holds one process-wide flag, initially false; being atomic, it may be read and set from
 * different threads.
 */
#include "service_offline.h"

#include <atomic>

namespace kinelo::net {

namespace {
std::atomic<bool> s_offline = false;
}

bool workingOffline()
{
    return s_offline;
}

void setWorkingOffline(bool offline)
{
    s_offline = offline;
}

} // namespace kinelo::net

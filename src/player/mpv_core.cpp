#include "mpv_core.h"

#include <QThreadPool>
#include <mpv/client.h>

namespace kinelo::player {

namespace {

// Idle threads of the pool leave soon, so that disposed players leave no threads behind.
constexpr int kIdleThreadExpiryMs = 1000;

// A static object: at the end of the program its destructor waits for destructions in flight.
struct DisposalPool : QThreadPool
{
    DisposalPool()
    {
        setMaxThreadCount(2);
        setExpiryTimeout(kIdleThreadExpiryMs);
    }
};

QThreadPool& disposalPool()
{
    static DisposalPool pool;
    return pool;
}

} // namespace

MpvCore::~MpvCore()
{
    if (!m_handle)
        return;
    disposalPool().start([handle = m_handle] { mpv_terminate_destroy(handle); });
}

bool waitForPlayerDisposals(int msecs)
{
    return disposalPool().waitForDone(msecs);
}

} // namespace kinelo::player

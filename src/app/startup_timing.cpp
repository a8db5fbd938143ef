/*
 * Adds the time the process had already run to a clock started in the program, and logs the total
 * once, at the first frame after /home comes on top. startStartupClock() has to run first, as
 * times read 0 until then.
 */
#include "startup_timing.h"

#include "logging/logging.h"
#include "process_uptime.h"
#include "router.h"

#include <QElapsedTimer>
#include <QQuickWindow>

namespace kinelo::app {

namespace {
QElapsedTimer& clock()
{
    static QElapsedTimer timer;
    return timer;
}
qint64 s_beforeClock = 0;
qint64 s_serviceWait = 0;
} // namespace

void startStartupClock()
{
    s_beforeClock = processUptimeMs();
    clock().start();
}

qint64 msSinceStart()
{
    // If 120 ms had passed before the clock started and it now shows 300, the result is 420.
    return clock().isValid() ? s_beforeClock + clock().elapsed() : 0;
}

void addServiceWait(qint64 ms)
{
    s_serviceWait += ms;
}

void reportFirstHomeFrame(Router& router, QQuickWindow& window)
{
    // Shared because the handler needs its own connection handle, which exists only once connect()
    // has returned. Only later stack changes are seen, so this must be set up before /home is
    // entered.
    auto waitForHome = std::make_shared<QMetaObject::Connection>();
    *waitForHome = QObject::connect(&router, &Router::stackChanged, &window, [&router, &window, waitForHome] {
        if (router.currentRoute() != QLatin1String("/home"))
            return;
        QObject::disconnect(*waitForHome);
        // Frames swap on the render thread: several calls may be queued before the first one
        // runs and disconnects, so only the first reports.
        auto waitForFrame = std::make_shared<QMetaObject::Connection>();
        *waitForFrame = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [waitForFrame] {
            if (!QObject::disconnect(*waitForFrame))
                return;
            qCInfo(lcStartup, "first frame of /home after %lld ms, %lld ms of it waiting on the service",
                   msSinceStart(), s_serviceWait);
        }, Qt::QueuedConnection);
    });
}

} // namespace kinelo::app

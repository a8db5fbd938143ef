#pragma once

#include <QtGlobal>

class QQuickWindow;

namespace kinelo::app {

class Router;

// How long start-up takes, for the start-up benchmark: milliseconds since the process began, the
// loading of libraries before main included, and the part spent waiting on the service.
void startStartupClock();
qint64 msSinceStart();
void addServiceWait(qint64 ms);

// Writes one line to the "kinelo.startup" category when the first frame with "/home" on top
// has been drawn: the time since start and the time spent waiting on the service.
void reportFirstHomeFrame(Router& router, QQuickWindow& window);

} // namespace kinelo::app

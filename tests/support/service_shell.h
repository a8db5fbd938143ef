#pragma once

#include "screens/loading/loading_controller.h"
#include "support/devserver_fixture.h"
#include "support/shell_fixture.h"

#include <QTest>

namespace kinelo::test {

// Opens the program's core on an empty store against the development service, every fault
// switched off, and runs the loading screen's start-up as at every start, which ends on the home
// route. With knowsBaseUrl false the store has no service address yet and start-up discovers it.
// The message bar's record starts empty.
inline void openAtHome(ShellFixture& core, DevServer& service, bool knowsBaseUrl = true)
{
    QCOMPARE(service.admin(QStringLiteral("/admin/faults"), {}).status, 200);
    core.open({service.discoveryUrl(), app::SharedKey(service.key()), QStringLiteral("bot")},
              knowsBaseUrl ? service.baseUrl() : QString());
    core.router().replaceAll(QStringLiteral("/loadin"));
    QCoro::waitFor(core.controller<LoadingController>()->startup());
    QCOMPARE(core.router().currentRoute(), QStringLiteral("/home"));
    core.clearBars();
}

} // namespace kinelo::test

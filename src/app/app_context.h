#pragma once

#include "install_settings.h"
#include "store/local_store.h"

namespace kinelo::app {

class AppShell;

// What the controller factories build controllers from.
struct AppContext
{
    store::LocalStore& store;
    const InstallSettings& install;
    AppShell& shell;
};

// Teaches the registry how to make every controller of the program.
void addControllerFactories(AppContext& context);

} // namespace kinelo::app

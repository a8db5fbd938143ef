#pragma once

#include "desktop/tv_playback.h"
#include "download/download_engine.h"
#include "install_settings.h"
#include "store/local_store.h"
#include "theme.h"

namespace kinelo::app {

class AppShell;

// What the controller factories build controllers from, and what outlives every route: the
// transfers, the theme, and the television view's film as the desktop follows it.
// It lives as long as the application and must outlive the shell's controllers.
struct AppContext
{
    // Shows the ends of transfers and the removals that failed in the shell's message bar.
    AppContext(store::LocalStore& store, const InstallSettings& install, AppShell& shell);

    store::LocalStore& store;
    const InstallSettings& install;
    AppShell& shell;
    DownloadEngine downloads;
    Theme theme;
    desktop::TvPlayback tvPlayback;
};

} // namespace kinelo::app

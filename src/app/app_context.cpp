/*
 * Ties the transfers and the theme to the shell's message bar. The constructor builds both from
 * the store, then connects their signals, so the user hears of a failure whichever route is open.
 */
#include "app_context.h"

#include "app_shell.h"
#include "download/download_messages.h"

namespace kinelo::app {

AppContext::AppContext(store::LocalStore& store, const InstallSettings& install, AppShell& shell)
    : store(store), install(install), shell(shell), downloads(store.downloads()),
      theme(store.settings())
{
    // The shell is the context object here and below, so its end drops these connections.
    // Application deletes the shell before this context, and a transfer ending in between calls
    // nothing.
    QObject::connect(&downloads, &DownloadEngine::transferEnded, &shell,
                     [&shell](const QString&, DownloadTask::Outcome outcome, const QString&) {
                         for (const download::messages::Message& message :
                              download::messages::transferEndMessages(outcome))
                             shell.showMessageBar(message.title, message.text);
                     });
    QObject::connect(&downloads, &DownloadEngine::removalFailed, &shell, [&shell](const QString&) {
        shell.showMessageBar(download::messages::kNotRemoved.title, download::messages::kNotRemoved.text);
    });
    QObject::connect(&downloads, &DownloadEngine::removalNotSaved, &shell, &AppShell::showNotSaved);
    QObject::connect(&theme, &Theme::choiceNotSaved, &shell, &AppShell::showNotSaved);
}

} // namespace kinelo::app

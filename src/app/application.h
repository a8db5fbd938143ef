#pragma once

#include "app_context.h"
#include "app_shell.h"
#include "install_settings.h"
#include "store/local_store.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QQmlApplicationEngine;
class QQuickWindow;

namespace kinelo::desktop {
class DesktopSession;
class SingleInstance;
}

namespace kinelo::app {

class ImageCacheFactory;

// What only the composition root (src/main/) knows, as it alone knows the screens: every route,
// and how every controller is made and wired to the others.
struct Composition
{
    QList<RouteSpec> routes;
    std::function<void(AppContext&)> addControllerFactories;
};

// The application object: the store, the shell with its routes and controllers, and the window.
// Needs a QGuiApplication prepared with prepareToolkit().
class Application
{
public:
    Application(QStringList installSettingsPaths, Composition composition);
    ~Application();

    // Runs start-up in its fixed order and shows the window at "/loadin". On a failure nothing
    // is shown, the error goes to the debug output, and error() tells it.
    bool start();
    const QString& error() const { return m_error; }
    // start() found the program running on the same store, and that program brought its window
    // to the front instead.
    bool handedOver() const { return m_handedOver; }

    AppShell& shell() { return *m_shell; }
    store::LocalStore& store() { return *m_store; }
    DownloadEngine& downloads() { return m_context->downloads; }
    Theme& theme() { return m_context->theme; }
    QQuickWindow* window() const;

private:
    bool fail(const QString& error);

    QStringList m_installSettingsPaths;
    Composition m_composition;
    QString m_error;
    bool m_handedOver = false;
    std::optional<InstallSettings> m_install;
    std::unique_ptr<store::LocalStore> m_store;
    std::unique_ptr<AppShell> m_shell;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<ImageCacheFactory> m_imageCache;  // outlives the engine that uses it
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<desktop::SingleInstance> m_instance;
    std::unique_ptr<desktop::DesktopSession> m_desktop;
};

// The Qt Quick Controls style the screens are drawn for, on every platform.
inline constexpr const char* kControlsStyle = "Fusion";

// What must happen before and right after the QGuiApplication exists: the scene graph on OpenGL,
// the C numeric locale libmpv needs, the version, the fonts, the controls' style.
void prepareToolkitBeforeApplication();
void prepareToolkit();

} // namespace kinelo::app

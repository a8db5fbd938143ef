/*
 * Starts the program and owns its long-lived parts. The toolkit is prepared in two steps, one
 * before the application object exists and one that needs it for the fonts. start() then builds
 * each part from those before it: install settings, store, shell, context, engine, desktop
 * session. The first failure ends it, with the text kept in m_error. The destructor takes the
 * parts that use others down first.
 */
#include "application.h"

#include "desktop/desktop_session.h"
#include "image_cache.h"
#include "logging/logging.h"
#include "player/media_layer.h"
#include "startup.h"
#include "startup_failure.h"
#include "startup_timing.h"
#include "store/store_error.h"
#include "window_size.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>

// Links the static QML module into the program. The macro declares symbols of the global
// namespace, so it must stay outside kinelo::app.
Q_IMPORT_QML_PLUGIN(KineloPlugin)

namespace kinelo::app {

namespace {

// Screen readers read each message bar out as it shows, wherever the focus is.
void announceMessageBars(MessageBar& bar, const QQuickWindow& window)
{
    // Found by its objectName in the QML; if that changes, start-up still succeeds but the bars
    // are no longer announced.
    QObject* panel = window.findChild<QObject*>(QStringLiteral("messageBarPanel"));
    if (!panel)
        return;
    // With the panel as context, the connection ends with it and the captured pointer is not used
    // afterwards.
    QObject::connect(&bar, &MessageBar::shown, panel, [panel] {
        QAccessibleEvent alert(panel, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    });
}

// Without a handler Qt ends the program at once when the window cannot be drawn (no OpenGL
// driver): the user is told why, as for any other failed start.
void reportSceneGraphErrors(QQuickWindow& window)
{
    // Drawing may fail after start() has returned true, so this cannot go through fail(): it logs,
    // tells the user and ends the event loop with code 1.
    QObject::connect(&window, &QQuickWindow::sceneGraphError, &window,
                     [](QQuickWindow::SceneGraphError, const QString& message) {
                         const QString error = QStringLiteral("the window cannot be drawn: ") + message;
                         qCCritical(lcApp).noquote() << "start-up failed:" << error;
                         reportStartupFailure(error);
                         QCoreApplication::exit(1);
                     });
}

} // namespace

Application::Application(QStringList installSettingsPaths, Composition composition)
    : m_installSettingsPaths(std::move(installSettingsPaths)), m_composition(std::move(composition))
{
}

Application::~Application()
{
    // The desktop session refers to the window, which the engine owns, and the QML uses the shell.
    // The context is not reset here, so it outlives the shell's controllers, as it must.
    m_desktop.reset();
    m_engine.reset();
    m_shell.reset();
}

bool Application::fail(const QString& error)
{
    m_error = error;
    qCCritical(lcApp).noquote() << "start-up failed:" << error;
    return false;
}

bool Application::start()
{
    if (const QString error = player::initialiseMediaLayer(); !error.isEmpty())
        return fail(error);

    auto install = readFirstInstallSettings(m_installSettingsPaths);
    if (const QString* error = std::get_if<QString>(&install))
        return fail(*error);
    m_install = std::get<InstallSettings>(std::move(install));

    const std::optional<QString> home = storeHome();
    if (!home)
        return fail(QString::fromLatin1(kNoDocumentsError));
    try {
        m_store = openLocalStore(*home, *m_install);
    } catch (const store::StoreLocked& error) {
        // Another process holds the store, so it is asked to show itself. If it answers, start()
        // returns false without an error text and m_handedOver tells the caller why; if not, the
        // lock is reported as a failure.
        m_handedOver = desktop::SingleInstance(*home).askRunningToShow();
        return m_handedOver ? false : fail(error.message());
    } catch (const store::StoreError& error) {
        return fail(error.message());
    }
    // Listening begins only once the store is open, so a process that was refused the lock never
    // listens for this home.
    m_instance = std::make_unique<desktop::SingleInstance>(*home);
    m_instance->listen();
    const store::SettingsStore settings = m_store->settings();
    ensureVerificationCode(settings);
    // A store that cannot be written ends the start here, before a window is loaded.
    if (const store::WriteStatus written = settings.setVersion(programVersion()); !written.ok())
        return fail(written.error);

    m_shell = std::make_unique<AppShell>(m_composition.routes, nullptr);
    // Must come before the engine loads the QML, because AppShell::create() asserts that a current
    // shell is set.
    AppShell::setCurrent(m_shell.get());
    m_context = std::make_unique<AppContext>(*m_store, *m_install, *m_shell);
    Theme::setCurrent(&m_context->theme);
    m_composition.addControllerFactories(*m_context);

    m_imageCache = std::make_unique<ImageCacheFactory>(imageCacheFolder());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The engine does not take ownership of the factory, which must outlive it and be set before
    // loading begins.
    m_engine->setNetworkAccessManagerFactory(m_imageCache.get());
    m_engine->load(QUrl(QStringLiteral("qrc:/Kinelo/Main.qml")));
    // load() returns nothing; an empty list of root objects is how its failure shows.
    if (m_engine->rootObjects().isEmpty())
        return fail(QStringLiteral("the main window could not be loaded"));
    reportSceneGraphErrors(*window());
    keepWindowWithinScreen(*window());
    reportFirstHomeFrame(*m_shell->router(), *window());
    announceMessageBars(*m_shell->messageBar(), *window());
    m_shell->watchWindow(window());
    m_desktop = std::make_unique<desktop::DesktopSession>(*window(), *home, *m_instance, m_context->downloads,
                                                          m_context->tvPlayback);
    // The first route opens last, when the factories are registered and the frame report, the
    // message bars and the desktop session are in place.
    m_shell->router()->goTo(QStringLiteral("/loadin"));
    return true;
}

QQuickWindow* Application::window() const
{
    // Gives null before Main.qml is loaded and when loading failed.
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow*>(m_engine->rootObjects().first());
}

void prepareToolkitBeforeApplication()
{
    startStartupClock();
    player::keepFreedPlayerMemoryReturnable();
    // Qt Quick takes this choice only before the first window is created.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

void prepareToolkit()
{
    // On Unix, constructing the application object adopts the user's locale, so this must follow
    // it. With a decimal comma, C functions such as strtod would read "1.5" as 1.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Kinelo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KINELO_VERSION));
    // Lets the desktop match the window with the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kinelo.Kinelo"));
    // The controls' backgrounds and indicators are drawn by the screens themselves, over Fusion;
    // a native style (Windows, macOS) refuses such customisations.
    QQuickStyle::setStyle(QString::fromLatin1(kControlsStyle));
    for (const char* font : {":/kinelo/fonts/Vazirmatn-Regular.ttf", ":/kinelo/fonts/Vazirmatn-Bold.ttf",
                             ":/kinelo/fonts/feather-icons.ttf"}) {
        // A negative id means the font was not loaded; start-up goes on and Qt substitutes
        // another.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(font)) < 0)
            qCWarning(lcApp) << "cannot load font" << font;
    }
    QGuiApplication::setFont(QFont(QStringLiteral("Vazirmatn")));
}

} // namespace kinelo::app

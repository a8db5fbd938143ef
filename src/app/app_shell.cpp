/*
 * Carries out what the screens share: back requests, links, message bars and the window's and the
 * service's state. Messages, whoever asks for them, go through showMessageBar to one bar. The
 * watched window's events lead to updateWindowShown, which turns them into one flag for QML. The
 * offline flag itself lives in the net layer; the shell adds the change signal.
 */
#include "app_shell.h"

#include "logging/logging.h"
#include "net/failure_messages.h"
#include "net/service_offline.h"
#include "net/web_url.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QPointer>
#include <QWindow>

namespace kinelo::app {

namespace {

// Turns null when the shell is destroyed, so create() cannot hand out a dangling pointer.
QPointer<AppShell> s_current;

bool isOpenableLink(const QUrl& url)
{
    return net::isWebUrl(url) || (url.isValid() && url.scheme() == QLatin1String("tg"));
}

} // namespace

// m_registry is declared before m_router, so it exists when the router is given it.
AppShell::AppShell(QList<RouteSpec> routes, QObject* parent)
    : QObject(parent), m_router(m_registry, std::move(routes)), m_linkHandler(&QDesktopServices::openUrl)
{
}

AppShell::~AppShell()
{
    // Disposed here, while the router, bar and dialogs still exist; as the first member declared,
    // the registry itself is destroyed after them.
    m_registry.disposeAll();
    net::setWorkingOffline(false);
}

AppShell* AppShell::create(QQmlEngine*, QJSEngine*)
{
    Q_ASSERT(s_current);
    // Without this the engine would own the object that create() returns and delete it, though
    // Application holds it in a unique_ptr.
    QJSEngine::setObjectOwnership(s_current, QJSEngine::CppOwnership);
    return s_current;
}

void AppShell::setCurrent(AppShell* shell)
{
    s_current = shell;
}

void AppShell::watchWindow(QWindow* window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window) {
        window->installEventFilter(this);
        connect(window, &QWindow::visibilityChanged, this, &AppShell::updateWindowShown);
    }
    updateWindowShown();
}

// A window is exposed and hidden again without a change of its visibility (unmapped by the
// window manager, a screen locked): the expose events tell.
bool AppShell::eventFilter(QObject* watched, QEvent* event)
{
    // Queued, so the state is read once the window has handled the event.
    if (watched == m_window && event->type() == QEvent::Expose)
        QMetaObject::invokeMethod(this, &AppShell::updateWindowShown, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void AppShell::updateWindowShown()
{
    const bool shown = m_window && m_window->isExposed() && m_window->visibility() != QWindow::Hidden &&
                       m_window->visibility() != QWindow::Minimized;
    if (shown == m_windowShown)
        return;
    m_windowShown = shown;
    emit windowShownChanged();
}

void AppShell::goBack()
{
    // A popup destroyed without popupClosed leaves a null pointer: [A, null] becomes [A], and back
    // closes A.
    m_popups.removeAll(nullptr);
    // A back handler whose context has died counts as none, so the route is popped. The handler is
    // copied out of the hash and may therefore replace itself while it runs.
    if (m_messageBar.showing())
        m_messageBar.dismiss();
    else if (!m_popups.isEmpty())
        QMetaObject::invokeMethod(m_popups.takeLast(), "close");
    else if (m_dialogs.isOpen())
        m_dialogs.closeTop();
    else if (const BackHandler handler = m_backHandlers.value(m_router.currentRoute()); handler.context)
        handler.run();
    else
        m_router.pop();
}

void AppShell::popupOpened(QObject* popup)
{
    // A popup reported twice moves to the end of the list instead of standing in it twice.
    popupClosed(popup);
    m_popups.append(popup);
}

void AppShell::popupClosed(QObject* popup)
{
    m_popups.removeAll(popup);
}

void AppShell::setBackHandler(const QString& route, QObject* context, std::function<void()> handler)
{
    m_backHandlers.insert(route, BackHandler{context, std::move(handler)});
}

void AppShell::openLink(const QString& address)
{
    // Strict parsing makes an address with a space inside invalid, so it is refused; spaces around
    // it are trimmed first.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (isOpenableLink(url) && m_linkHandler(url))
        return;
    qCWarning(lcApp) << "cannot open link" << address;
    showMessageBar(net::messages::kOpenLinkFailed.title, net::messages::kOpenLinkFailed.text);
}

void AppShell::showMessageBar(const QString& title, const QString& message)
{
    m_messageBar.show(title, message);
}

void AppShell::showServiceFailure(const net::NetError& error,
                                  const std::optional<net::messages::FailureMessage>& message)
{
    const net::messages::FailureMessage& offline = net::messages::kWorkingOffline;
    // Several screens may find the service gone at once; one bar says it for all of them.
    if (dynamic_cast<const net::ServiceOffline*>(&error)) {
        if (!m_messageBar.holds(offline.title, offline.text))
            showMessageBar(offline.title, offline.text);
    } else if (message) {
        showMessageBar(message->title, message->text);
    }
}

bool AppShell::confirmSaved(const store::WriteStatus& written)
{
    if (written.ok())
        return true;
    showNotSaved();
    return false;
}

void AppShell::showNotSaved()
{
    const net::messages::FailureMessage& notSaved = net::messages::kNotSaved;
    if (!m_messageBar.holds(notSaved.title, notSaved.text))
        showMessageBar(notSaved.title, notSaved.text);
}

bool AppShell::workingOffline() const
{
    return net::workingOffline();
}

void AppShell::setWorkingOffline(bool offline)
{
    if (net::workingOffline() == offline)
        return;
    // Code that sets net's flag directly skips the signal and leaves QML bindings stale.
    net::setWorkingOffline(offline);
    emit workingOfflineChanged();
}

void AppShell::tryServiceAgain()
{
    m_router.replaceAll(QStringLiteral("/loadin"));
}

} // namespace kinelo::app

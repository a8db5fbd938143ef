#pragma once

#include "controller_registry.h"
#include "dialog_host.h"
#include "message_bar.h"
#include "net/failure_messages.h"
#include "net/net_error.h"
#include "router.h"
#include "store/local_box.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;
class QWindow;

namespace kinelo::app {

// The pieces every screen shares: routes and their controllers, the message bar, the dialogs,
// and opening addresses with the system. QML reaches it as the singleton App.
class AppShell : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(kinelo::app::Router* router READ router CONSTANT)
    Q_PROPERTY(kinelo::app::MessageBar* messageBar READ messageBar CONSTANT)
    Q_PROPERTY(kinelo::app::DialogHost* dialogs READ dialogs CONSTANT)
    // Whether the main window can be seen: shown, not minimised and exposed. Animations and timers
    // that only change the picture run while it is; a window nobody sees draws nothing.
    Q_PROPERTY(bool windowShown READ windowShown NOTIFY windowShownChanged)
    // The user went on without the service after it could not be reached at start: the window
    // shows the catalogue of the last successful start and offers to try the service again.
    Q_PROPERTY(bool workingOffline READ workingOffline NOTIFY workingOfflineChanged)

public:
    using LinkHandler = std::function<bool(const QUrl&)>;

    // Not default-constructible on purpose: QML must take the instance from create().
    AppShell(QList<RouteSpec> routes, QObject* parent);
    ~AppShell() override;

    // The shell the QML engine hands out as App; the application sets it before loading QML.
    static AppShell* create(QQmlEngine*, QJSEngine*);
    static void setCurrent(AppShell* shell);

    ControllerRegistry& registry() { return m_registry; }
    Router* router() { return &m_router; }
    MessageBar* messageBar() { return &m_messageBar; }
    DialogHost* dialogs() { return &m_dialogs; }
    bool windowShown() const { return m_windowShown; }
    // Follows whether window can be seen, for windowShown.
    void watchWindow(QWindow* window);

    // Replaces the system's handler of addresses (tests).
    void setLinkHandler(LinkHandler handler) { m_linkHandler = std::move(handler); }

    // Closes the message bar when one shows, else the popup opened last, else the top dialog,
    // else hands the request to the back handler of the current route, else leaves the top route.
    Q_INVOKABLE void goBack();
    // Popups of the pages (sheets and dialogs of their own) report themselves here so that back
    // closes them first; popup must have a close() method.
    Q_INVOKABLE void popupOpened(QObject* popup);
    Q_INVOKABLE void popupClosed(QObject* popup);
    // Lets a route answer back requests itself while context lives.
    void setBackHandler(const QString& route, QObject* context, std::function<void()> handler);
    // Opens an http, https or tg address with the system's handler; anything else, or a failure,
    // shows the error message and nothing is handed to the system.
    Q_INVOKABLE void openLink(const QString& address);
    Q_INVOKABLE void showMessageBar(const QString& title, const QString& message);
    // The message bar for a call to the service that failed with error: while working without the
    // service, that it cannot be reached; otherwise message, or no bar when the screen shows the
    // failure in its own way.
    void showServiceFailure(const net::NetError& error,
                            const std::optional<net::messages::FailureMessage>& message = std::nullopt);

    // True when written reached the disk; otherwise, as showNotSaved.
    bool confirmSaved(const store::WriteStatus& written);
    // The message bar says that a change could not be saved: one bar for the writes that fail
    // together.
    void showNotSaved();

    bool workingOffline() const;
    void setWorkingOffline(bool offline);
    // Back to the loading route, which tries the service again.
    Q_INVOKABLE void tryServiceAgain();

signals:
    void windowShownChanged();
    void workingOfflineChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateWindowShown();

    ControllerRegistry m_registry;
    Router m_router;
    MessageBar m_messageBar;
    DialogHost m_dialogs;
    LinkHandler m_linkHandler;
    struct BackHandler
    {
        QPointer<QObject> context;
        std::function<void()> run;
    };
    QHash<QString, BackHandler> m_backHandlers;
    QList<QPointer<QObject>> m_popups;
    QPointer<QWindow> m_window;
    bool m_windowShown = false;
};

} // namespace kinelo::app

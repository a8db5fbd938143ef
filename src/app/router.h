#pragma once

#include "controller_registry.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kinelo::app {

// One named route: the page that shows it and the controllers its page needs, each the
// meta-object of a controller class (&HomeFeedController::staticMetaObject).
struct RouteSpec
{
    QString name;
    QString page;  // QML file of the page, in the program's QML module
    QList<const QMetaObject*> controllers;
};

// The stack of named routes with their arguments. Entering a route registers its controllers and
// hands each to the page as a required property; leaving it disposes the controllers made under
// it. The QML window renders the stack from the signals.
class Router : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router belongs to the application")
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY stackChanged)
    Q_PROPERTY(QStringList stack READ stackNames NOTIFY stackChanged)
    Q_PROPERTY(QVariantMap arguments READ arguments NOTIFY stackChanged)

public:
    // routes: every route the program has, from the composition root (src/main/).
    Router(ControllerRegistry& registry, QList<RouteSpec> routes, QObject* parent = nullptr);

    QString currentRoute() const;
    QStringList stackNames() const;
    QVariantMap arguments() const;
    QString pageOf(const QString& route) const;

    // The page property that holds a controller of type: its class name with a small first letter
    // ("homeFeedController").
    static QString pagePropertyName(const QMetaObject* type);

    // Pushes route on top. An unknown route is refused.
    Q_INVOKABLE bool goTo(const QString& route, const QVariantMap& arguments = {});
    // Removes every route, disposing their controllers, then shows route alone.
    Q_INVOKABLE bool replaceAll(const QString& route, const QVariantMap& arguments = {});
    // Pops the top route when there is one below it.
    Q_INVOKABLE bool pop();
    // Pops every route above the first one.
    void popToFirst();

    // The window reports when the page of a route entry is built and when it is destroyed.
    Q_INVOKABLE void pageShown(int entry) { m_registry.pageShown(entry); }
    Q_INVOKABLE void pageGone(int entry) { m_registry.pageGone(entry); }

signals:
    void pushed(const QString& page, const QVariantMap& properties);
    void popped();
    void replaced(const QString& page, const QVariantMap& properties);
    void stackChanged();

private:
    struct Entry
    {
        int id;
        const RouteSpec* spec;
        QVariantMap arguments;
    };

    const RouteSpec* find(const QString& route) const;
    // Enters the route and gives the properties of its page: its arguments, its entry and its
    // controllers.
    QVariantMap enter(const RouteSpec& spec, const QVariantMap& arguments);

    ControllerRegistry& m_registry;
    const QList<RouteSpec> m_routes;
    QList<Entry> m_stack;
    int m_nextEntryId = 1;
};

} // namespace kinelo::app

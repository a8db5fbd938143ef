/*
 * Keeps the open routes as a stack of entries, each with an id, a pointer to its spec and its
 * arguments. goTo and replaceAll look the route up first, so an unknown name changes nothing, then
 * enter it and send its page and properties out through a signal. The id ties controllers to their
 * entry, and leaving the entry disposes them by it.
 */
#include "router.h"

#include "logging/logging.h"

namespace kinelo::app {

Router::Router(ControllerRegistry& registry, QList<RouteSpec> routes, QObject* parent)
    : QObject(parent), m_registry(registry), m_routes(std::move(routes))
{
}

QString Router::currentRoute() const
{
    return m_stack.isEmpty() ? QString() : m_stack.last().spec->name;
}

QStringList Router::stackNames() const
{
    QStringList names;
    for (const Entry& entry : m_stack)
        names.append(entry.spec->name);
    return names;
}

QVariantMap Router::arguments() const
{
    return m_stack.isEmpty() ? QVariantMap() : m_stack.last().arguments;
}

QString Router::pageOf(const QString& route) const
{
    const RouteSpec* spec = find(route);
    return spec ? spec->page : QString();
}

// The pointer stays valid for the router's life because m_routes is const; stack entries rely on
// that. Of two specs with the same name the first wins.
const RouteSpec* Router::find(const QString& route) const
{
    for (const RouteSpec& spec : m_routes) {
        if (spec.name == route)
            return &spec;
    }
    qCWarning(lcApp) << "no route named" << route;
    return nullptr;
}

QString Router::pagePropertyName(const QMetaObject* type)
{
    QString name = ControllerRegistry::typeName(type);
    name[0] = name[0].toLower();
    return name;
}

QVariantMap Router::enter(const RouteSpec& spec, const QVariantMap& arguments)
{
    // Ids count up and are not reused, so a route entered twice, say as 1 and 2, has two separate
    // entries.
    const int id = m_nextEntryId++;
    m_stack.append(Entry{id, &spec, arguments});
    // Every controller is registered before any is made, so that one made early can reach the others.
    for (const QMetaObject* type : spec.controllers)
        m_registry.registerFor(type, id);
    QVariantMap properties{{QStringLiteral("routeArguments"), arguments}, {QStringLiteral("routeEntry"), id}};
    for (const QMetaObject* type : spec.controllers)
        properties.insert(pagePropertyName(type), QVariant::fromValue<QObject*>(m_registry.find(type)));
    return properties;
}

bool Router::goTo(const QString& route, const QVariantMap& arguments)
{
    const RouteSpec* spec = find(route);
    if (!spec)
        return false;
    emit pushed(spec->page, enter(*spec, arguments));
    emit stackChanged();
    return true;
}

bool Router::replaceAll(const QString& route, const QVariantMap& arguments)
{
    const RouteSpec* spec = find(route);
    if (!spec)
        return false;
    while (!m_stack.isEmpty())
        m_registry.disposeOwnedBy(m_stack.takeLast().id);
    emit replaced(spec->page, enter(*spec, arguments));
    emit stackChanged();
    return true;
}

bool Router::pop()
{
    if (m_stack.size() < 2)
        return false;
    // popped goes out before the disposal, so directly connected slots run while the page's
    // controllers still exist.
    const Entry top = m_stack.takeLast();
    emit popped();
    m_registry.disposeOwnedBy(top.id);
    emit stackChanged();
    return true;
}

void Router::popToFirst()
{
    // With three routes pop succeeds twice, sending its signals each time, then refuses the last
    // one and ends the loop.
    while (pop()) {
    }
}

} // namespace kinelo::app

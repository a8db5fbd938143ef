/*
 * Keeps, for each controller type, the route entries that asked for it and the instance made under
 * one of them. The required order is addFactory, registerFor, then find, which makes the instance;
 * skipping either of the first two stops the program. disposeOwnedBy closes an entry's controllers
 * at once but, while pageShown has marked its page, parks them in m_awaitingPage until pageGone
 * has them deleted.
 */
#include "controller_registry.h"

#include <QJSEngine>
#include <QtGlobal>

namespace kinelo::app {

QString ControllerRegistry::typeName(const QMetaObject* type)
{
    return QString::fromLatin1(type->className()).section(QStringLiteral("::"), -1);
}

void ControllerRegistry::addFactory(const QMetaObject* type, Factory factory)
{
    m_factories.insert(type, std::move(factory));
}

void ControllerRegistry::registerFor(const QMetaObject* type, int owner)
{
    if (!m_factories.contains(type))
        qFatal("No factory for controller type %s", type->className());
    if (isAlive(type))
        return;
    m_registrations[type].owners.append(owner);
}

Controller* ControllerRegistry::find(const QMetaObject* type)
{
    if (!isRegistered(type))
        qFatal("Controller %s was looked up but no route registered it", type->className());
    Registration& registration = m_registrations[type];
    if (registration.instance)
        return registration.instance;
    Controller* controller = m_factories.value(type)();
    controller->setObjectName(typeName(type));
    // Pages hold controllers, but the registry alone deletes them.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    // Recorded before onStart, so a lookup of this type from within onStart gets this object
    // instead of making a second one.
    registration.instance = controller;
    // If entries 1 and 3 registered the type, it is made under 3. Disposing of 3 closes it and
    // leaves 1 in owners, so the next lookup makes a new instance under 1.
    registration.creator = registration.owners.last();
    controller->onStart();
    return controller;
}

bool ControllerRegistry::isRegistered(const QMetaObject* type) const
{
    auto it = m_registrations.constFind(type);
    return it != m_registrations.constEnd() && !it->owners.isEmpty();
}

bool ControllerRegistry::isAlive(const QMetaObject* type) const
{
    auto it = m_registrations.constFind(type);
    return it != m_registrations.constEnd() && it->instance;
}

void ControllerRegistry::disposeOwnedBy(int owner)
{
    for (auto it = m_registrations.begin(); it != m_registrations.end();) {
        it->owners.removeAll(owner);
        if (it->instance && it->creator == owner) {
            Controller* controller = it->instance;
            controller->onClose();
            if (m_pagesShown.contains(owner))
                m_awaitingPage[owner].append(controller);
            else
                controller->deleteLater();
            // Cleared even while the old object waits for its page, so a lookup in between makes a
            // fresh one.
            it->instance = nullptr;
        }
        if (it->owners.isEmpty() && !it->instance)
            it = m_registrations.erase(it);
        else
            ++it;
    }
}

void ControllerRegistry::pageShown(int owner)
{
    m_pagesShown.insert(owner);
}

void ControllerRegistry::pageGone(int owner)
{
    m_pagesShown.remove(owner);
    for (const QPointer<Controller>& controller : m_awaitingPage.take(owner)) {
        if (controller)
            controller->deleteLater();
    }
}

void ControllerRegistry::disposeAll()
{
    for (const Registration& registration : std::as_const(m_registrations)) {
        if (Controller* controller = registration.instance) {
            controller->onClose();
            delete controller;
        }
    }
    m_registrations.clear();
    // These had onClose in disposeOwnedBy already, so they are only deleted; one destroyed
    // elsewhere reads as null, which delete ignores.
    for (const auto& waiting : std::as_const(m_awaitingPage)) {
        for (const QPointer<Controller>& controller : waiting)
            delete controller.data();
    }
    m_awaitingPage.clear();
}

} // namespace kinelo::app

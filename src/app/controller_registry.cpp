#include "controller_registry.h"

#include <QtGlobal>

namespace kinelo::app {

void ControllerRegistry::addFactory(const QString& type, Factory factory)
{
    m_factories.insert(type, std::move(factory));
}

void ControllerRegistry::registerFor(const QString& type, int owner)
{
    if (!m_factories.contains(type))
        qFatal("No factory for controller type %s", qPrintable(type));
    if (isAlive(type))
        return;
    m_registrations[type].owners.append(owner);
}

Controller* ControllerRegistry::find(const QString& type)
{
    auto it = m_registrations.find(type);
    if (it == m_registrations.end() || it->owners.isEmpty())
        qFatal("Controller %s was looked up but no route registered it", qPrintable(type));
    if (!it->instance) {
        Controller* controller = m_factories.value(type)();
        controller->setObjectName(type);
        it->instance = controller;
        it->creator = it->owners.last();
        controller->onStart();
    }
    return it->instance;
}

bool ControllerRegistry::isAlive(const QString& type) const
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
    for (const auto& waiting : std::as_const(m_awaitingPage)) {
        for (const QPointer<Controller>& controller : waiting)
            delete controller.data();
    }
    m_awaitingPage.clear();
}

} // namespace kinelo::app

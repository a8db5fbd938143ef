#pragma once

#include "controller.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>

namespace kinelo::app {

// Knows how to make every controller type, which route entry registered each type, and the live
// instance of each. A controller lives as long as the route entry that registered it.
class ControllerRegistry
{
public:
    using Factory = std::function<Controller*()>;

    // Teaches the registry how to make a controller type (done once for every type at start-up).
    void addFactory(const QString& type, Factory factory);

    // Records that the route entry owner needs type. Does nothing while the type has a live
    // instance.
    void registerFor(const QString& type, int owner);
    // The live instance of type, made on first use. Looking up a type that no route registered is
    // a programming error and stops the program.
    Controller* find(const QString& type);
    // Whether the type has a live instance.
    bool isAlive(const QString& type) const;
    // Closes the controllers made under owner and forgets their registration. They are deleted
    // once the page of owner is gone (at once when no page shows it), so that a page being taken
    // down never draws from a deleted controller.
    void disposeOwnedBy(int owner);
    void pageShown(int owner);
    void pageGone(int owner);
    void disposeAll();

private:
    // Every route entry that registered the type while it had no live instance, lowest first.
    // The instance belongs to the entry that was on top when it was made.
    struct Registration
    {
        QList<int> owners;
        QPointer<Controller> instance;
        int creator = -1;
    };

    QHash<QString, Factory> m_factories;
    QHash<QString, Registration> m_registrations;
    QSet<int> m_pagesShown;
    QHash<int, QList<QPointer<Controller>>> m_awaitingPage;
};

} // namespace kinelo::app

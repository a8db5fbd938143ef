#pragma once

#include "controller.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>

namespace kinelo::app {

// Knows how to make every controller type, which route entry registered each type, and the live
// instance of each. A controller lives as long as the route entry that registered it. Types are
// named by their meta-object (T::staticMetaObject).
class ControllerRegistry
{
public:
    using Factory = std::function<Controller*()>;

    // Teaches the registry how to make a controller type (done once for every type at start-up).
    template <class T>
    void addFactory(std::function<T*()> factory)
    {
        addFactory(&T::staticMetaObject, std::move(factory));
    }
    // The same for a type named by its meta-object; what the factory makes stands for that type.
    void addFactory(const QMetaObject* type, Factory factory);

    // Records that the route entry owner needs type. Does nothing while the type has a live
    // instance.
    void registerFor(const QMetaObject* type, int owner);
    // The live instance of type, made on first use. Looking up a type that no route registered is
    // a programming error and stops the program.
    Controller* find(const QMetaObject* type);
    template <class T>
    T* find()
    {
        return qobject_cast<T*>(find(&T::staticMetaObject));
    }
    // The same for a controller that may have no route on the stack: none then.
    template <class T>
    T* findRegistered()
    {
        return isRegistered(&T::staticMetaObject) ? find<T>() : nullptr;
    }
    // Whether the type has a live instance.
    bool isAlive(const QMetaObject* type) const;
    // Closes the controllers made under owner and forgets their registration. They are deleted
    // once the page of owner is gone (at once when no page shows it), so that a page being taken
    // down never draws from a deleted controller.
    void disposeOwnedBy(int owner);
    void pageShown(int owner);
    void pageGone(int owner);
    void disposeAll();

    // The class name of type without its namespaces ("AppController"), which its instance also
    // carries as object name.
    static QString typeName(const QMetaObject* type);

private:
    bool isRegistered(const QMetaObject* type) const;

    // Every route entry that registered the type while it had no live instance, lowest first.
    // The instance belongs to the entry that was on top when it was made.
    struct Registration
    {
        QList<int> owners;
        QPointer<Controller> instance;
        int creator = -1;
    };

    QHash<const QMetaObject*, Factory> m_factories;
    QHash<const QMetaObject*, Registration> m_registrations;
    QSet<int> m_pagesShown;
    QHash<int, QList<QPointer<Controller>>> m_awaitingPage;
};

} // namespace kinelo::app

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kinelo::app {

// The state and operations of one screen. The registry creates a controller at its first lookup
// (at the latest when a route that lists it is entered), runs onStart once right after, and
// onClose when the route it belongs to goes away.
class Controller : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the controller registry")

public:
    using QObject::QObject;
    virtual void onStart() {}
    virtual void onClose() {}

protected:
    // Starts a call from an invokable and lets it run to its end; the call shows its own outcome.
    void startCall(QCoro::Task<void> call) { QCoro::connect(std::move(call), this, [] {}); }
};

} // namespace kinelo::app

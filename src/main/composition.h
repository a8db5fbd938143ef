#pragma once

#include "app/application.h"

// The composition root: the one place that knows every screen.
namespace kinelo::app {

// Every route of the program: the page that shows it and the controllers that page takes.
const QList<RouteSpec>& routeTable();

// Teaches the registry how to make every controller of the program, wired to the others.
void addControllerFactories(AppContext& context);

// Both, as the application takes them.
inline Composition composition()
{
    return {routeTable(), &addControllerFactories};
}

} // namespace kinelo::app

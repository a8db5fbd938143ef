/*
 * Prepares the toolkit around the QGuiApplication, starts the application and runs the event loop;
 * a failed start exits with 1.
 */
#include "app/application.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    kinelo::app::prepareToolkitBeforeApplication();
    QGuiApplication qtApp(argc, argv);
    kinelo::app::prepareToolkit();

    kinelo::app::Application application(kinelo::app::installSettingsPath());
    if (!application.start())
        return 1;
    return QGuiApplication::exec();
}

/*
 * Runs the program: a command line with an answer of its own ends it before any Qt application
 * object exists; otherwise the toolkit is prepared, the application started and the event loop
 * entered.
 */
#include "composition.h"

#include "app/application.h"
#include "app/command_line.h"
#include "app/startup_failure.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto answered = kinelo::app::answerCommandLine({argv, size_t(argc)}))
        return *answered;

    kinelo::app::prepareToolkitBeforeApplication();
    // Declared before application, so it is destroyed after it.
    QGuiApplication qtApp(argc, argv);
    kinelo::app::prepareToolkit();

    kinelo::app::Application application(kinelo::app::installSettingsPaths(), kinelo::app::composition());
    if (!application.start()) {
        // start() returns false here too, but handing over counts as success: exit code 0, not 1.
        if (application.handedOver()) {
            std::puts("Kinelo is already running: its window is brought to the front.");
            return 0;
        }
        kinelo::app::reportStartupFailure(application.error());
        return 1;
    }
    return QGuiApplication::exec();
}

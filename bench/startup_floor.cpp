// The floor of the start-up benchmark: a bare Qt Quick window on the same graphics interface that
// loads the program's fonts and shows one text. Prints the time from the process's start to its
// first frame in the form of the program's own start-up line.
#include "app/process_uptime.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char* argv[])
{
    const qint64 beforeMain = kinelo::app::processUptimeMs();
    QElapsedTimer clock;
    clock.start();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    for (const char* font : {":/kinelo/fonts/Vazirmatn-Regular.ttf", ":/kinelo/fonts/Vazirmatn-Bold.ttf",
                             ":/kinelo/fonts/feather-icons.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    QGuiApplication::setFont(QFont(QStringLiteral("Vazirmatn")));

    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
Window {
    width: 1280
    height: 720
    visible: true
    Text {
        anchors.centerIn: parent
        text: "کینلو"
        font.family: "Vazirmatn"
        font.pixelSize: 28
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    QObject::connect(window, &QQuickWindow::frameSwapped, &application, [beforeMain, &clock] {
        std::fprintf(stderr, "first frame after %lld ms\n", beforeMain + clock.elapsed());
        QCoreApplication::quit();
    }, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    return application.exec();
}

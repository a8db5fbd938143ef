// Runs one download with the store in a folder until the process is killed, printing the stored
// progress after every change: the program's side of the test of a killed transfer.
// Usage: download_probe STORE_FOLDER URL PATH
#include "download/download_engine.h"
#include "store/local_store.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kinelo;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return 2;
    store::LocalStore store(arguments[1], QStringLiteral("http://127.0.0.1/discovery.txt"));
    DownloadEngine downloads(store.downloads());
    QObject::connect(&downloads, &DownloadEngine::downloadsChanged, [&downloads] {
        std::printf("progress %f\n", downloads.downloads().value(0).progress);
        std::fflush(stdout);
    });
    Movie film;
    film.id = 1;
    film.name_en = QStringLiteral("Probe");
    const store::WriteStatus added =
        downloads.addAndStart({film, arguments[2], 0, arguments[3], false, 0.0, true, false, 1, QStringLiteral("probe"), {}});
    if (!added.ok())
        return 1;
    return application.exec();
}

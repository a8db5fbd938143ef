// kinelo-devserver: the development catalogue service. See --help.
#include "artwork.h"
#include "body_sender.h"
#include "catalogue.h"
#include "faults.h"
#include "http_server.h"
#include "media_library.h"
#include "options.h"
#include "service.h"
#include "user_state.h"

#include <QFile>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

using namespace kinelo::devserver;

namespace {

// The big file must exist before its part is added, so prepareBigFile runs first, as an argument,
// and hands over the name under which the catalogue then lists it. At 0 megabytes both steps are
// left out.
Catalogue sampleCatalogue(const Options& options)
{
    QFile file(QStringLiteral(":/devserver/catalogue.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the sample catalogue is missing from the program's resources");
    Catalogue catalogue = loadCatalogue(file.readAll());
    if (options.bigFileMegabytes > 0)
        addBigFilePart(catalogue, prepareBigFile(options.mediaDir, options.bigFileMegabytes),
                       options.bigFileMegabytes);
    return catalogue;
}

// SIGINT and SIGTERM stop the server from a thread of its own, so that no handler runs inside a
// signal. Call before any other thread exists, so that every thread inherits the blocked set.
void stopOnSignals(HttpServer& server)
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection that the client has closed raises SIGPIPE, which would end the
    // process; ignored, the write just fails with an error.
    std::signal(SIGPIPE, SIG_IGN);
    std::thread([stopSignals, &server] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    }).detach();
}

// The order of the locals matters: the server, the media library and the service refer to objects
// declared above them, which are destroyed after them. Failures travel to main as exceptions.
int serve(const Options& options)
{
    const QByteArray key = readSharedKey(options.keyFile);
    const Catalogue catalogue = sampleCatalogue(options);
    Artwork artwork;
    MediaLibrary media(catalogue, options.mediaDir, artwork);
    for (const QString& missing : media.missingMediaFiles())
        std::fprintf(stderr, "warning: %s is missing from %s; its addresses answer 404\n",
                     qPrintable(missing), qPrintable(options.mediaDir));

    FaultSwitch faults;
    RequestCounts requests;
    HttpServer server(faults, requests);
    stopOnSignals(server);
    // Bound before the service is built, because with port 0 the real port is known only now and
    // the base address needs it.
    const int port = server.bind(options.port);
    UserState users(catalogue, std::chrono::seconds(options.reviewSeconds));
    BodySender sender(faults);
    Service service{catalogue,
                    key,
                    QStringLiteral("http://127.0.0.1:%1").arg(port),
                    options.minimumVersion,
                    adminToken(options),
                    users,
                    faults,
                    sender,
                    media,
                    requests};

    std::printf("%s\n", qPrintable(service.discoveryUrl()));
    // Standard output to a pipe is fully buffered, so without the flush a program waiting for the
    // address would not see it while the server runs.
    std::fflush(stdout);
    server.run(service);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Pictures are drawn with fonts, which need a GUI application but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin in this constructor, so the environment variable has to be set
    // before it.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kinelo-devserver"));
    // Outside the try block because bad arguments do not throw: parseOptions ends the process
    // itself with code 2, while a failed start gives 1.
    const Options options = parseOptions(QGuiApplication::arguments());
    try {
        return serve(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kinelo-devserver: %s\n", error.what());
        return 1;
    }
}

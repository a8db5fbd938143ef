// Throughput and CPU time of the download engine against curl on the same loopback service: a
// 500 MiB file from the development service, unthrottled and with the service limited to
// 100 MB/s. The program runs as the user sees it, with the downloads page open, so every stored
// chunk also refreshes the page and the navigation bar's badge.
// Usage (in a Release build, under a display): xvfb-run -a bench/download_bench [runs] [--no-window]
// --no-window runs the engine alone, to tell its own CPU time from the window's drawing.

#include "app/application.h"
#include "app/navigation.h"
#include "download/download_engine.h"
#include "main/composition.h"
#include "net/crypto.h"
#include "store/local_store.h"
#include "support/devserver_fixture.h"
#include "support/ui_harness.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace kinelo;
using namespace kinelo::app;

namespace {

constexpr int kFileMiB = 500;
constexpr qint64 kFileBytes = qint64(kFileMiB) * 1024 * 1024;

struct Run
{
    double seconds = 0;
    double cpuSeconds = 0;
    double megabytesPerSecond() const { return kFileBytes / 1e6 / seconds; }
};

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class Bench
{
public:
    Bench(QString home) : m_home(std::move(home)) {}
    ~Bench() { stop(); }

    // With a window: the whole program at its downloads page. Without: only the engine, with a
    // store of its own.
    bool start(bool withWindow)
    {
        if (!m_service.start({QStringLiteral("--big-file"), QString::number(kFileMiB)}) || !findBigFile())
            return false;
        if (!withWindow) {
            m_bareStore = std::make_unique<store::LocalStore>(m_home, m_service.discoveryUrl());
            m_bare = std::make_unique<DownloadEngine>(m_bareStore->downloads());
            m_downloads = m_bare.get();
            return true;
        }
        m_app = std::make_unique<Application>(QStringList{writeInstallFile()}, kinelo::app::composition());
        if (!m_app->start())
            return false;
        if (!waitFor([&] { return m_app->shell().router()->currentRoute() == QLatin1String("/home"); }, 30000))
            return false;
        navigation()->switchPage(Navigation::Downloads);
        m_downloads = &m_app->downloads();
        return true;
    }

    // Closes the program's window while the toolkit is still there. The list of the downloads
    // page hands the delegates it lets go to the application object for a deferred deletion,
    // which only an event loop runs: without one here they would be deleted with the
    // QGuiApplication, after the fonts they still measure.
    void stop()
    {
        m_bare.reset();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void faults(const QJsonObject& switches) { m_service.admin(QStringLiteral("/admin/faults"), switches); }

    Run engine()
    {
        DownloadEngine* downloads = m_downloads;
        while (!downloads->downloads().isEmpty()) {
            const DownloadRecord first = downloads->downloads().first();
            downloads->remove(first);
            if (downloads->find(first.url))
                qFatal("cannot delete the download %s", qPrintable(first.path));
        }
        bool ended = false;
        const auto connection =
            QObject::connect(downloads, &DownloadEngine::transferEnded,
                             [&](const QString&, DownloadTask::Outcome outcome, const QString& reason) {
                                 ended = true;
                                 if (outcome != DownloadTask::Outcome::Complete)
                                     std::fprintf(stderr, "transfer did not complete: %s\n", qPrintable(reason));
                             });
        DownloadRecord record{m_film, m_url, 0, m_home + QStringLiteral("/engine.bin"), false, 0.0, true, false, 1,
                              QStringLiteral("bench"), {}};
        const double cpuBefore = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        if (const store::WriteStatus added = downloads->addAndStart(record); !added.ok())
            qFatal("cannot add the download: %s", qPrintable(added.error));
        waitFor([&] { return ended; }, 600000);
        const Run run{clock.nsecsElapsed() / 1e9, cpuSeconds(RUSAGE_SELF) - cpuBefore};
        QObject::disconnect(connection);
        check(downloads->downloads().value(0).path);
        return run;
    }

    // CPU seconds per second of the program doing nothing but showing its window.
    double idleCpuRate()
    {
        const double cpuBefore = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        waitFor([] { return false; }, 3000);
        return (cpuSeconds(RUSAGE_SELF) - cpuBefore) / (clock.nsecsElapsed() / 1e9);
    }

    Run curl()
    {
        const QString path = m_home + QStringLiteral("/curl.bin");
        QFile::remove(path);
        const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-o"), path, m_url});
        process.waitForFinished(600000);
        const Run run{clock.nsecsElapsed() / 1e9, cpuSeconds(RUSAGE_CHILDREN) - cpuBefore};
        check(path);
        return run;
    }

private:
    QString m_home;
    DevServer m_service;
    std::unique_ptr<Application> m_app;
    std::unique_ptr<store::LocalStore> m_bareStore;
    std::unique_ptr<DownloadEngine> m_bare;
    DownloadEngine* m_downloads = nullptr;
    Movie m_film;
    QString m_url;

    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }

    template <class Condition>
    static bool waitFor(Condition done, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        QTimer wake;  // lets the loop look at the condition and the clock now and then
        wake.start(20);
        while (!done() && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return done();
    }

    static void check(const QString& path)
    {
        if (QFileInfo(path).size() != kFileBytes)
            std::fprintf(stderr, "%s has %lld bytes, not %lld\n", qPrintable(path), QFileInfo(path).size(), kFileBytes);
    }

    QString writeInstallFile()
    {
        const QString path = QDir(m_home).filePath(QStringLiteral("kinelo-install.ini"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("[install]\ndiscovery_url=" + m_service.discoveryUrl().toUtf8() + "\nshared_key=" +
                       m_service.key() + "\ntelegram_bot=kinelo_dev_bot\n");
        return path;
    }

    // The service adds the large file as a part of its first single film.
    bool findBigFile()
    {
        const QJsonArray films = m_service.api(QStringLiteral("/api/basic_data")).value("result").toObject()
                                     .value("movies").toArray();
        for (const QJsonValue& film : films) {
            if (film["is_serial"].toBool())
                continue;
            const qint64 id = film["id"].toInteger();
            const QJsonObject answer =
                m_service.api(QStringLiteral("/api/get_full_information/%1").arg(id)).value("result").toObject();
            for (const QJsonValue& part : answer.value("links").toArray()) {
                const QString file = part["file"].toString();
                if (!file.startsWith(QLatin1String("big/")))
                    continue;
                m_film.id = id;
                m_film.name_en = film["name_en"].toString();
                m_film.server_address = net::decryptServerText(film["server_address"].toString(), m_service.key());
                m_url = m_film.server_address + QLatin1Char('/') + file + QStringLiteral("?dl");
                return true;
            }
        }
        return false;
    }
};

struct Medians
{
    double rate;
    double cpu;
};

Medians medians(const std::vector<Run>& runs)
{
    std::vector<double> rates, cpus;
    for (const Run& run : runs) {
        rates.push_back(run.megabytesPerSecond());
        cpus.push_back(run.cpuSeconds);
    }
    return {median(rates), median(cpus)};
}

void report(const char* name, const std::vector<Run>& engine, const std::vector<Run>& curl)
{
    const Medians c = medians(curl);
    const Medians e = medians(engine);
    std::printf("%s (medians of %zu runs)\n", name, curl.size());
    std::printf("  curl:   %7.1f MB/s  CPU %.2f s\n", c.rate, c.cpu);
    std::printf("  engine: %7.1f MB/s  CPU %.2f s\n", e.rate, e.cpu);
    std::printf("  engine/curl: throughput %.2f, CPU %.2f\n", e.rate / c.rate, e.cpu / c.cpu);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    kinelo::test::useHomeFolder(home.path());
    prepareToolkitBeforeApplication();
    QGuiApplication application(argc, argv);
    prepareToolkit();
    const QStringList arguments = application.arguments();
    const bool withWindow = !arguments.contains(QStringLiteral("--no-window"));
    const int runs = arguments.size() > 1 && arguments[1] != QLatin1String("--no-window") ? std::max(1, arguments[1].toInt()) : 3;

    Bench bench(home.path());
    if (!bench.start(withWindow)) {
        std::fprintf(stderr, "the program or the development service did not start\n");
        return 1;
    }
    std::printf(withWindow ? "with the downloads page open; the idle window alone takes %.2f CPU s per second\n"
                           : "the engine alone, no window (%.2f CPU s per second idle)\n",
                bench.idleCpuRate());
    const std::vector<std::pair<const char*, QJsonObject>> modes = {
        {"unthrottled", QJsonObject{}},
        {"service limited to 100 MB/s", QJsonObject{{"rate_limit", QJsonObject{{"bytes_per_second", 100000000}}}}}};
    for (const auto& [name, switches] : modes) {
        bench.faults(switches);
        std::vector<Run> engine, curl;
        for (int run = 0; run < runs; ++run) {
            engine.push_back(bench.engine());
            curl.push_back(bench.curl());
        }
        report(name, engine, curl);
    }
    return 0;
}

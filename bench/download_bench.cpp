// Throughput and CPU time of the download engine against curl on the same loopback service: a
// 500 MiB file from the development service, unthrottled and with the service limited to
// 100 MB/s. The program runs as the user sees it, with the downloads page open, so every stored
// chunk also refreshes the page and the navigation bar's badge.
// Usage (in a Release build, under a display): xvfb-run -a bench/download_bench [runs]

#include "../tests/devserver/devserver_fixture.h"
#include "../tests/ui/ui_harness.h"
#include "app/app_controller.h"
#include "app/application.h"
#include "download/downloads_controller.h"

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

    bool start()
    {
        if (!m_service.start({QStringLiteral("--big-file"), QString::number(kFileMiB)}))
            return false;
        m_app = std::make_unique<Application>(writeInstallFile());
        if (!m_app->start())
            return false;
        if (!waitFor([&] { return m_app->shell().router()->currentRoute() == QLatin1String("/home"); }, 30000))
            return false;
        appController()->switchPage(3);
        return findBigFile();
    }

    void faults(const QJsonObject& switches) { m_service.admin(QStringLiteral("/admin/faults"), switches); }

    Run engine()
    {
        DownloadsController* downloads = downloadsController();
        while (!downloads->downloads().isEmpty())
            downloads->removeAt(0);
        bool ended = false;
        const auto connection = QObject::connect(downloads, &DownloadsController::transferEnded,
                                                 [&](const QString&, DownloadTask::Outcome outcome) {
                                                     ended = true;
                                                     if (outcome != DownloadTask::Outcome::Complete)
                                                         std::fprintf(stderr, "transfer did not complete\n");
                                                 });
        DownloadRecord record{m_film, m_url, 0, m_home + QStringLiteral("/engine.bin"), false, 0.0, true, false, 1,
                              QStringLiteral("bench"), {}};
        const double cpuBefore = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        downloads->addAndStart(record);
        waitFor([&] { return ended; }, 600000);
        const Run run{clock.nsecsElapsed() / 1e9, cpuSeconds(RUSAGE_SELF) - cpuBefore};
        QObject::disconnect(connection);
        check(downloads->downloads().value(0).path);
        return run;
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
    Movie m_film;
    QString m_url;

    AppController* appController()
    {
        return qobject_cast<AppController*>(m_app->shell().controller(QStringLiteral("AppController")));
    }
    DownloadsController* downloadsController()
    {
        return qobject_cast<DownloadsController*>(m_app->shell().controller(QStringLiteral("DownloadsController")));
    }

    template <class Condition>
    static bool waitFor(Condition done, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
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
        for (const Movie& film : m_app->store().movieCache().all()) {
            if (film.is_serial)
                continue;
            const QJsonObject answer =
                m_service.api(QStringLiteral("/api/get_full_information/%1").arg(film.id)).value("result").toObject();
            for (const QJsonValue& part : answer.value("links").toArray()) {
                const QString file = part["file"].toString();
                if (file.startsWith(QLatin1String("big/"))) {
                    m_film = film;
                    m_url = film.server_address + QLatin1Char('/') + file + QStringLiteral("?dl");
                    return true;
                }
            }
        }
        return false;
    }
};

void report(const char* name, const std::vector<Run>& engine, const std::vector<Run>& curl)
{
    std::vector<double> engineRate, curlRate, engineCpu, curlCpu;
    for (const Run& run : engine) {
        engineRate.push_back(run.megabytesPerSecond());
        engineCpu.push_back(run.cpuSeconds);
    }
    for (const Run& run : curl) {
        curlRate.push_back(run.megabytesPerSecond());
        curlCpu.push_back(run.cpuSeconds);
    }
    std::printf("%s (medians of %zu runs)\n", name, engine.size());
    std::printf("  engine: %8.1f MB/s  CPU %.2f s\n", median(engineRate), median(engineCpu));
    std::printf("  curl:   %8.1f MB/s  CPU %.2f s\n", median(curlRate), median(curlCpu));
    std::printf("  throughput engine/curl %.2f   CPU engine/curl %.2f\n", median(engineRate) / median(curlRate),
                median(engineCpu) / median(curlCpu));
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    kinelo::test::useHomeFolder(home.path());
    prepareToolkitBeforeApplication();
    QGuiApplication application(argc, argv);
    prepareToolkit();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    Bench bench(home.path());
    if (!bench.start()) {
        std::fprintf(stderr, "the program or the development service did not start\n");
        return 1;
    }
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

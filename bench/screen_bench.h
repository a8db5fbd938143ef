#pragma once

// What the screen benchmarks share: the program started in a fresh home against the development
// service, frame times from the scene graph's frame swaps, and the resident memory.
#include "app/application.h"
#include "main/composition.h"
#include "support/devserver_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace kinelo::bench {

inline double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        QTest::qWait(50);
    return condition();
}

struct FrameClock
{
    QElapsedTimer clock;
    QList<double> swaps;
};

inline void report(const char* what, QList<double> intervals)
{
    if (intervals.isEmpty()) {
        std::printf("%s: no frames\n", what);
        return;
    }
    std::sort(intervals.begin(), intervals.end());
    const auto at = [&](double q) { return intervals.at(std::min<qsizetype>(intervals.size() - 1, qsizetype(q * intervals.size()))); };
    std::printf("%s: %lld frames, median %.1f ms, p99 %.1f ms, max %.1f ms, over 50 ms: %lld\n", what,
                qlonglong(intervals.size()), at(0.5), at(0.99), intervals.last(),
                qlonglong(std::count_if(intervals.cbegin(), intervals.cend(), [](double v) { return v > 50; })));
}

// Frame intervals while work runs; gaps over a second (nothing to draw) are not frames of it.
inline QList<double> measure(QQuickWindow* window, const std::function<void()>& work)
{
    FrameClock frames;
    frames.clock.start();
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window,
                                             [&frames] { frames.swaps.append(frames.clock.nsecsElapsed() / 1e6); }, Qt::DirectConnection);
    work();
    QObject::disconnect(connection);
    QList<double> intervals;
    for (qsizetype i = 1; i < frames.swaps.size(); ++i) {
        const double gap = frames.swaps.at(i) - frames.swaps.at(i - 1);
        if (gap < 1000)
            intervals.append(gap);
    }
    return intervals;
}


// A run of a screen benchmark: HOME in a fresh folder, the toolkit set up as the program sets it
// up, a development service of its own, and the program shown at its home window. program() is
// null when any of that failed.
class ScreenBench
{
public:
    ScreenBench(int& argc, char* argv[])
        : m_homeInUse(useAsHome(m_home.path())), m_application(argc, argv)
    {
        app::prepareToolkit();
        m_program = startAtHome();
    }

    app::Application* program() const { return m_program.get(); }

private:
    static bool useAsHome(const QString& home)
    {
        qputenv("HOME", QFile::encodeName(home));
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CACHE_HOME");
        app::prepareToolkitBeforeApplication();
        return true;
    }

    std::unique_ptr<app::Application> startAtHome()
    {
        if (!m_service.start())
            return nullptr;
        const QString install = QDir(m_home.path()).filePath(QStringLiteral("kinelo-install.ini"));
        QFile file(install);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write("[install]\ndiscovery_url=" + m_service.discoveryUrl().toUtf8() +
                   "\nshared_key=" + m_service.key() + "\ntelegram_bot=kinelo_dev_bot\n");
        file.close();
        auto program = std::make_unique<app::Application>(QStringList{install}, kinelo::app::composition());
        if (!program->start() ||
            !waitFor([&] { return program->shell().router()->currentRoute() == QLatin1String("/home"); }, 20000))
            return nullptr;
        return program;
    }

    QTemporaryDir m_home;
    // HOME and the toolkit's settings must be in place before the application object is made.
    bool m_homeInUse;
    QGuiApplication m_application;
    DevServer m_service;
    std::unique_ptr<app::Application> m_program;
};

} // namespace kinelo::bench

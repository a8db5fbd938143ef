// Scrolls the home feed through all its sections and moves its feed carousel through 50 films,
// against the development service, and reports the frame times from the scene graph's frame swaps
// and the resident memory before and after. Run by hand under a virtual display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/feed_scroll_bench
#include "../tests/devserver/devserver_fixture.h"
#include "app/application.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace kinelo;

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        QTest::qWait(50);
    return condition();
}

// Scrolls the feed from top to bottom in steps of the given size, one step per 16 ms.
void scrollFeed(QQuickItem* scroll, qreal step)
{
    const qreal end = scroll->property("contentHeight").toReal() - scroll->height();
    for (qreal y = 0; y <= end; y += step) {
        scroll->setProperty("contentY", y);
        QTest::qWait(16);
    }
    scroll->setProperty("contentY", 0);
}

void moveCarousel(QQuickItem* carousel, int films)
{
    for (int i = 0; i < films; ++i) {
        QMetaObject::invokeMethod(carousel, "incrementCurrentIndex");
        QTest::qWait(320);
    }
}

struct FrameClock
{
    QElapsedTimer clock;
    QList<double> swaps;
};

void report(const char* what, QList<double> intervals)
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
QList<double> measure(QQuickWindow* window, const std::function<void()>& work)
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

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CACHE_HOME");
    app::prepareToolkitBeforeApplication();
    QGuiApplication application(argc, argv);
    app::prepareToolkit();

    DevServer service;
    if (!service.start())
        return 1;
    const QString install = QDir(home.path()).filePath(QStringLiteral("kinelo-install.ini"));
    QFile file(install);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("[install]\ndiscovery_url=" + service.discoveryUrl().toUtf8() + "\nshared_key=" + service.key() +
               "\ntelegram_bot=kinelo_dev_bot\n");
    file.close();

    app::Application program(install);
    if (!program.start())
        return 1;
    QQuickWindow* window = program.window();
    if (!waitFor([&] { return program.shell().router()->currentRoute() == QLatin1String("/home"); }, 20000))
        return 1;
    QQuickItem* scroll = nullptr;
    QQuickItem* carousel = nullptr;
    waitFor([&] {
        scroll = window->findChild<QQuickItem*>(QStringLiteral("homeFeedScroll"));
        carousel = window->findChild<QQuickItem*>(QStringLiteral("feedCarousel"));
        return scroll && carousel;
    }, 10000);
    if (!scroll || !carousel)
        return 1;

    const double startMb = residentMegabytes();
    // First pass: every poster is fetched, decoded and kept in the disk cache.
    const QList<double> cold = measure(window, [&] {
        scrollFeed(scroll, 40);
        moveCarousel(carousel, 50);
    });
    QTest::qWait(1500);
    const double beforeMb = residentMegabytes();
    const QList<double> feedFrames = measure(window, [&] { scrollFeed(scroll, 20); });
    const QList<double> carouselFrames = measure(window, [&] { moveCarousel(carousel, 50); });
    QTest::qWait(1500);
    const double afterMb = residentMegabytes();

    report("first pass, images loading", cold);
    report("feed scrolled top to bottom, images cached", feedFrames);
    report("feed carousel through 50 films, images cached", carouselFrames);
    std::printf("resident memory: %.1f MB at home, %.1f MB before the measured scroll, %.1f MB after (%+.1f MB)\n",
                startMb, beforeMb, afterMb, afterMb - beforeMb);
    return 0;
}

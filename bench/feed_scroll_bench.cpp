// Scrolls the home feed through all its sections and moves its feed carousel through 50 films,
// against the development service, and reports the frame times from the scene graph's frame swaps
// and the resident memory before and after. Run by hand under a virtual display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/feed_scroll_bench
#include "screen_bench.h"

using namespace kinelo;
using namespace kinelo::bench;

namespace {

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

} // namespace

int main(int argc, char* argv[])
{
    const ScreenBench bench(argc, argv);
    app::Application* const program = bench.program();
    if (!program)
        return 1;
    QQuickWindow* window = program->window();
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

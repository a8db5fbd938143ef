// Scrolls the explore feed down through 100 entries against the development service, 40 pixels
// every 16 ms, pausing at 10, 50 and 100 entries. Reports there, as each is reached, the resident
// memory (after handing freed memory back) with where the heap's memory is, the players alive and
// the threads of the process (all must stay flat after the first screenful), and the frame times
// of the scroll since the last mark. Gives up with a line saying so when the feed stops growing
// or the whole run passes its time. Run by hand under a virtual display:
//   JACK_NO_START_SERVER=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/explore_scroll_bench
#include "app/navigation.h"
#include "screen_bench.h"
#include "screens/explore/explore_controller.h"
#include "support/process_figures.h"

using namespace kinelo;
using namespace kinelo::bench;

namespace {

constexpr qreal kStep = 40;
// How long the end of the feed may wait for the next page.
constexpr int kPageTimeoutMs = 15000;
// The whole scroll, so that the run ends within three minutes with the start-up.
constexpr qint64 kRunBudgetMs = 150000;

// The index of the first entry whose top lies inside the feed's view.
int firstEntryInView(QQuickItem* feed)
{
    int row = -1;
    QMetaObject::invokeMethod(feed, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, feed->width() / 2),
                              Q_ARG(qreal, feed->property("contentY").toReal() + 1));
    return row;
}

qreal scrollEnd(QQuickItem* feed)
{
    return feed->property("contentHeight").toReal() - feed->height() + feed->property("originY").toReal();
}

void printMark(int entries, const ExploreController& explore, const QList<double>& frames)
{
    const double resident = test::residentMiB();
    std::printf("at entry %d: resident memory %.1f MiB after trimming the heap, %lld players alive, %d threads; %s\n",
                entries, resident, qlonglong(explore.livePlayerCount()), test::threadCount(),
                qPrintable(test::memoryFigures(resident)));
    report(qPrintable(QStringLiteral("scrolling to entry %1").arg(entries)), frames);
}

} // namespace

int main(int argc, char* argv[])
{
    // Each figure shows as it is measured, also when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const ScreenBench bench(argc, argv);
    app::Application* const program = bench.program();
    if (!program)
        return 1;
    program->shell().registry().find<app::Navigation>()->switchPage(app::Navigation::Explore);
    ExploreController* explore = program->shell().registry().find<ExploreController>();
    QQuickItem* feed = nullptr;
    waitFor([&] {
        feed = program->window()->findChild<QQuickItem*>(QStringLiteral("exploreList"));
        return explore && feed && !explore->loading();
    }, 10000);
    if (!explore || !feed || explore->loading()) {
        std::printf("the explore feed did not show its first page\n");
        return 1;
    }

    QElapsedTimer run;
    run.start();
    const QList<int> wanted = {10, 50, 100};
    qsizetype reached = 0;
    while (reached < wanted.size()) {
        bool gaveUp = false;
        const QList<double> frames = measure(program->window(), [&] {
            while (true) {
                if (run.elapsed() > kRunBudgetMs) {
                    std::printf("gave up: entry %d not reached in %lld s, at entry %d of %d\n", wanted.at(reached),
                                kRunBudgetMs / 1000, firstEntryInView(feed) + 1, explore->items()->rowCount());
                    gaveUp = true;
                    return;
                }
                const qreal contentY = feed->property("contentY").toReal();
                // The view lays out a page that has arrived before its end moves.
                const auto endPassed = [&] {
                    QMetaObject::invokeMethod(feed, "forceLayout");
                    return scrollEnd(feed) > contentY + 0.5;
                };
                if (!endPassed() && !waitFor(endPassed, kPageTimeoutMs)) {
                    std::printf("gave up: the feed stopped growing at %d entries (%d pages): no new page "
                                "in %d s at its end\n",
                                explore->items()->rowCount(), explore->page(), kPageTimeoutMs / 1000);
                    gaveUp = true;
                    return;
                }
                feed->setProperty("contentY", std::min(contentY + kStep, scrollEnd(feed)));
                QTest::qWait(16);
                if (firstEntryInView(feed) + 1 >= wanted.at(reached))
                    return;
            }
        });
        if (gaveUp)
            return 1;
        QTest::qWait(1500);
        printMark(firstEntryInView(feed) + 1, *explore, frames);
        ++reached;
    }
    return 0;
}

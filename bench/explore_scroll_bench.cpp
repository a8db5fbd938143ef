// Scrolls the explore feed down through 100 entries against the development service, 40 pixels
// every 16 ms, pausing at 10, 50 and 100 entries. Reports there the resident memory (after handing
// freed memory back) with where the heap's memory is, the players alive and the threads of the
// process (all must stay flat after the first screenful), and the frame times while scrolling. Run by hand under a
// virtual display:
//   JACK_NO_START_SERVER=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/explore_scroll_bench
#include "../tests/process_figures.h"
#include "screen_bench.h"
#include "app/navigation.h"
#include "screens/explore/explore_controller.h"

using namespace kinelo;
using namespace kinelo::bench;

namespace {

// The index of the first entry whose top lies inside the feed's view.
int firstEntryInView(QQuickItem* feed)
{
    int row = -1;
    QMetaObject::invokeMethod(feed, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, feed->width() / 2),
                              Q_ARG(qreal, feed->property("contentY").toReal() + 1));
    return row;
}

} // namespace

int main(int argc, char* argv[])
{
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
    if (!explore || !feed)
        return 1;

    struct Mark
    {
        int entries;
        double residentMb;
        qsizetype players;
        int threads;
        QString heap;
    };
    QList<Mark> marks;
    const QList<int> wanted = {10, 50, 100};
    const QList<double> frames = measure(program->window(), [&] {
        while (marks.size() < wanted.size()) {
            const qreal end = feed->property("contentHeight").toReal() - feed->height() +
                              feed->property("originY").toReal();
            const qreal target = std::min(feed->property("contentY").toReal() + 40, end);
            if (target <= feed->property("contentY").toReal()) {
                waitFor([&] { return feed->property("contentHeight").toReal() - feed->height() > end; }, 5000);
                continue;
            }
            feed->setProperty("contentY", target);
            QTest::qWait(16);
            const int row = firstEntryInView(feed);
            if (row + 1 >= wanted.at(marks.size())) {
                QTest::qWait(1500);
                marks.append({row + 1, test::residentMiB(), explore->livePlayerCount(), test::threadCount(),
                               test::memoryFigures(test::residentMiB())});
            }
        }
    });

    report("scrolling the feed", frames);
    for (const Mark& mark : marks)
        std::printf("at entry %d: resident memory %.1f MiB after trimming the heap, %lld players alive, %d threads; %s\n",
                    mark.entries, mark.residentMb, qlonglong(mark.players), mark.threads, qPrintable(mark.heap));
    return 0;
}

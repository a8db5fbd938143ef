// Opens the film list and scrolls it down page after page until the service has no more, against
// the development service, then scrolls the whole list again with every poster cached. Reports the
// frame times of both passes and the resident memory after each page. Run by hand under a virtual
// display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/movie_list_scroll_bench
#include "app/navigation.h"
#include "screen_bench.h"
#include "screens/movie_list/movie_list_controller.h"

using namespace kinelo;
using namespace kinelo::bench;

namespace {

// Scrolls the list from where it is to its end in steps of the given size, one step per 16 ms.
void scrollToEnd(QQuickItem* list, qreal step)
{
    const qreal end = list->property("contentHeight").toReal() - list->height() + list->property("originY").toReal();
    for (qreal y = list->property("contentY").toReal(); y < end; y += step) {
        list->setProperty("contentY", y);
        QTest::qWait(16);
    }
    list->setProperty("contentY", end);
}

} // namespace

int main(int argc, char* argv[])
{
    const ScreenBench bench(argc, argv);
    app::Application* const program = bench.program();
    if (!program)
        return 1;
    program->shell().registry().find<app::Navigation>()->selectMenuEntry(app::Navigation::MovieList);
    MovieListController* controller = nullptr;
    QQuickItem* list = nullptr;
    waitFor([&] {
        controller = program->shell().registry().find<MovieListController>();
        list = program->window()->findChild<QQuickItem*>(QStringLiteral("movieList"));
        return controller && list && !controller->loading();
    }, 10000);
    if (!controller || !list)
        return 1;

    QList<double> pageMemory = {residentMegabytes()};
    // First pass: each page is fetched at the end of the list, its posters fetched and decoded.
    const QList<double> cold = measure(program->window(), [&] {
        for (int lastPage = 0; controller->page() != lastPage;) {
            lastPage = controller->page();
            scrollToEnd(list, 40);
            waitFor([&] { return controller->page() != lastPage; }, 5000);
            QTest::qWait(500);
            pageMemory.append(residentMegabytes());
        }
    });
    const int rows = controller->films()->rowCount();
    list->setProperty("contentY", list->property("originY"));
    QTest::qWait(1500);
    const double beforeMb = residentMegabytes();
    const QList<double> cached = measure(program->window(), [&] { scrollToEnd(list, 20); });
    QTest::qWait(1500);

    report("first pass, pages and posters loading", cold);
    report("whole list again, posters cached", cached);
    std::printf("%d films on %d pages; resident memory after each page:", rows, int(pageMemory.size() - 1));
    for (const double mb : pageMemory)
        std::printf(" %.1f", mb);
    std::printf(" MB\nresident memory: %.1f MB before the cached pass, %.1f MB after\n", beforeMb,
                residentMegabytes());
    return 0;
}

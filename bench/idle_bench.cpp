// Frames per second and CPU share of the window while nothing happens: on each of the five home
// pages, on a side route, with a film paused in the television view, and minimised. Each state
// settles first, then is watched for a while (30 s unless given). Run by hand under a display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/idle_bench [seconds]
#include "screen_bench.h"

#include "app/navigation.h"
#include "player/player.h"
#include "screens/details/film_details_controller.h"

#include <sys/resource.h>

using namespace kinelo;
using namespace kinelo::app;
using namespace kinelo::bench;

namespace {

constexpr int kSettleMs = 4000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Frames drawn and the process's CPU time over seconds of an idle window, after it has settled.
void reportIdle(QQuickWindow* window, const char* what, int seconds)
{
    QTest::qWait(kSettleMs);
    int frames = 0;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; },
                                             Qt::DirectConnection);
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuSeconds();
    QTest::qWait(seconds * 1000);
    const double cpu = cpuSeconds() - cpuBefore;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    QObject::disconnect(connection);
    std::printf("%-34s %6.2f frames/s  %5.3f of a core\n", what, frames / elapsed, cpu / elapsed);
    std::fflush(stdout);
}

// Opens a film with a subtitle-free first part in the television view, its file loaded and paused.
bool pauseFilmInTelevisionView(Application& program, Navigation& navigation)
{
    auto* details = program.shell().registry().find<FilmDetailsController>();
    navigation.openFilm(program.store().movieCache().all().at(2));
    if (!waitFor([&] { return details->infoStatus() == FilmDetailsController::StatusFullInformationMovie::show_link; }, 15000) ||
        details->filmParts().isEmpty())
        return false;
    player::Player* player = details->playback()->player();
    bool loaded = false;
    const auto connection = QObject::connect(player, &player::Player::fileLoaded, [&loaded] { loaded = true; });
    details->playLink(0);
    const bool playing = waitFor([&] { return loaded; }, 15000);
    QObject::disconnect(connection);
    player->pause();
    return playing && details->playback()->inTvMode() && waitFor([&] { return player->paused(); }, 5000);
}

} // namespace

int main(int argc, char* argv[])
{
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30;
    const ScreenBench bench(argc, argv);
    Application* const program = bench.program();
    if (!program)
        return 1;
    QQuickWindow* window = program->window();
    auto* navigation = program->shell().registry().find<Navigation>();
    std::printf("idle window over %d s after %d ms of settling\n", seconds, kSettleMs);

    const QList<std::pair<Navigation::Page, const char*>> pages = {
        {Navigation::Feed, "home feed"},       {Navigation::Explore, "explore"},
        {Navigation::Details, "details (none)"}, {Navigation::Downloads, "downloads"},
        {Navigation::Saved, "saved films"}};
    for (const auto& [page, name] : pages) {
        navigation->switchPage(page);
        reportIdle(window, name, seconds);
    }

    Router* router = program->shell().router();
    router->goTo(QStringLiteral("/setting"));
    if (!waitFor([&] { return router->currentRoute() == QLatin1String("/setting"); }, 10000))
        return 1;
    reportIdle(window, "side route /setting", seconds);
    router->pop();
    if (!waitFor([&] { return router->currentRoute() == QLatin1String("/home"); }, 10000))
        return 1;

    if (!pauseFilmInTelevisionView(*program, *navigation)) {
        std::printf("no film could be paused in the television view\n");
        return 1;
    }
    reportIdle(window, "film paused in the television view", seconds);

    navigation->switchPage(Navigation::Feed);
    window->showMinimized();
    reportIdle(window, "minimised on the home feed", seconds);
    return 0;
}

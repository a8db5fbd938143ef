// Timing of the player's life without a display, on a generated film of the development service
// read from disk: opening until loaded, disposing on the UI thread, and the background ending of
// libmpv that disposal hands off. Usage: player_bench [film path]

#include "player/mpv_core.h"
#include "player/player.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <vector>

using kinelo::player::Output;
using kinelo::player::Player;

namespace {

constexpr int kPlayers = 20;

// Both results need at least one value, since an empty vector has no middle element or maximum.
// median() sorts in place and takes the upper middle: with 20 values, index 10, the eleventh
// smallest.
struct Figures
{
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    double median()
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    double max() const { return *std::max_element(values.begin(), values.end()); }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // Must follow the application object, whose constructor adopts the environment's locale on
    // Unix; libmpv needs the C numeric locale, with a point as decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    const QString film = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(KINELO_DEVSERVER_MEDIA_DIR "/part-720p.mp4");

    Figures opening;
    Figures disposal;
    // Keeps every player alive until the disposal loop, so each opening after the first is timed
    // with the earlier players still present.
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(std::make_unique<Player>(Output::None));
        // Connected before open(), so the count of signals starts ahead of the load.
        QSignalSpy loaded(players.back().get(), &Player::fileLoaded);
        QElapsedTimer timer;
        timer.start();
        players.back()->open(film, true);
        if (!loaded.wait(10000)) {
            std::fprintf(stderr, "%s did not load\n", qPrintable(film));
            return 1;
        }
        opening.add(double(timer.nsecsElapsed()) / 1e6);
    }
    // Starts before the first reset(), so the total covers the disposals on this thread as well as
    // the wait after them.
    QElapsedTimer ending;
    ending.start();
    for (auto& player : players) {
        QElapsedTimer timer;
        timer.start();
        player.reset();
        // Microseconds here, whereas the openings are kept in milliseconds.
        disposal.add(double(timer.nsecsElapsed()) / 1e3);
    }
    kinelo::player::waitForPlayerDisposals();
    const double endingMs = double(ending.nsecsElapsed()) / 1e6;

    std::printf("%d players playing %s\n", kPlayers, qPrintable(film));
    std::printf("open until loaded:        median %.1f ms, max %.1f ms\n", opening.median(), opening.max());
    std::printf("dispose on the UI thread: median %.0f us, max %.0f us\n", disposal.median(), disposal.max());
    // The figure for each is the shared wall time divided by 20, so 400 ms for all prints 20.0 ms,
    // however much the endings overlapped.
    std::printf("libmpv ended in the background: %.0f ms for all, %.1f ms each\n", endingMs,
                endingMs / kPlayers);
    return 0;
}

// Many players at once, as the explore feed makes them: creating, playing, pausing and disposing
// fifty players without a display leaves neither threads nor memory behind, round after round.

#include "player/mpv_core.h"
#include "player/player.h"
#include "support/devserver_fixture.h"
#include "support/process_figures.h"

#include <QDir>
#include <QSignalSpy>
#include <clocale>
#include <memory>
#include <vector>

using kinelo::player::Player;
using kinelo::player::Output;

using kinelo::test::kMemoryIsMeasurable;
using kinelo::test::residentMiB;
using kinelo::test::residentMiBWithin;
using kinelo::test::threadCount;

namespace {

constexpr int kPlayers = 50;
constexpr int kRounds = 3;
// A player holds about 18 MiB while it plays; what one leaked would show many times over.
constexpr double kAllowedGrowthMiB = 8;

using Players = std::vector<std::unique_ptr<Player>>;

} // namespace

class PlayerLifetimeTest : public QObject
{
    Q_OBJECT

    DevServer server;
    QString filmAddress;

    // Every player has loaded the film, played it a little and paused.
    bool playAndPause(Players& players)
    {
        std::vector<std::unique_ptr<QSignalSpy>> loaded;
        for (auto& player : players) {
            loaded.push_back(std::make_unique<QSignalSpy>(player.get(), &Player::fileLoaded));
            player->open(filmAddress, false);
        }
        auto allLoaded = [&] {
            return std::all_of(loaded.begin(), loaded.end(), [](auto& spy) { return spy->count() == 1; });
        };
        auto all = [&](auto predicate) { return std::all_of(players.begin(), players.end(), predicate); };
        if (!QTest::qWaitFor(allLoaded, 60000))
            return false;
        for (auto& player : players)
            player->play();
        if (!QTest::qWaitFor([&] { return all([](auto& p) { return p->position() > 0; }); }, 60000))
            return false;
        for (auto& player : players)
            player->pause();
        return QTest::qWaitFor([&] { return all([](auto& p) { return !p->playing(); }); }, 60000);
    }

    // Disposes every player and waits until libmpv has ended them and the idle threads left.
    static bool disposeAll(Players& players, int baseline)
    {
        players.clear();
        return kinelo::player::waitForPlayerDisposals(60000) &&
               QTest::qWaitFor([&] { return threadCount() == baseline; }, 10000);
    }

private slots:
    void initTestCase()
    {
        // One allocator arena and a fixed threshold for mapping large blocks, so that the memory
        // freed by ended players goes back to the system; otherwise fragments of hundreds of
        // per-thread arenas and frame buffers stay and blur the figures.
        mallopt(M_ARENA_MAX, 1);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY(server.start());
        filmAddress = server.firstPartAddress();
        QVERIFY(!filmAddress.isEmpty());
    }

    void fiftyPlayersComeAndGoWithoutLeaks()
    {
        // A first player starts what libmpv and FFmpeg keep for the whole process.
        {
            Players warmUp;
            warmUp.push_back(std::make_unique<Player>(Output::None));
            QVERIFY(playAndPause(warmUp));
            warmUp.clear();
            QVERIFY(kinelo::player::waitForPlayerDisposals(60000));
        }
        QTest::qWait(1500); // the disposal pool's idle threads expire
        const int baseline = threadCount();
        const double baseMemory = residentMiB();

        for (int round = 1; round <= kRounds; ++round) {
            Players players;
            for (int i = 0; i < kPlayers; ++i)
                players.push_back(std::make_unique<Player>(Output::None));
            QVERIFY(playAndPause(players));
            const int peakThreads = threadCount();
            const double peakMemory = residentMiB();
            QVERIFY2(disposeAll(players, baseline),
                     qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(baseline)));
            const double memory = residentMiBWithin(baseMemory, kAllowedGrowthMiB);
            qInfo("round %d: threads %d -> %d -> %d, resident %.1f -> %.1f -> %.1f MiB", round,
                  baseline, peakThreads, threadCount(), baseMemory, peakMemory, memory);
            if (!kMemoryIsMeasurable)
                continue;
            QVERIFY2(memory - baseMemory < kAllowedGrowthMiB, qPrintable(kinelo::test::memoryFigures(memory)));
        }
    }
};

QTEST_GUILESS_MAIN(PlayerLifetimeTest)
#include "tst_player_lifetime.moc"

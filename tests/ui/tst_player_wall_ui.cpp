// Fifty video views in a window under a virtual display, each drawing its own player: they show
// their pictures, play and pause, and once the players and the window are gone (in either order)
// no thread stays and the memory returns to where it was.
// The picture goes to build/screenshots/player-fifty-views.png.

#include "app/application.h"
#include "player/mpv_core.h"
#include "player/player.h"
#include "support/player_scene.h"
#include "support/process_figures.h"
#include "support/ui_harness.h"

#include <QGuiApplication>

using kinelo::player::Output;
using kinelo::player::Player;

using kinelo::test::kMemoryIsMeasurable;
using kinelo::test::residentMiB;
using kinelo::test::residentMiBWithin;
using kinelo::test::threadCount;

namespace {

const char* kWallScene = R"(
import QtQuick
import Kinelo

Window {
    id: root
    required property var players
    width: 1320; height: 760; visible: true; color: "#202020"

    Grid {
        anchors.centerIn: parent
        columns: 10; spacing: 4
        Repeater {
            model: root.players
            VideoView {
                required property var modelData
                width: 128; height: 72
                player: modelData
            }
        }
    }
}
)";

constexpr int kViews = 50;
// A view's player holds about 20 MiB while it plays; what one leaked would show many times over.
constexpr double kAllowedGrowthMiB = 16;

using Players = std::vector<std::unique_ptr<Player>>;

} // namespace

class PlayerWallUiTest : public QObject
{
    Q_OBJECT

    DevServer server;
    QString filmAddress;
    QQmlEngine engine;

    std::unique_ptr<QQuickWindow> showWall(Players& players, int count)
    {
        QVariantList list;
        for (int i = 0; i < count; ++i) {
            // Without sound: a machine without a sound device makes libmpv try every sound system.
            players.push_back(std::make_unique<Player>(Output::ViewOnly));
            list.append(QVariant::fromValue(players.back().get()));
        }
        auto wall = kinelo::test::makeSceneWindow(engine, kWallScene, {{QStringLiteral("players"), list}});
        if (wall && !QTest::qWaitForWindowExposed(wall.get()))
            wall.reset();
        return wall;
    }

    // Every view shows its player's first picture; then all play a little and pause. Gives the step
    // that did not come about, or nothing.
    QString openPlayAndPause(Players& players, QQuickWindow& wall)
    {
        const auto count = [&](auto predicate) {
            return int(std::count_if(players.begin(), players.end(), [&](auto& p) { return predicate(*p); }));
        };
        const auto waitForAll = [&](auto predicate, int timeoutMs, const char* step) {
            if (QTest::qWaitFor([&] { return count(predicate) == int(players.size()); }, timeoutMs))
                return QString();
            return QStringLiteral("%1: %2 of %3").arg(QLatin1String(step)).arg(count(predicate)).arg(players.size());
        };
        QObject whileOpening; // the count below goes with this call
        int loaded = 0;
        for (auto& player : players) {
            connect(player.get(), &Player::fileLoaded, &whileOpening, [&loaded] { ++loaded; });
            player->open(filmAddress, false);
        }
        if (!QTest::qWaitFor([&] { return loaded == int(players.size()); }, 60000))
            return QStringLiteral("files loaded: %1 of %2").arg(loaded).arg(players.size());
        int views = 0;
        for (QQuickItem* item : wall.contentItem()->findChildren<QQuickItem*>()) {
            if (!item->inherits("kinelo::player::VideoView"))
                continue;
            if (!QTest::qWaitFor([&] { return kinelo::test::showsPicture(&wall, item); }, 30000))
                return QStringLiteral("pictures shown: %1 of %2").arg(views).arg(players.size());
            ++views;
        }
        for (auto& player : players)
            player->play();
        if (QString missing = waitForAll([](Player& p) { return p.position() > 0; }, 60000, "players started");
            !missing.isEmpty())
            return missing;
        for (auto& player : players)
            player->pause();
        return waitForAll([](Player& p) { return !p.playing(); }, 30000, "players paused");
    }

    // Waits until libmpv has ended every player and the idle threads have left.
    static bool allEnded(int baseline)
    {
        return kinelo::player::waitForPlayerDisposals(60000) &&
               QTest::qWaitFor([&] { return threadCount() == baseline; }, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        filmAddress = server.firstPartAddress();
        QVERIFY(!filmAddress.isEmpty());
    }

    void fiftyViewsComeAndGo_data()
    {
        QTest::addColumn<bool>("playersFirst");
        QTest::newRow("players go first, then the window") << true;
        QTest::newRow("the window goes first, then the players") << false;
    }

    void fiftyViewsComeAndGo()
    {
        QFETCH(bool, playersFirst);
        // A first view starts what the scene graph, Mesa, libmpv and FFmpeg keep for the process.
        {
            Players players;
            auto wall = showWall(players, 1);
            QVERIFY(wall);
            const QString failed = openPlayAndPause(players, *wall);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
        }
        QVERIFY(kinelo::player::waitForPlayerDisposals(60000));
        QTest::qWait(1500); // the disposal pool's idle threads expire
        const int baseline = threadCount();
        const double baseMemory = residentMiB();

        Players players;
        auto wall = showWall(players, kViews);
        QVERIFY(wall);
        const QString failed = openPlayAndPause(players, *wall);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        kinelo::test::saveScreenshot(wall.get(), QStringLiteral("player-fifty-views"));
        const int peakThreads = threadCount();
        const double peakMemory = residentMiB();
        if (playersFirst) {
            players.clear();
            QTest::qWait(500); // the views let go of the players at their next frame
            wall.reset();
        } else {
            wall.reset();
            players.clear();
        }
        QVERIFY2(allEnded(baseline), qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(baseline)));
        const double memory = residentMiBWithin(baseMemory, kAllowedGrowthMiB);
        qInfo("threads %d -> %d -> %d, resident %.1f -> %.1f -> %.1f MiB", baseline, peakThreads,
              threadCount(), baseMemory, peakMemory, memory);
        if (kMemoryIsMeasurable)
            QVERIFY2(memory - baseMemory < kAllowedGrowthMiB, qPrintable(kinelo::test::memoryFigures(memory)));
    }
};

int main(int argc, char* argv[])
{
    // One allocator arena and a fixed threshold for mapping large blocks, so that the memory
    // freed by ended players goes back to the system; otherwise fragments of hundreds of
    // per-thread arenas and frame buffers stay and blur the figures.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    kinelo::app::prepareToolkitBeforeApplication();
    QGuiApplication application(argc, argv);
    kinelo::app::prepareToolkit();
    PlayerWallUiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_wall_ui.moc"

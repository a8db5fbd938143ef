// The player's video view under a virtual display: a film of the development service drawn by
// libmpv inside the scene, the desktop and compact controls in a right-to-left page, the subtitle
// line in the default and a custom style, keys, wheel, taps and full screen.
// Pictures go to build/screenshots/player-*.png.

#include "app/application.h"
#include "player/mpv_core.h"
#include "player/player.h"
#include "support/player_scene.h"
#include "support/ui_harness.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>

using kinelo::player::Output;
using kinelo::player::Player;
using kinelo::test::findShownItem;
using kinelo::test::findVisibleItem;
using kinelo::test::saveScreenshot;
using kinelo::test::showsPicture;
using kinelo::test::subtitleLineText;

namespace {

// Runs one player and one page window, made once in initTestCase and shared by the tests down to
// the end. The tests set properties or send synthetic keys, clicks and wheel turns to the window,
// then poll the player or the view until the expected state appears. What a test leaves behind
// carries over to the next, so most of those that need a known start call resetState first. Two
// Window-based checks stand apart in how they use the player: one builds its own player, engine
// and window, and the last ones detach the shared player from the view and attach it again.
const char* kPageScene = R"(
import QtQuick
import Kinelo

Window {
    id: root
    required property Player player
    property alias view: playerView
    width: 900; height: 560; visible: true; color: "#F3F3F3"

    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        PlayerView {
            id: playerView
            anchors.centerIn: parent
            width: 800; height: 450
            player: root.player
        }
    }
}
)";

const QString kFirstLine = QStringLiteral("سلام، دنیا! ۱۲۳ (2024)");
const QString kTwoLines = QStringLiteral("- کجا می‌روی؟\n- هر جایی جز اینجا.");
const QString kSubtitles = QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.500\n") + kFirstLine +
                           QStringLiteral("\n\n00:00:03.000 --> 00:00:04.500\n") + kTwoLines +
                           QStringLiteral("\n\n");

} // namespace

class PlayerUiTest : public QObject
{
    Q_OBJECT

    DevServer server;
    QString filmAddress;
    QQmlEngine engine;
    std::unique_ptr<Player> player;
    std::unique_ptr<QQuickWindow> page;
    // Belongs to the page's item tree, so it is valid only while the page lives.
    QQuickItem* view = nullptr;

    // Returns once the reported position is within 0.05 s of the target: for 3, a report of 2.96
    // passes and 2.94 keeps it waiting. Call it paused, or the position runs past the target. A
    // timeout marks the test failed but returns only from this helper, not from the caller.
    void seekAndWait(double seconds)
    {
        player->seek(seconds);
        QTRY_VERIFY(qAbs(player->position() - seconds) < 0.05);
    }

    // Paused at three seconds, volume 50, in the page.
    void resetState()
    {
        // Full screen may still be on from the test before: the last row of keys() ends in it.
        view->setProperty("fullScreen", false);
        player->pause();
        player->setVolume(50);
        // Comes after the pause, so that the position holds still while it is compared.
        seekAndWait(3);
        QTRY_COMPARE(player->volume(), 50.0);
        QTRY_VERIFY(!player->playing());
        // Key events sent to the window go to the item with active focus, so without this the key
        // tests might not reach the view.
        view->forceActiveFocus();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        filmAddress = server.firstPartAddress();
        QVERIFY(!filmAddress.isEmpty());

        // Every option the player sets is one this libmpv knows.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("refused an option")));
        // Without sound: a machine without a sound device makes libmpv try every sound system.
        player = std::make_unique<Player>(Output::ViewOnly);
        // The scene declares the player as a required property, so it has to be given while the
        // window is created.
        page = kinelo::test::makeSceneWindow(engine, kPageScene, {{QStringLiteral("player"), QVariant::fromValue(player.get())}});
        QVERIFY(page);
        view = page->property("view").value<QQuickItem*>();
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));

        // Opened before the view has its render context: held back until it has.
        QSignalSpy loaded(player.get(), &Player::fileLoaded);
        player->open(filmAddress, false);
        player->setSubtitleTrack(kSubtitles, QStringLiteral("زیر نویس"), QStringLiteral("fa"));
        // wait() counts only a signal that arrives after it starts, so this relies on the file
        // loading through the event loop and not inside open().
        QVERIFY(loaded.wait(15000));
    }

    void cleanupTestCase()
    {
        // The page goes first, as its view still points to the player. Ending the player goes on
        // after reset(), hence the wait that follows.
        page.reset();
        player.reset();
        QVERIFY(kinelo::player::waitForPlayerDisposals(30000));
    }

    // The default row must stay first: the custom row changes the shared view, and nothing sets
    // the style back afterwards.
    void subtitleStyles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("style");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("default") << "player-desktop-subtitle" << QVariantMap() << 1.5 << kFirstLine;
        QTest::newRow("custom, two lines")
            << "player-desktop-subtitle-custom"
            << QVariantMap{{"subtitleColor", "#FFEB3B"}, {"subtitleBackground", "#CC0D47A1"},
                           {"subtitleFontSize", 20}}
            << 3.5 << kTwoLines;
    }

    void subtitleStyles()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, style);
        QFETCH(double, seconds);
        QFETCH(QString, text);
        for (auto it = style.cbegin(); it != style.cend(); ++it)
            view->setProperty(it.key().toLatin1(), it.value());
        seekAndWait(seconds);
        QTRY_COMPARE(player->subtitleText(), text);
        QTRY_VERIFY(showsPicture(page.get(), view));
        QQuickItem* line = findShownItem(view, QStringLiteral("subtitleLine"));
        QVERIFY(line);
        QCOMPARE(subtitleLineText(line), text);
        // The default row has an empty map, so white is what the view must use by itself.
        QCOMPARE(line->property("color").value<QColor>(), QColor(style.value("subtitleColor", "#FFFFFF").toString()));
        QVERIFY(findShownItem(view, QStringLiteral("desktopControls")));
        saveScreenshot(page.get(), name);
    }

    // The seek bar runs left to right inside the right-to-left page.
    void seekBarKeepsItsDirection()
    {
        // In a film of six seconds, 1.5 puts the handle about a quarter of the way from the left.
        // A mirrored bar would have it near three quarters, past the half checked below.
        seekAndWait(1.5);
        const auto bars = view->findChildren<QQuickItem*>();
        QQuickItem* bar = nullptr;
        // QML adds a generated suffix to the class name of a type, so only the start of the name
        // is compared.
        for (QQuickItem* item : bars)
            if (QByteArray(item->metaObject()->className()).startsWith("PlayerSeekBar"))
                bar = item;
        QVERIFY(bar);
        // Waits for the bar to follow the seek before the handle's place is read.
        QTRY_VERIFY(bar->property("value").toDouble() > 1);
        const auto* handle = bar->property("handle").value<QQuickItem*>();
        QVERIFY(handle);
        QVERIFY2(handle->x() < bar->width() / 2, qPrintable(QString::number(handle->x())));
    }

    // The expected volumes are one step of 5 from the 50 that resetState sets. onView tells
    // whether the property is read from the view or from the player.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<bool>("onView");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("space plays") << int(Qt::Key_Space) << QByteArray("playing") << false << QVariant(true);
        QTest::newRow("up raises the volume") << int(Qt::Key_Up) << QByteArray("volume") << false << QVariant(55.0);
        QTest::newRow("down lowers it") << int(Qt::Key_Down) << QByteArray("volume") << false << QVariant(45.0);
        QTest::newRow("F: full screen") << int(Qt::Key_F) << QByteArray("fullScreen") << true << QVariant(true);
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(QByteArray, property);
        QFETCH(bool, onView);
        QFETCH(QVariant, expected);
        resetState();
        QTest::keyClick(page.get(), Qt::Key(key));
        // The cast gives both branches a common type; a QQuickItem pointer and a Player pointer
        // have none the operator could pick.
        QObject* target = onView ? static_cast<QObject*>(view) : player.get();
        QTRY_COMPARE(target->property(property), expected);
    }

    // From the start at 3 s, back ten gives -7, held at 0, and ahead ten gives 13, held at about
    // 6. Three lies outside both ranges, so a key that does nothing fails.
    void arrowsSeekTenSeconds_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        // The film lasts six seconds: both seeks reach its ends.
        QTest::newRow("left goes back") << int(Qt::Key_Left) << 0.0 << 0.5;
        QTest::newRow("right goes ahead") << int(Qt::Key_Right) << 5.5 << 6.5;
    }

    void arrowsSeekTenSeconds()
    {
        QFETCH(int, key);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        resetState();
        QTest::keyClick(page.get(), Qt::Key(key));
        QTRY_VERIFY(player->position() >= lowest && player->position() <= highest);
    }

    // A delta of 120 is one notch of a common wheel. The last two rows cross the limits: 98 + 5 =
    // 103 ends at 100, and 3 - 5 = -2 ends at 0.
    void wheelMovesTheVolumeByFive_data()
    {
        QTest::addColumn<double>("before");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("after");
        QTest::newRow("up") << 50.0 << 120 << 55.0;
        QTest::newRow("down") << 50.0 << -120 << 45.0;
        QTest::newRow("not above 100") << 98.0 << 120 << 100.0;
        QTest::newRow("not below 0") << 3.0 << -120 << 0.0;
    }

    void wheelMovesTheVolumeByFive()
    {
        QFETCH(double, before);
        QFETCH(int, delta);
        QFETCH(double, after);
        player->setVolume(before);
        // The step starts from the current volume, so the new one must have arrived before the
        // wheel turns.
        QTRY_COMPARE(player->volume(), before);
        const QPointF centre = view->mapToScene(QPointF(view->width() / 2, view->height() / 3));
        QWheelEvent wheel(centre, page->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns and takes no ownership, so the event can live on
        // the stack.
        QGuiApplication::sendEvent(page.get(), &wheel);
        QTRY_COMPARE(player->volume(), after);
    }

    void tapTogglesPlayAndDoubleTapFullScreen()
    {
        resetState();
        const QPoint centre = view->mapToScene(QPointF(view->width() / 2, view->height() / 3)).toPoint();
        QTest::mouseClick(page.get(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(player->playing());
        QTest::mouseClick(page.get(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(!player->playing());

        QTest::mouseDClick(page.get(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(view->property("fullScreen").toBool());
        QTRY_COMPARE(page->visibility(), QWindow::FullScreen);
        // findChild follows QObject parents, not visual ones, so it can find the stage under the
        // view even while it is drawn elsewhere.
        QQuickItem* stage = view->findChild<QQuickItem*>(QStringLiteral("playerStage"));
        QVERIFY(stage);
        QTRY_COMPARE(stage->mapRectToScene(QRectF(0, 0, stage->width(), stage->height())), QRectF(QPointF(0, 0), page->size()));
        // The stage has left the view for the window's overlay.
        QVERIFY(findShownItem(stage, QStringLiteral("desktopControls")));
        saveScreenshot(page.get(), QStringLiteral("player-full-screen"));

        QTest::keyClick(page.get(), Qt::Key_Escape);
        QTRY_VERIFY(!view->property("fullScreen").toBool());
        QTRY_COMPARE(page->visibility(), QWindow::Windowed);
        // The double tap and the way back must leave the film paused, as the second single tap
        // left it.
        QVERIFY(!player->playing());
    }

    void compactControls()
    {
        resetState();
        view->setProperty("controlSet", 1);
        seekAndWait(1.5);
        QVERIFY(findShownItem(view, QStringLiteral("compactControls")));
        QVERIFY(!findVisibleItem(view, QStringLiteral("desktopControls")));
        QTRY_VERIFY(showsPicture(page.get(), view));
        saveScreenshot(page.get(), QStringLiteral("player-compact"));
        // The view is shared, so the compact set must not stay on for later tests.
        view->setProperty("controlSet", 2);
    }

    // The program's own player, with sound, on a machine without a sound device (as here and in
    // CI): the film plays silently and nothing is refused.
    void playsWithoutASoundDevice()
    {
        // Declared before the engine and the window, so it is destroyed after them and outlives
        // the view that draws it.
        Player withSound;
        QQmlEngine ownEngine;
        auto window = kinelo::test::makeSceneWindow(ownEngine, kPageScene, {{QStringLiteral("player"), QVariant::fromValue(&withSound)}});
        QVERIFY(window);
        QSignalSpy errors(&withSound, &Player::errorOccurred);
        withSound.open(filmAddress, true);
        QTRY_VERIFY_WITH_TIMEOUT(withSound.playing() && withSound.position() > 0.5, 15000);
        // value() gives an empty text when the list has no entry, so the message can be built even
        // without an error.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
        QTRY_VERIFY(showsPicture(window.get(), window->property("view").value<QQuickItem*>()));
    }

    // A view that goes and a new one for the same player: the picture comes back, paused.
    void pictureReturnsInANewView()
    {
        resetState();
        // The null pointer keeps its type, so the property receives a Player pointer that is null.
        view->setProperty("player", QVariant::fromValue<Player*>(nullptr));
        // Without this wait the check after the player returns could pass on the old picture.
        QTRY_VERIFY(!showsPicture(page.get(), view));
        view->setProperty("player", QVariant::fromValue(player.get()));
        QTRY_VERIFY(showsPicture(page.get(), view));
        QVERIFY(!player->playing());
    }

    // A file opened at once as a view goes (its render context not yet freed) and a new view
    // comes: the new view shows the new file.
    void fileOpenedAsTheViewChangesShowsItsPicture()
    {
        resetState();
        view->setProperty("player", QVariant::fromValue<Player*>(nullptr));
        QSignalSpy loaded(player.get(), &Player::fileLoaded);
        // Opened right after the view let go, without waiting for the picture to vanish; that
        // overlap is what is tested.
        player->open(filmAddress, false);
        QTRY_VERIFY(!showsPicture(page.get(), view));
        view->setProperty("player", QVariant::fromValue(player.get()));
        // The signal may already have come during the wait above, so the count is polled; wait()
        // would want another one.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 15000);
        QTRY_VERIFY(showsPicture(page.get(), view));
    }
};

int main(int argc, char* argv[])
{
    kinelo::app::prepareToolkitBeforeApplication();
    QGuiApplication application(argc, argv);
    kinelo::app::prepareToolkit();
    // Declared after the application, so its engine and other members are destroyed while the
    // application still exists.
    PlayerUiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_ui.moc"

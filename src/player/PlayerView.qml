import QtQuick
import QtQuick.Controls
import Kinelo

// A player's picture fitted on black, with a control set, the subtitle line drawn by the
// program, the keys and mouse of a video (space, arrows, F, Escape, wheel, taps) and full screen.
// With subtitleTiming, also the subtitle keys of a film (Z, X, S) and the key help on "?".
FocusScope {
    id: view

    enum ControlSet { NoControls, Compact, Desktop }

    property Player player
    property int controlSet: PlayerView.Desktop
    property bool tapTogglesPlay: true
    // The wheel over the picture moves the volume; off where the picture lies in a list that
    // the wheel scrolls.
    property bool wheelTurnsVolume: true
    property bool fullScreen: false
    // The subtitle line; the defaults are the media layer's own look.
    property alias subtitleVisible: subtitles.shown
    property alias subtitleColor: subtitles.textColor
    property alias subtitleBackground: subtitles.backgroundColor
    property alias subtitleFontSize: subtitles.fontSize
    property bool subtitleTiming: false

    // S: the next subtitle size, which the owner of the style decides.
    signal subtitleSizeCycled()

    readonly property bool hasControls: controlSet !== PlayerView.NoControls
    property int visibilityBeforeFullScreen: Window.Windowed

    function toggleFullScreen() {
        if (hasControls)
            fullScreen = !fullScreen;
    }

    function changeVolume(step: real) {
        if (player)
            player.volume = Math.max(0, Math.min(100, player.volume + step));
    }

    function handleSubtitleKey(event: KeyEvent): bool {
        if (event.key === Qt.Key_Z)
            player.moveSubtitles(-0.1);
        else if (event.key === Qt.Key_X)
            player.moveSubtitles(0.1);
        else if (event.key === Qt.Key_S)
            subtitleSizeCycled();
        else if (event.key === Qt.Key_Question)
            keyHelp.visible = !keyHelp.visible;
        else if (event.key === Qt.Key_Escape && keyHelp.visible)
            keyHelp.visible = false;
        else
            return false;
        return true;
    }

    function handleKey(event: KeyEvent) {
        if (!player || !hasControls)
            return;
        event.accepted = true;
        if (subtitleTiming && handleSubtitleKey(event))
            return;
        if (event.key === Qt.Key_Space)
            player.playPause();
        else if (event.key === Qt.Key_Left)
            player.seekBy(-10);
        else if (event.key === Qt.Key_Right)
            player.seekBy(10);
        else if (event.key === Qt.Key_Up)
            changeVolume(5);
        else if (event.key === Qt.Key_Down)
            changeVolume(-5);
        else if (event.key === Qt.Key_F)
            toggleFullScreen();
        else if (event.key === Qt.Key_Escape && fullScreen)
            fullScreen = false;
        else
            event.accepted = false;
    }

    // Full screen lifts the stage out of the page onto the window's overlay.
    onFullScreenChanged: {
        const window = Window.window;
        if (!window)
            return;
        if (fullScreen) {
            visibilityBeforeFullScreen = window.visibility;
            stage.parent = Overlay.overlay;
            window.showFullScreen();
        } else {
            stage.parent = view;
            window.visibility = visibilityBeforeFullScreen;
        }
        stage.forceActiveFocus();
    }
    Component.onDestruction: {
        if (fullScreen && Window.window)
            Window.window.visibility = visibilityBeforeFullScreen;
    }

    Rectangle {
        id: stage

        objectName: "playerStage"
        anchors.fill: parent
        color: "black"
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Animation
        Accessible.name: "تصویر فیلم"
        Accessible.description: "کلیدها: Space پخش و توقف، فلش‌ها جابه‌جایی و صدا، ? راهنما"
        Keys.onPressed: event => view.handleKey(event)
        // The window's Escape shortcut (back) must not fire while Escape leaves full screen.
        Keys.onShortcutOverride: event => event.accepted = (view.fullScreen || keyHelp.visible) && event.key === Qt.Key_Escape

        VideoView {
            anchors.fill: parent
            player: view.player
        }

        SubtitleLayer {
            id: subtitles

            anchors.fill: parent
            player: view.player
        }

        TapHandler {
            onTapped: stage.forceActiveFocus()
            onSingleTapped: {
                if (!view.tapTogglesPlay || !view.player)
                    return;
                if (view.hasControls)
                    pendingTap.restart();
                else
                    view.player.playPause();
            }
            onDoubleTapped: {
                pendingTap.stop();
                view.toggleFullScreen();
            }
        }

        // A first tap waits to see whether it is half of a double tap (full screen), which must
        // leave playing or paused as it was.
        Timer {
            id: pendingTap

            interval: Qt.styleHints.mouseDoubleClickInterval
            onTriggered: view.player?.playPause()
        }

        WheelHandler {
            target: null
            enabled: view.wheelTurnsVolume
            onWheel: event => {
                if (event.angleDelta.y !== 0)
                    view.changeVolume(event.angleDelta.y > 0 ? 5 : -5);
            }
        }

        Text {
            id: delayIndicator

            objectName: "subtitleDelayIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 20
            visible: delayShown.running
            text: view.player ? view.player.subtitleDelayText : ""
            color: "white"
            style: Text.Outline
            styleColor: "black"
            font.pixelSize: 26
            font.bold: true
        }

        // The delay shows for a moment whenever it changes on a film.
        Timer {
            id: delayShown

            interval: 1500
        }

        Connections {
            target: view.player
            enabled: view.subtitleTiming
            function onSubtitleDelayChanged() {
                delayShown.restart();
            }
        }

        KeyHelpOverlay {
            id: keyHelp

            objectName: "keyHelpOverlay"
            anchors.fill: parent
            visible: false
            title: "کلیدهای پخش"
            keys: [
                ["Space", "پخش / توقف"],
                ["← →", "ده ثانیه عقب / جلو"],
                ["↑ ↓", "بلندی صدا"],
                ["F", "تمام صفحه"],
                ["Esc", "خروج از تمام صفحه"],
                ["Z", "زیرنویس ۱۰۰ میلی‌ثانیه زودتر"],
                ["X", "زیرنویس ۱۰۰ میلی‌ثانیه دیرتر"],
                ["S", "اندازهٔ بعدی زیرنویس"],
                ["?", "نمایش این راهنما"]
            ]
        }

        Loader {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            active: view.player !== null && view.hasControls
            sourceComponent: view.controlSet === PlayerView.Desktop ? desktopControls : compactControls
        }
    }

    Component {
        id: desktopControls

        DesktopPlayerControls {
            player: view.player
            subtitleTiming: view.subtitleTiming
            fullScreen: view.fullScreen
            onFullScreenToggled: view.toggleFullScreen()
        }
    }

    Component {
        id: compactControls

        CompactPlayerControls {
            player: view.player
            fullScreen: view.fullScreen
            onFullScreenToggled: view.toggleFullScreen()
        }
    }
}

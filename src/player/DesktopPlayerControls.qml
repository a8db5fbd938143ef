import QtQuick
import QtQuick.Layouts
import Kinelo

// The standard desktop control set along the bottom of a video: play/pause, position, seek bar,
// duration, volume and full screen. Left to right in every layout direction, like any player.
Rectangle {
    id: controls

    required property Player player
    required property bool fullScreen
    // The buttons that move the subtitles earlier and later.
    property bool subtitleTiming: false

    signal fullScreenToggled()

    objectName: "desktopControls"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    implicitHeight: 44
    color: Qt.rgba(0, 0, 0, 0.55)

    // Clicks on the bar are not taps on the picture.
    MouseArea {
        anchors.fill: parent
        Accessible.role: Accessible.ToolBar
        Accessible.name: "کنترل‌های پخش"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        spacing: 6

        PlayPauseButton {
            player: controls.player
        }
        PlayerTimeText {
            player: controls.player
            seconds: controls.player.position
        }
        PlayerSeekBar {
            Layout.fillWidth: true
            player: controls.player
        }
        PlayerTimeText {
            player: controls.player
            seconds: controls.player.duration
        }
        SubtitleTimingButton {
            objectName: "subtitleEarlierButton"
            visible: controls.subtitleTiming
            label: "-0.1"
            tip: "زیرنویس زودتر (Z)"
            onClicked: controls.player.moveSubtitles(-0.1)
        }
        SubtitleTimingButton {
            objectName: "subtitleLaterButton"
            visible: controls.subtitleTiming
            label: "+0.1"
            tip: "زیرنویس دیرتر (X)"
            onClicked: controls.player.moveSubtitles(0.1)
        }
        VolumeControl {
            player: controls.player
        }
        FullScreenButton {
            fullScreen: controls.fullScreen
            onClicked: controls.fullScreenToggled()
        }
    }
}

import QtQuick
import QtQuick.Layouts
import Kinelo

// The small control set of a header video: full screen and play/pause above a seek bar.
// Left to right in every layout direction.
Rectangle {
    id: controls

    required property Player player
    required property bool fullScreen

    signal fullScreenToggled()

    objectName: "compactControls"
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    implicitHeight: column.implicitHeight + 4
    gradient: Gradient {
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        spacing: 0

        RowLayout {
            FullScreenButton {
                fullScreen: controls.fullScreen
                onClicked: controls.fullScreenToggled()
            }
            PlayPauseButton {
                player: controls.player
            }
        }
        PlayerSeekBar {
            Layout.fillWidth: true
            player: controls.player
        }
    }
}

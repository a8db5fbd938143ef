import QtQuick
import QtQuick.Controls
import Kinelo

// A ring with a dot turning round it: white for waits over a dark or blurred background.
BusyIndicator {
    id: busy

    property real size: 100
    property color color: "white"

    implicitWidth: size
    implicitHeight: size
    running: true
    contentItem: Item {
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1100
            loops: Animation.Infinite
            running: busy.running && busy.visible && App.windowShown
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.color: Qt.rgba(busy.color.r, busy.color.g, busy.color.b, 0.25)
            border.width: busy.size * 0.06
        }
        Rectangle {
            width: busy.size * 0.18
            height: width
            radius: width / 2
            color: busy.color
            x: parent.width / 2 - width / 2
            y: -busy.size * 0.03
        }
    }
}

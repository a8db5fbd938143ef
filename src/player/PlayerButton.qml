import QtQuick
import QtQuick.Controls
import Kinelo

// A white icon button of the player's controls; it never takes the keyboard from the video.
AbstractButton {
    id: button

    required property int iconCode
    property real iconSize: 22

    implicitWidth: 36
    implicitHeight: 36
    focusPolicy: Qt.NoFocus
    Accessible.onPressAction: clicked()
    contentItem: FeatherIcon {
        code: button.iconCode
        size: button.iconSize
        color: "white"
    }
    background: Rectangle {
        radius: width / 2
        color: "white"
        opacity: button.down ? 0.3 : button.hovered ? 0.15 : 0
    }
}

import QtQuick
import QtQuick.Controls

// A small text button of the desktop controls that moves the subtitles by a step.
AbstractButton {
    id: button

    required property string label
    required property string tip

    implicitWidth: 40
    implicitHeight: 28
    focusPolicy: Qt.NoFocus
    Accessible.name: tip
    Accessible.onPressAction: clicked()
    contentItem: Text {
        text: button.label
        color: "white"
        font.pixelSize: 12
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 6
        color: "white"
        opacity: button.down ? 0.3 : button.hovered ? 0.2 : 0.1
    }

    ToolTipArea {
        text: button.tip
    }
}

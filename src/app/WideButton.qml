import QtQuick
import QtQuick.Controls
import Kinelo

// The main action button of a dialog or a form: accent red, 600 by 45, radius 10, no outline.
Button {
    id: button

    implicitWidth: 600
    implicitHeight: 45
    contentItem: BoldText {
        text: button.text
        color: "white"
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
    }
    background: Rectangle {
        radius: 10
        color: Theme.accentRed
        opacity: button.down ? 0.8 : 1
    }
}

import QtQuick
import QtQuick.Controls
import Kinelo

// A raised button: accent red when accent is set, else dark surface when dark is set, else
// white; radius 10 and a black outline 2 wide. The caller gives the label.
Button {
    id: button

    property bool accent: false
    property bool dark: false
    property color labelColor: accent || dark ? "white" : "black"

    padding: 10
    contentItem: BoldText {
        text: button.text
        color: button.labelColor
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
    }
    background: Rectangle {
        implicitWidth: 90
        implicitHeight: 40
        radius: 10
        border.color: "black"
        border.width: 2
        color: button.accent ? Theme.accentRed : button.dark ? Theme.darkSurface : "white"
        opacity: button.down ? 0.8 : 1
    }
}

import QtQuick
import QtQuick.Controls
import Kinelo

// A raised button: accent red when accent is set, else white in both themes; radius 10 and a
// black outline 2 wide. The caller gives the label. With wide set it is the main action button of
// a dialog instead: accent red, 600 by 45, no outline. While busy (what it started is on its way)
// a turning ring takes the label's place.
Button {
    id: button

    property bool accent: false
    property bool wide: false
    property bool busy: false
    property color labelColor: accent || wide ? "white" : "black"

    padding: 10
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        BoldText {
            id: label

            anchors.fill: parent
            visible: !button.busy
            text: button.text
            color: button.labelColor
            font.pixelSize: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
        }
        RingBusyIndicator {
            objectName: button.objectName + "Busy"
            anchors.centerIn: parent
            visible: button.busy
            running: button.busy
            size: 30
            color: button.labelColor
        }
    }
    background: Rectangle {
        implicitWidth: button.wide ? 600 : 90
        implicitHeight: button.wide ? 45 : 40
        radius: 10
        border.color: "black"
        border.width: button.wide ? 0 : 2
        color: button.accent || button.wide ? Theme.accentRed : "white"
        opacity: button.down ? 0.8 : 1
    }

    FocusRing {
        radius: 13
    }
}

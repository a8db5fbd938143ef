import QtQuick
import Kinelo

// The keyboard focus ring: an accent outline just outside its parent, shown while a control
// parent has the focus from the keyboard, or any other parent has the active focus.
Rectangle {
    visible: parent !== null && (parent.visualFocus ?? parent.activeFocus)
    anchors.fill: parent
    anchors.margins: -3
    z: 1
    radius: 12
    color: "transparent"
    border.width: 2
    border.color: Theme.accentRed
}

import QtQuick
import Kinelo

// Makes what it lies over a button for the pointer, the keyboard and screen readers: a click, or
// Enter or Space while it has the focus, fires "activated"; it is in the Tab chain and shows the
// focus ring; screen readers read Accessible.name, which the user of the piece gives.
Item {
    id: pressable

    // Whether a long press has a meaning of its own: then it fires "held" instead of "activated".
    property bool holdable: false
    property alias ringRadius: ring.radius
    property alias hoverEnabled: area.hoverEnabled
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed

    signal activated
    signal held

    anchors.fill: parent
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    MouseArea {
        id: area

        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: pressable.activated()
        onPressAndHold: mouse => {
            mouse.accepted = pressable.holdable;
            if (pressable.holdable)
                pressable.held();
        }
    }

    FocusRing {
        id: ring
    }
}

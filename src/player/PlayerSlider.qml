import QtQuick
import QtQuick.Controls
import Kinelo

// A thin slider of the player's controls that follows a player's value except while it is
// dragged. Runs left to right in every layout direction.
Slider {
    id: slider

    // The value of the player to follow.
    required property real followed

    LayoutMirroring.enabled: false
    focusPolicy: Qt.NoFocus
    implicitHeight: 24

    Binding {
        target: slider
        property: "value"
        value: slider.followed
        when: !slider.pressed
    }

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth
        height: 4
        radius: 2
        color: Qt.rgba(1, 1, 1, 0.35)

        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: Theme.accentRed
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: 12
        height: 12
        radius: 6
        color: "white"
    }
}

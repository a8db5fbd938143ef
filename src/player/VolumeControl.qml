import QtQuick
import QtQuick.Layouts
import Kinelo

// A player's volume: its icon and a slider, left to right in every layout direction. The wheel
// over it moves the volume by 5 within 0 to 100, and so do Up and Down while it has the keyboard
// (where it is made a stop of the Tab chain). Without a player it shows no sound.
Item {
    id: control

    property Player player
    readonly property real volume: player ? player.volume : 0

    function step(change: real) {
        if (player)
            player.volume += change;
    }

    objectName: "volumeControl"
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.Slider
    Accessible.name: "بلندی صدا"
    Keys.onUpPressed: step(5)
    Keys.onDownPressed: step(-5)

    // Presses beside the slider are not taps on the picture.
    MouseArea {
        anchors.fill: parent
    }

    RowLayout {
        id: row

        anchors.fill: parent
        spacing: 6

        FeatherIcon {
            code: control.volume > 0 ? 0xEA08 : 0xEA09 // volume-2, volume-x
            size: 18
            color: "white"
        }
        PlayerSlider {
            Layout.preferredWidth: 90
            from: 0
            to: 100
            followed: control.volume
            onMoved: if (control.player) control.player.volume = value
            Accessible.name: "بلندی صدا"
        }
    }

    WheelHandler {
        target: null
        onWheel: event => {
            if (event.angleDelta.y !== 0)
                control.step(event.angleDelta.y > 0 ? 5 : -5);
        }
    }

    FocusRing {
        radius: height / 2
    }
}

import QtQuick
import Kinelo

// The indicator of a pull at the top of a flickable: a white disc with an accent arc that grows
// with the pull and turns once the pull is far enough to reload on release. While running is set
// (the reload is on its way) it rests below the top edge and spins.
Item {
    id: indicator

    required property Flickable flickable
    property real displacement: 40
    property bool running: false
    readonly property real pull: Math.max(0, -flickable.contentY)
    readonly property bool armed: pull >= displacement * 2

    width: 40
    height: 40
    y: running ? displacement / 2 : Math.min(pull, displacement * 2) - height + displacement / 2
    visible: pull > 0 || running
    opacity: running ? 1 : Math.min(1, pull / displacement)

    RotationAnimation on rotation {
        running: indicator.running && App.windowShown
        loops: Animation.Infinite
        from: 0
        to: 360
        duration: 900
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "white"
        border.color: "#DDDDDD"
    }
    Canvas {
        id: arc

        property real sweep: indicator.running ? 1 : Math.min(1, indicator.pull / (indicator.displacement * 2))

        anchors.fill: parent
        anchors.margins: 9
        rotation: indicator.armed ? 180 : 0
        onSweepChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.strokeStyle = Theme.accentRed;
            ctx.lineWidth = 2.5;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, width / 2 - 2, -Math.PI / 2, -Math.PI / 2 + sweep * 1.8 * Math.PI);
            ctx.stroke();
        }

        Behavior on rotation {
            NumberAnimation { duration: 200 }
        }
    }
}

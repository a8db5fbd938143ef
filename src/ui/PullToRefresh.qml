import QtQuick
import Kinelo

// The indicator of a pull at the top of a flickable: a white disc with an accent arc that grows
// with the pull and turns once the pull is far enough to reload on release.
Item {
    id: indicator

    required property Flickable flickable
    property real displacement: 40
    readonly property real pull: Math.max(0, -flickable.contentY)
    readonly property bool armed: pull >= displacement * 2

    width: 40
    height: 40
    y: Math.min(pull, displacement * 2) - height + displacement / 2
    visible: pull > 0
    opacity: Math.min(1, pull / displacement)

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "white"
        border.color: "#DDDDDD"
    }
    Canvas {
        id: arc

        property real sweep: Math.min(1, indicator.pull / (indicator.displacement * 2))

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

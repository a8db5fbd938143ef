import QtQuick
import QtQuick.Shapes
import Kinelo

// A circle filled clockwise from the top to progress (0 to 1), with a text in its centre.
Item {
    id: ring

    property real progress: 0
    property real radius: 30
    property real lineWidth: 5
    property color color: Theme.accentRed
    property color trackColor: Qt.rgba(0.5, 0.5, 0.5, 0.25)
    property alias text: label.text
    property alias textColor: label.color

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            fillColor: "transparent"
            strokeColor: ring.trackColor
            strokeWidth: ring.lineWidth
            PathAngleArc {
                centerX: ring.radius
                centerY: ring.radius
                radiusX: ring.radius - ring.lineWidth / 2
                radiusY: ring.radius - ring.lineWidth / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: ring.color
            strokeWidth: ring.lineWidth
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.radius
                centerY: ring.radius
                radiusX: ring.radius - ring.lineWidth / 2
                radiusY: ring.radius - ring.lineWidth / 2
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, ring.progress))
            }
        }
    }
    Text {
        id: label

        anchors.centerIn: parent
        font.family: Theme.fnormal
        font.pixelSize: 11
    }
}

import QtQuick
import Kinelo

// While active, draws the shapes of target's content in grey with a light band sweeping across,
// in place of the content itself, and keeps input away from it. Lay it over target.
Item {
    id: skeleton

    required property Item target
    property bool active: false

    visible: active

    ShaderEffectSource {
        id: shapeLayer

        anchors.fill: parent
        sourceItem: skeleton.target
        hideSource: skeleton.active
        live: skeleton.active
        visible: false
    }

    // The band's colours drawn over the shapes in one pass.
    ShaderEffect {
        readonly property ShaderEffectSource shapes: shapeLayer
        property real sweep: 0
        readonly property color base: Theme.dark ? "#4A4A4A" : "#DDDDDD"
        readonly property color light: Theme.dark ? "#5E5E5E" : "#F2F2F2"

        anchors.fill: parent
        fragmentShader: "qrc:/kinelo/shaders/skeleton_shimmer.frag.qsb"

        NumberAnimation on sweep {
            running: skeleton.active && App.windowShown
            from: 0
            to: 1
            duration: 1200
            loops: Animation.Infinite
        }
    }

    MouseArea {
        anchors.fill: parent
        Accessible.role: Accessible.StaticText
        Accessible.name: "در حال بارگذاری"
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = false
    }
}

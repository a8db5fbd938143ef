import QtQuick
import Kinelo

// While active, draws the shapes of target's content in grey with a light band sweeping across,
// in place of the content itself, and keeps input away from that content. Lay it over target.
// A flickable target still drags and flicks under it: a pull reaches the list in every state.
Item {
    id: skeleton

    required property Item target
    property bool active: false

    visible: active
    Accessible.role: Accessible.StaticText
    Accessible.name: "در حال بارگذاری"

    // The skeleton itself takes no input; what it stands for is disabled instead, and a list's
    // entries rather than the list, which keeps taking drags.
    Binding {
        target: skeleton.target instanceof Flickable ? skeleton.target.contentItem : skeleton.target
        property: "enabled"
        value: false
        when: skeleton.active
    }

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
}

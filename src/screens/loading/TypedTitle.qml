import QtQuick
import Qt5Compat.GraphicalEffects
import Kinelo

// Types out the three titles one after another, 40 ms a character, with a one-second pause
// after each, for as long as it is shown.
Item {
    id: title

    readonly property var texts: ["کینلو", "دنیای فیلم و سریال", "رایگان و بدون محدودیت"]
    property int textIndex: 0
    property int shown: 0
    readonly property string current: texts[textIndex]

    implicitWidth: Math.max(label.implicitWidth, 300)

    Text {
        id: label

        anchors.centerIn: parent
        text: title.current.substring(0, title.shown)
        color: "white"
        font.family: Theme.fbold
        font.bold: true
        font.pixelSize: 22
        visible: false
    }
    DropShadow {
        anchors.fill: label
        source: label
        horizontalOffset: 4
        verticalOffset: 0
        radius: 15
        samples: 31
        color: "black"
    }

    Timer {
        running: title.visible && App.windowShown
        repeat: true
        interval: title.shown >= title.current.length ? 1000 : 40
        onTriggered: {
            if (title.shown >= title.current.length) {
                title.shown = 0;
                title.textIndex = (title.textIndex + 1) % title.texts.length;
            } else {
                title.shown += 1;
            }
        }
    }
}

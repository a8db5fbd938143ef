import QtQuick
import Kinelo

// The current subtitle line of a player, drawn by the program (libmpv draws none): one block
// centred above the bottom. Each line is laid out right to left so that punctuation and numbers
// of a Persian line sit where a Persian reader expects them.
Item {
    id: layer

    property Player player
    property bool shown: true
    property color textColor: "white"
    property color backgroundColor: "#292929"
    // Before the text scale of 1.5.
    property real fontSize: 14
    property real bottomPadding: 50

    readonly property string line: player ? player.subtitleText : ""

    function rightToLeftLines(text: string): string {
        return text.split("\n").map(part => "\u200F" + part).join("\n");
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: layer.bottomPadding
        width: label.width + 16
        height: label.height + 4
        color: layer.backgroundColor
        visible: layer.shown && layer.line.length > 0

        Text {
            id: label

            objectName: "subtitleLine"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, layer.width - 40)
            text: layer.rightToLeftLines(layer.line)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: layer.textColor
            font.family: Theme.fnormal
            font.pixelSize: layer.fontSize * 1.5
        }
    }
}

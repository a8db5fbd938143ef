import QtQuick
import Kinelo

// A list of keys and what they do, white on black, under a title.
Rectangle {
    id: overlay

    required property string title
    // Pairs of a key and what it does.
    required property var keys

    color: Qt.rgba(0, 0, 0, 0.8)
    Accessible.role: Accessible.Dialog
    Accessible.name: title

    Column {
        anchors.centerIn: parent
        spacing: 6

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: overlay.title
            color: "white"
            font.family: Theme.fbold
            font.bold: true
            font.pixelSize: 18
        }
        Repeater {
            model: overlay.keys

            Row {
                id: keyRow

                required property var modelData

                LayoutMirroring.enabled: true
                spacing: 16
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData[0] + ": " + modelData[1]

                Text {
                    width: 70
                    text: keyRow.modelData[0]
                    color: "#FFEB3B"
                    font.pixelSize: 15
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    width: 240
                    text: keyRow.modelData[1]
                    color: "white"
                    font.family: Theme.fnormal
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignRight
                }
            }
        }
    }
}

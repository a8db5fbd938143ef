import QtQuick
import Kinelo

// A small box in which three words take turns: each is revealed letter by letter, 200 ms a
// letter, its colour sweeping from one colour to another, then a one-second pause; between
// words, with no letter to show, the box is hidden rather than drawn empty. The colour
// moves on with each letter rather than continuously: the badge then needs a frame only when a
// letter shows, five a second, instead of every frame of the window.
Item {
    id: badge

    readonly property var words: [
        { text: "جدید", from: "#F44336", to: "black" },
        { text: "حرفه ای", from: "#F44336", to: "#2196F3" },
        { text: "خفن", from: "#FFEB3B", to: "#E91E63" }
    ]
    property int word: 0
    property int letters: 0
    readonly property var current: words[word]
    readonly property color fromColour: current.from
    readonly property color toColour: current.to
    // How far the colour has swept: the last letter shows in the final colour.
    readonly property real sweep: letters / current.text.length

    width: box.width
    height: box.height

    Rectangle {
        id: box

        objectName: "newBadgeBox"
        visible: badge.letters > 0
        width: label.implicitWidth + 10
        height: label.implicitHeight + 10
        radius: 5
        color: Theme.dark ? "black" : "#F5F5F5"

        Text {
            id: label

            objectName: "newBadgeWord"
            anchors.centerIn: parent
            text: badge.current.text.substring(0, badge.letters)
            font.family: Theme.fbold
            font.bold: true
            font.pixelSize: 12
            color: Qt.rgba(badge.fromColour.r + (badge.toColour.r - badge.fromColour.r) * badge.sweep,
                           badge.fromColour.g + (badge.toColour.g - badge.fromColour.g) * badge.sweep,
                           badge.fromColour.b + (badge.toColour.b - badge.fromColour.b) * badge.sweep, 1)
        }
    }

    Timer {
        running: badge.visible && App.windowShown
        repeat: true
        interval: badge.letters >= badge.current.text.length ? 1000 : 200
        onTriggered: {
            if (badge.letters >= badge.current.text.length) {
                badge.letters = 0;
                badge.word = (badge.word + 1) % badge.words.length;
            } else {
                badge.letters += 1;
            }
        }
    }
}

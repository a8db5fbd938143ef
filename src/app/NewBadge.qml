import QtQuick
import Kinelo

// A small box in which three words take turns: each is revealed letter by letter, 200 ms a
// letter, its colour sweeping from one colour to another, then a one-second pause.
Rectangle {
    id: badge

    readonly property var words: [
        { text: "جدید", from: "#F44336", to: "black" },
        { text: "حرفه ای", from: "#F44336", to: "#2196F3" },
        { text: "خفن", from: "#FFEB3B", to: "#E91E63" }
    ]
    property int word: 0
    property int letters: 0
    readonly property var current: words[word]

    width: label.implicitWidth + 10
    height: label.implicitHeight + 10
    radius: 5
    color: Theme.dark ? "black" : "#F5F5F5"

    Text {
        id: label

        anchors.centerIn: parent
        text: badge.current.text.substring(0, badge.letters)
        font.family: Theme.fbold
        font.bold: true
        font.pixelSize: 12
    }

    ColorAnimation {
        id: sweep

        target: label
        property: "color"
        from: badge.current.from
        to: badge.current.to
        duration: 200 * badge.current.text.length
    }

    Timer {
        running: badge.visible
        repeat: true
        interval: badge.letters >= badge.current.text.length ? 1000 : 200
        onTriggered: {
            if (badge.letters >= badge.current.text.length) {
                badge.letters = 0;
                badge.word = (badge.word + 1) % badge.words.length;
            } else {
                if (badge.letters === 0)
                    sweep.restart();
                badge.letters += 1;
            }
        }
    }
}

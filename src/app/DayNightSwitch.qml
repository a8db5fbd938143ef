pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// A 40-high strip over a day or night picture with a looping carousel of two slides; moving to
// the second slide turns the dark theme on, to the first turns it off. From the keyboard it is a
// check box: Space, Enter or an arrow turns the other theme on.
Item {
    id: strip

    height: 40
    clip: true

    Image {
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: Theme.dark ? "qrc:/kinelo/img/bg_nightmode.png" : "qrc:/kinelo/img/bg_daymode.png"
    }

    PathView {
        id: slides

        anchors.fill: parent
        model: 2
        pathItemCount: 2
        snapMode: PathView.SnapOneItem
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        currentIndex: Theme.dark ? 1 : 0
        onCurrentIndexChanged: {
            if ((currentIndex === 1) !== Theme.dark)
                Theme.chooseDarkMode(currentIndex === 1);
        }

        path: Path {
            startX: -slides.width / 2
            startY: slides.height / 2
            PathLine {
                x: slides.width * 1.5
                y: slides.height / 2
            }
        }

        delegate: Item {
            width: slides.width
            height: slides.height

            Text {
                anchors.centerIn: parent
                text: Theme.dark ? "حالت شب" : "حالت روز"
                color: Theme.text
                font.family: Theme.fnormal
                font.pixelSize: 11
            }
        }
    }

    // The switch for the keyboard and screen readers; the pointer swipes the slides beneath.
    Item {
        anchors.fill: parent
        activeFocusOnTab: true
        Accessible.role: Accessible.CheckBox
        Accessible.name: "حالت شب"
        Accessible.checkable: true
        Accessible.checked: Theme.dark
        Accessible.onToggleAction: Theme.chooseDarkMode(!Theme.dark)
        Accessible.onPressAction: Theme.chooseDarkMode(!Theme.dark)
        Keys.onPressed: event => {
            const toggles = [Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter, Qt.Key_Left, Qt.Key_Right];
            if (toggles.includes(event.key)) {
                Theme.chooseDarkMode(!Theme.dark);
                event.accepted = true;
            }
        }

        // Inside the strip, which clips.
        FocusRing {
            anchors.margins: 0
            radius: 0
        }
    }
}

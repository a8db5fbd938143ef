pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// A 40-high strip over a day or night picture with a looping carousel of two slides; moving to
// the second slide turns the dark theme on, to the first turns it off.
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
}

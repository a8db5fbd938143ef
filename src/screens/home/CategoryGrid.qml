pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kinelo

// The categories in five columns with their film counts, scrolling inside a box of their own.
Flickable {
    id: grid

    required property HomeFeedController feed

    implicitHeight: 140
    contentHeight: cells.implicitHeight + 20
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    GridLayout {
        id: cells

        x: 10
        y: 10
        width: grid.width - 20
        columns: 5
        rowSpacing: 10
        columnSpacing: 10

        Repeater {
            model: grid.feed.categories

            delegate: Rectangle {
                id: cell

                required property int index
                required property string name
                required property int movieCount

                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                implicitHeight: content.implicitHeight + 10
                radius: 10
                color: Theme.surface
                border.color: Theme.dark ? "#666666" : "#D6D6D6"

                RowLayout {
                    id: content

                    anchors.fill: parent
                    anchors.margins: 5

                    Text {
                        Layout.fillWidth: true
                        text: cell.name
                        color: Theme.text
                        font.pixelSize: 13
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        text: cell.movieCount
                        color: Theme.accentRed
                        font.pixelSize: 13
                    }
                }
                Pressable {
                    objectName: "categoryButton"
                    Accessible.name: cell.name + "، " + cell.movieCount + " فیلم"
                    onActivated: grid.feed.chooseCategory(cell.index)
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kinelo

// The categories in five columns with their film counts, scrolling inside a box of their own.
Flickable {
    id: grid

    required property AppController app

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
            model: grid.app.categories

            delegate: Rectangle {
                id: cell

                required property var modelData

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
                        text: cell.modelData.name
                        color: Theme.text
                        font.pixelSize: 13
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        text: cell.modelData.count_movie
                        color: Theme.accentRed
                        font.pixelSize: 13
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: grid.app.chooseCategory(cell.modelData.name)
                }
            }
        }
    }
}

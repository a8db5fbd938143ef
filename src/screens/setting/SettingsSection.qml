import QtQuick
import Kinelo

// One group of the settings list: its title, then its rows on one card.
Column {
    id: section

    property string title
    default property alias rows: rowColumn.data

    spacing: 6

    BoldText {
        width: section.width
        leftPadding: 12
        rightPadding: 12
        text: section.title
        color: Theme.hint
        font.pixelSize: 14
    }

    Rectangle {
        width: section.width
        height: rowColumn.implicitHeight
        radius: 10
        color: Theme.surface

        Column {
            id: rowColumn

            width: parent.width
        }
    }
}

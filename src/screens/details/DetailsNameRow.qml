import QtQuick
import QtQuick.Layouts
import Kinelo

// The film's names on the start side; its seen count, IMDb rate and save button on the end side.
RowLayout {
    id: row

    required property var film
    required property bool dark
    signal saveClicked

    spacing: 14

    Column {
        Layout.fillWidth: true
        spacing: 2

        BoldText {
            width: parent.width
            text: row.film.name_fa ?? ""
            color: row.dark ? "white" : "black"
            font.pixelSize: 20
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: row.film.name_en ?? ""
            // Mirrored with the page: the start (right) side.
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 13
            color: row.dark ? Qt.rgba(1, 1, 1, 0.6) : Theme.lightSecondaryText
            elide: Text.ElideRight
        }
    }

    Row {
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Number(row.film.seen ?? 0).toFixed(0)
            font.pixelSize: 14
            color: row.dark ? "white" : "black"
        }
        FeatherIcon {
            code: 0xE960
            size: 16
            color: row.dark ? "white" : Theme.iconColor
        }
    }

    Row {
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.film.imdbRateText ?? ""
            font.pixelSize: 14
            font.bold: true
            color: row.dark ? "white" : "black"
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            fillMode: Image.PreserveAspectFit
            source: "qrc:/kinelo/img/im-db.png"
        }
    }

    FeatherIcon {
        objectName: "saveButton"
        code: row.film.isSaved ? 0xE92C : 0xE924
        size: 22
        color: row.film.isSaved ? Theme.accentRed : (row.dark ? "white" : Theme.iconColor)

        TapHandler {
            onTapped: row.saveClicked()
        }
    }
}

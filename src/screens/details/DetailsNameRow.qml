import QtQuick
import QtQuick.Layouts
import Kinelo

// The film's names on the start side; its seen count, IMDb rate and save button on the end side.
RowLayout {
    id: row

    required property detailsFilm film
    signal saveClicked

    spacing: 14

    Column {
        Layout.fillWidth: true
        spacing: 2

        BoldText {
            width: parent.width
            text: row.film.nameFa
            color: Theme.text
            font.pixelSize: 20
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: row.film.nameEn
            // Mirrored with the page: the start (right) side.
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 13
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.6) : Theme.lightSecondaryText
            elide: Text.ElideRight
        }
    }

    Row {
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.film.seenText
            font.pixelSize: 14
            color: Theme.text
        }
        FeatherIcon {
            code: 0xE960
            size: 16
            color: Theme.icon
        }
    }

    Row {
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.film.imdbRateText
            font.pixelSize: 14
            font.bold: true
            color: Theme.text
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
        code: row.film.saved ? 0xE92C : 0xE924
        size: 22
        color: row.film.saved ? Theme.accentRed : Theme.icon

        Pressable {
            anchors.margins: -4
            ringRadius: 8
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: row.film.saved
            Accessible.name: "ذخیره فیلم " + row.film.nameFa
            onActivated: row.saveClicked()
        }
    }
}

import QtQuick
import Kinelo

// A link of a hit: "name (size)", play, download and, for a film, the bookmark drawn filled when
// the link is saved.
Item {
    id: row

    required property DrovaneController drovane
    required property int index
    required property string text
    required property string link
    required property bool bookmarkable
    required property bool saved

    objectName: "drovaneLink"
    implicitHeight: 44

    Text {
        objectName: "linkText"
        anchors.right: parent.right
        anchors.left: actions.right
        anchors.rightMargin: 16
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        color: "black"
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignRight
        font.family: Theme.fnormal
        font.pixelSize: 14
    }
    Row {
        id: actions

        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        LayoutMirroring.enabled: false

        SavedButton {
            objectName: "linkSave"
            visible: row.bookmarkable
            anchors.verticalCenter: parent.verticalCenter
            saved: row.saved
            filmName: row.text
            // The sheet is white in both themes.
            lightColor: Theme.iconColor
            darkColor: Theme.iconColor
            onToggled: row.drovane.saveLink(row.index)
        }
        LinkActionButton {
            objectName: "linkDownload"
            code: 0xE959
            spokenName: "دانلود " + row.text
            onActivated: row.drovane.openLink(row.link)
        }
        LinkActionButton {
            objectName: "linkPlay"
            code: 0xE9BB
            spokenName: "پخش " + row.text
            onActivated: row.drovane.playDrovaneLink(row.link)
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// A row of the settings list: its title at the start, then its value or its own items
// (trailing) at the end. A press, or Space with the focus on it, emits clicked; so does a screen
// reader's press, which the buttons of Qt Quick Controls 6.4 do not turn into clicked by themselves.
AbstractButton {
    id: row

    property string value
    property bool showsChevron: true
    default property alias trailing: trailingItems.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: 56
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.name: row.value ? row.text + " " + row.value : row.text
    Accessible.onPressAction: row.clicked()

    background: Rectangle {
        radius: 10
        color: row.down || row.visualFocus ? (Theme.dark ? "#494949" : "#F5F5F5") : "transparent"
    }

    contentItem: RowLayout {
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: row.text
            color: Theme.text
            font.family: Theme.fnormal
            font.pixelSize: 15
            elide: Text.ElideRight
        }
        Row {
            id: trailingItems

            Layout.alignment: Qt.AlignVCenter
            spacing: 8
        }
        Text {
            visible: row.value !== ""
            text: row.value
            color: Theme.dark ? Theme.darkSecondaryText : Theme.lightSecondaryText
            font.family: Theme.fnormal
            font.pixelSize: 14
        }
        FeatherIcon {
            visible: row.showsChevron
            code: 0xE92F // chevron pointing to the end of a right-to-left row
            size: 16
            color: Theme.hintColor
        }
    }

    // Inside the row, which lies edge to edge.
    FocusRing {
        anchors.margins: 1
        radius: 4
    }
}

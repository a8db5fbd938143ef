import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// A switch of the settings list: its title and description at the start, the switch at the
// end in the accent colour. The switch shows on; a press asks for the other position through
// toggled, and it moves when on follows. Screen readers read it as a check box checked while on:
// the button is checkable, and its checked state is bound to on again after a press toggles it.
AbstractButton {
    id: row

    property string description
    property bool on: false
    signal toggled(bool on)

    width: parent ? parent.width : implicitWidth
    leftPadding: 16
    rightPadding: 16
    topPadding: 10
    bottomPadding: 10
    focusPolicy: Qt.StrongFocus
    checkable: true
    checked: on
    onClicked: {
        checked = Qt.binding(() => row.on);
        toggled(!on);
    }
    Accessible.name: row.text
    Accessible.onPressAction: toggled(!on)
    Accessible.onToggleAction: toggled(!on)
    Accessible.description: row.description

    background: Rectangle {
        radius: 10
        color: row.down || row.visualFocus ? (Theme.dark ? "#494949" : "#F5F5F5") : "transparent"
    }

    contentItem: RowLayout {
        spacing: 16

        Column {
            Layout.fillWidth: true
            spacing: 4

            Text {
                width: parent.width
                text: row.text
                color: Theme.text
                font.family: Theme.fnormal
                font.pixelSize: 15
            }
            Text {
                width: parent.width
                text: row.description
                wrapMode: Text.Wrap
                color: Theme.dark ? Theme.darkSecondaryText : Theme.lightSecondaryText
                font.family: Theme.fnormal
                font.pixelSize: 12
            }
        }

        Rectangle {
            objectName: "switchTrack"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 46
            implicitHeight: 26
            radius: 13
            color: row.on ? Theme.accentRed : (Theme.dark ? "#757575" : "#BDBDBD")

            Behavior on color {
                ColorAnimation { duration: 150 }
            }

            Rectangle {
                width: 20
                height: 20
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                // The knob sits at the end of the track when on: the left in a right-to-left row.
                x: row.on !== row.mirrored ? parent.width - width - 3 : 3
                color: "white"

                Behavior on x {
                    NumberAnimation { duration: 150 }
                }
            }
        }
    }

    // Inside the row, which lies edge to edge.
    FocusRing {
        anchors.margins: 1
        radius: 4
    }
}

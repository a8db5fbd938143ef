import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// "نمونه : " and a sample line in the subtitle's colours, with the icon at the row's end that
// resets the subtitle style.
Item {
    id: row

    required property SettingsController settings

    width: parent ? parent.width : implicitWidth
    implicitHeight: 60

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10

        Text {
            text: "نمونه : "
            color: Theme.text
            font.family: Theme.fnormal
            font.pixelSize: 15
        }
        Rectangle {
            objectName: "subtitleSample"
            Layout.preferredWidth: sample.implicitWidth + 24
            Layout.preferredHeight: sample.implicitHeight + 8
            color: row.settings.subtitleBackground

            Text {
                id: sample

                anchors.centerIn: parent
                text: "این یک متن تست است"
                color: row.settings.subtitleColor
                font.family: Theme.fnormal
                font.pixelSize: 15
            }
        }
        Item {
            Layout.fillWidth: true
        }
        AbstractButton {
            objectName: "resetSubtitleStyle"
            focusPolicy: Qt.StrongFocus
            Accessible.name: "بازگشت به حالت اولیه"
            Accessible.onPressAction: clicked()
            onClicked: row.settings.resetSubtitleStyle()
            contentItem: FeatherIcon {
                code: 0xE9C7 // rotate-ccw
                size: 22
                color: parent.visualFocus ? Theme.accentRed : Theme.icon
            }

            ToolTipArea {
                text: "بازگشت به حالت اولیه"
            }
            FocusRing {
                radius: 6
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Kinelo

// Reports a broken link: a short text sent with the address of the file that plays. Each
// opening starts with an empty text; the dialog closes once the service has taken the report.
// While the report is on its way the button turns and the text stays as sent.
AppPopup {
    id: dialog

    required property FilmDetailsController details

    title: "گزارش خرابی لینک"
    anchors.centerIn: parent
    width: 400
    height: 320
    padding: 20
    background: Rectangle {
        radius: 20
        color: "white"
    }
    onOpened: {
        description.clear();
        description.forceActiveFocus();
    }

    Connections {
        target: dialog.details
        function onReportAccepted() { dialog.close(); }
    }

    contentItem: Flickable {        contentHeight: column.implicitHeight
        clip: true

        Column {
            id: column

            width: parent.width
            spacing: 12

            FeatherIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                code: 0xE904
                size: 30
                color: Theme.accentRed
            }
            BoldText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "گزارش خرابی لینک"
                font.pixelSize: 16
            }
            TextArea {
                id: description

                objectName: "reportText"
                width: parent.width
                height: 110
                wrapMode: TextEdit.Wrap
                horizontalAlignment: TextEdit.AlignRight
                placeholderText: "توضیحات خود را بنویسید"
                Accessible.name: placeholderText
                readOnly: dialog.details.reporting
                placeholderTextColor: Theme.hintColor
                font.family: Theme.fnormal
                font.pixelSize: 14
                color: "black"
                background: Rectangle {
                    radius: 10
                    border.color: Theme.outlineColor
                }
            }
            AppButton {
                objectName: "sendReportButton"
                width: parent.width
                wide: true
                text: "ثبت گزارش"
                busy: dialog.details.reporting
                onClicked: dialog.details.submitReport(description.text)
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Kinelo

// The choices for a file the user wants: copy its download address, or download it with the
// program. Shown at the bottom of the window while the downloads controller offers a file;
// closing it without a choice does nothing.
AppPopup {
    id: sheet

    required property DownloadsController downloads

    objectName: "linkOptionsSheet"
    title: "دانلود فایل"
    width: parent ? parent.width : 0
    height: 120
    y: parent ? parent.height - height : 0
    padding: 0
    onAboutToHide: downloads.dismissOffer()

    Connections {
        target: sheet.downloads

        function onOfferChanged() {
            if (sheet.downloads.offerOpen)
                sheet.open();
            else
                sheet.close();
        }
    }

    background: Item {}

    component Choice: Item {
        id: choice

        required property int icon
        required property string label
        signal chosen

        width: parent.width
        height: 39

        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            layoutDirection: Qt.RightToLeft
            spacing: 12

            FeatherIcon {
                code: choice.icon
                size: 22
                color: "black"
            }
            BoldText {
                text: choice.label
                font.pixelSize: 14
            }
        }
        // An item that takes the press: a tap handler only watches it, and the page's handlers
        // beneath the sheet would see the same click.
        Pressable {
            ringRadius: 6
            Accessible.name: choice.label
            onActivated: choice.chosen()
        }
    }

    contentItem: Item {
        // The white panel: rounded at the top only, with a soft shadow.
        Rectangle {
            id: panel

            anchors.fill: parent
            radius: 10
            color: "white"
            visible: false

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: "white"
            }
        }
        DropShadow {
            anchors.fill: panel
            source: panel
            radius: 12
            samples: 25
            color: Qt.rgba(0, 0, 0, 0.25)
        }

        Column {
            anchors.fill: parent
            anchors.margins: 20

            Choice {
                objectName: "copyLinkChoice"
                icon: 0xE947
                label: "کپی کردن لینک دانلود"
                onChosen: sheet.downloads.copyOfferedLink()
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Qt.rgba(0.62, 0.62, 0.62, 0.6)
            }
            Choice {
                objectName: "directDownloadChoice"
                icon: 0xE959
                label: "دانلود مستقیم (توسط نرم افزار)"
                onChosen: sheet.downloads.downloadOffered()
            }
        }
    }
}

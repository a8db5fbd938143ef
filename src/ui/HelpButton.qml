import QtQuick
import Kinelo

// A help icon that opens a popup with one text. The popup is named after the button: "<name>Popup".
Item {
    id: button

    required property string text
    property color color: Theme.icon

    implicitWidth: 32
    implicitHeight: 32

    FeatherIcon {
        anchors.centerIn: parent
        code: 0xE97E
        size: 20
        color: button.color
    }
    Pressable {
        ringRadius: 16
        Accessible.name: "راهنما"
        onActivated: popup.open()
    }

    AppPopup {
        id: popup

        objectName: button.objectName + "Popup"
        title: "راهنما"
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 40 : 420)
        padding: 20
        background: Rectangle {
            radius: 20
            color: Theme.panel
        }
        contentItem: Text {
            objectName: "helpText"
            text: button.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            font.family: Theme.fnormal
            font.pixelSize: 15
        }
    }
}

import QtQuick
import Kinelo

// Draws the message bar of App.messageBar: it floats at the bottom, slides in and out with an
// ease-out-circular curve, and a swipe sends it away.
Item {
    id: root

    readonly property MessageBar bar: App.messageBar

    Rectangle {
        id: panel

        objectName: "messageBarPanel"
        x: 10 + drag.translation.x
        width: root.width - 20
        height: content.implicitHeight + 32
        y: root.bar.showing ? root.height - height - 15 : root.height + 15
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.2)
        border.color: Qt.rgba(0, 0, 0, 0.12)
        visible: root.bar.title !== "" || root.bar.showing
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.bar.message === "" ? root.bar.title : root.bar.title + "، " + root.bar.message
        opacity: 1 - Math.min(Math.abs(drag.translation.x) / width, 1)

        Behavior on y {
            NumberAnimation {
                duration: root.bar.slideMs
                easing.type: Easing.OutCirc
            }
        }

        Column {
            id: content

            anchors.fill: parent
            anchors.margins: 16
            spacing: 4

            BoldText {
                width: parent.width
                text: root.bar.title
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: root.bar.message
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                font.family: Theme.fnormal
                font.pixelSize: 15
                color: "black"
            }
            AppButton {
                objectName: "messageBarAction"
                visible: root.bar.actionText !== ""
                text: root.bar.actionText
                onClicked: root.bar.triggerAction()
            }
        }

        DragHandler {
            id: drag

            target: null
            onActiveChanged: {
                if (!active && Math.abs(translation.x) > panel.width / 4)
                    root.bar.dismiss();
            }
        }
    }
}

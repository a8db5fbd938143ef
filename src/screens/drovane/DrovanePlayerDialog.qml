import QtQuick
import QtQuick.Controls
import Kinelo

// A link of the outside index playing over the whole window on black, with the player's controls
// and the subtitle line in white on a translucent band. The back arrow (outside full screen), back
// or Escape closes it, which stops the sound at once and lets the player go.
AppPopup {
    id: dialog

    required property DrovaneController drovane

    objectName: "drovanePlayerDialog"
    title: "پخش " + dialog.drovane.details.title
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    background: Rectangle {
        color: "black"
    }
    onAboutToHide: drovane.closePlayer()

    Connections {
        target: dialog.drovane

        function onPlayerChanged() {
            if (dialog.drovane.player)
                dialog.open();
            else
                dialog.close();
        }
    }

    contentItem: PlayerView {
        id: view

        objectName: "drovanePlayerView"
        player: dialog.drovane.player
        subtitleColor: "white"
        subtitleBackground: Qt.rgba(0, 0, 0, 0.5)

        Item {
            objectName: "drovanePlayerBack"
            visible: !view.fullScreen
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 16
            width: 44
            height: 44

            FeatherIcon {
                anchors.centerIn: parent
                code: 0xE913
                size: 28
                color: "white"
            }
            Pressable {
                ringRadius: 22
                Accessible.name: "بازگشت"
                onActivated: dialog.close()
            }
        }
    }
}

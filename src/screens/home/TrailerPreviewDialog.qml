import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// The trailer of a film in a dialog with a player of its own, made when the dialog opens. Closing
// the dialog silences the player at once and stops it; the player goes with the dialog.
AppPopup {
    id: dialog

    required property string nameEn
    required property string trailerAddress
    readonly property Player player: trailerPlayer

    title: "تریلر " + dialog.nameEn
    anchors.centerIn: parent
    padding: 0
    background: Item {}
    onOpened: trailerPlayer.open(trailerAddress)
    onAboutToHide: {
        trailerPlayer.volume = 0;
        trailerPlayer.stop();
    }

    Player {
        id: trailerPlayer

        objectName: "trailerPlayer"
    }

    contentItem: Rectangle {
        objectName: "trailerPreview"
        implicitWidth: 600
        implicitHeight: 400
        radius: 10
        color: "black"

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.topMargin: 20
            anchors.bottomMargin: 20
            spacing: 10

            Text {
                Layout.fillWidth: true
                text: "مشاهده پیش نمایش " + dialog.nameEn
                color: "white"
                font.pixelSize: 14
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillHeight: true
                Layout.preferredWidth: height * 16 / 9
                color: "black"

                PlayerView {
                    anchors.fill: parent
                    player: trailerPlayer
                }
            }
        }
    }
}

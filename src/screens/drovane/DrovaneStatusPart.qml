pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// What the membership check allows: the waiting text while it runs, the error box with its retry
// after a refusal, and the search area once the service has handed out the index's addresses.
Column {
    id: part

    required property DrovaneController drovane
    // The page's scrolling view, which the saved links close their delete action on.
    required property Flickable view

    Text {
        id: waiting

        readonly property string fullText: "درحال برسی عضویت شما در کانال تلگرامی ..."
        // How many letters show; past the end it holds the whole line for a while.
        property int typed: 0

        objectName: "drovaneWaiting"
        visible: part.drovane.checkingMembership
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: fullText.substring(0, Math.min(typed, fullText.length))
        color: Theme.text
        font.family: Theme.fnormal
        font.pixelSize: 16

        Timer {
            interval: 80
            repeat: true
            running: waiting.visible && App.windowShown
            onRunningChanged: waiting.typed = 0
            onTriggered: waiting.typed = (waiting.typed + 1) % (waiting.fullText.length + 15)
        }
    }

    Rectangle {
        objectName: "drovaneError"
        visible: part.drovane.membershipRefused
        anchors.horizontalCenter: parent.horizontalCenter
        width: 350
        height: errorColumn.height + 24
        radius: 10
        color: "transparent"
        border.color: Theme.accentRed
        border.width: 2

        Column {
            id: errorColumn

            anchors.centerIn: parent
            spacing: 8

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "عضو چنل نبوده اید!"
                color: "red"
                font.family: Theme.fnormal
                font.pixelSize: 16
            }
            FeatherIcon {
                objectName: "drovaneRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                code: 0xE9C4
                color: Theme.text

                Pressable {
                    anchors.margins: -8
                    ringRadius: 8
                    Accessible.name: "تلاش دوباره"
                    onActivated: part.drovane.retryMembership()
                }
            }
        }
    }

    DrovaneSearchArea {
        visible: part.drovane.searchAllowed
        width: parent.width
        drovane: part.drovane
        view: part.view
    }
}

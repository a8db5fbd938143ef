import QtQuick
import QtQuick.Controls
import Kinelo

// The requests sent, oldest first, under a pull that asks the service for their state again, and
// the floating button of a new request. The indicator stays until the service's answer is read.
Item {
    id: area

    required property RequestsController requests

    KeyedList {
        id: list

        objectName: "requestList"
        anchors.fill: parent
        anchors.margins: 10
        anchors.bottomMargin: 0
        clip: true
        spacing: 8
        bottomMargin: 80
        boundsBehavior: Flickable.DragOverBounds
        model: area.requests.requests
        delegate: RequestEntry {
            width: list.width
            requests: area.requests
        }
        onDragEnded: if (pullIndicator.armed) area.requests.refresh()
    }

    // Over the list's top edge, where the indicator comes down from.
    Item {
        anchors.fill: list

        PullToRefresh {
            id: pullIndicator

            objectName: "requestsRefreshIndicator"
            flickable: list
            running: area.requests.refreshing
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }

    RoundButton {
        objectName: "newRequest"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        height: 52
        radius: 16
        onClicked: area.requests.showRequestForm()
        Accessible.name: "درخواست جدید"
        Accessible.onPressAction: clicked()

        FocusRing {
            radius: 19
        }
        contentItem: Row {
            spacing: 8

            FeatherIcon {
                code: 0xE9BE
                size: 20
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
            }
            BoldText {
                text: "درخواست جدید"
                color: "white"
                font.pixelSize: 15
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        background: Rectangle {
            radius: 16
            color: Theme.accentRed
            opacity: parent.down ? 0.8 : 1
        }
        leftPadding: 18
        rightPadding: 18
    }
}

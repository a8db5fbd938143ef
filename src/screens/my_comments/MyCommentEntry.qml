import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Kinelo

// One comment of the user: a raised card with the film's poster and the comment, the film's
// English name on a label over the card's top edge, the review state and the delete button.
Item {
    id: entry

    required property string text
    required property string poster
    required property string filmName
    required property string reviewLabel
    required property color reviewColour
    readonly property real labelHeight: 35

    signal deleteRequested

    implicitHeight: card.y + card.height

    Rectangle {
        anchors.fill: card
        anchors.topMargin: 3
        radius: card.radius
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.5 : 0.18)
    }
    Rectangle {
        id: card

        y: entry.labelHeight / 2
        width: entry.width
        height: Math.max(poster.height, commentText.implicitHeight) + entry.labelHeight / 2 + 40
        radius: 12
        color: Theme.surface

        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            anchors.topMargin: entry.labelHeight / 2 + 16
            spacing: 12

            NetworkImageBox {
                id: poster

                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 80
                Layout.preferredHeight: 115
                source: entry.poster
            }
            Text {
                id: commentText

                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                text: entry.text
                font.family: Theme.fnormal
                font.pixelSize: 14
                color: Theme.text
            }
        }

        Row {
            objectName: "reviewState"
            anchors.right: deleteButton.left
            anchors.rightMargin: 12
            anchors.verticalCenter: deleteButton.verticalCenter
            spacing: 6

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 5
                color: entry.reviewColour
            }
            Text {
                objectName: "reviewLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: entry.reviewLabel
                font.family: Theme.fnormal
                font.pixelSize: 10
                color: entry.reviewColour
            }
        }
        FeatherIcon {
            id: deleteButton

            objectName: "deleteCommentButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            code: 0xE9EF // trash-2
            size: 18
            color: Theme.icon

            Pressable {
                anchors.margins: -4
                ringRadius: 8
                Accessible.name: "حذف نظر"
                onActivated: entry.deleteRequested()
            }
            ToolTipArea {
                text: "حذف نظر"
            }
        }
    }

    Item {
        objectName: "filmLabel"
        anchors.left: parent.left
        anchors.leftMargin: 16
        width: 180
        height: entry.labelHeight

        Rectangle {
            id: labelShape

            anchors.fill: parent
            radius: 8
            visible: false
        }
        LinearGradient {
            anchors.fill: parent
            source: labelShape
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0; color: "#C23232" }
                GradientStop { position: 1; color: "#4B4B4B" }
            }
        }
        Text {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: entry.filmName
            font.family: Theme.fnormal
            font.pixelSize: 15
            color: "white"
        }
    }
}

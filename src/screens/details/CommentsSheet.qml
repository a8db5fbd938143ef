pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kinelo

// The film's comments in a sheet from the bottom of the window, with a field to write one. It
// opens at 40 % of the window's height when there are comments and at 80 % when there are none
// yet; its top edge drags it between 40 % and the whole height, and a drag below 40 % closes it.
// The comments controller decides when it shows.
AppPopup {
    id: sheet

    required property FilmDetailsController details
    required property CommentsController comments
    readonly property CommentListModel list: details.comments
    readonly property real smallestShare: 0.4
    // The part of the window's height the sheet covers.
    property real share: smallestShare

    objectName: "commentsSheet"
    title: "نظرات"
    width: parent ? parent.width : 0
    height: parent ? parent.height * share : 0
    y: parent ? parent.height - height : 0
    padding: 0
    background: Rectangle {
        radius: 20
        color: Theme.panel
    }
    // Slides up while it fades in; it fades out as every page popup does.
    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent.height; to: sheet.parent.height - sheet.height; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
    }
    onAboutToShow: share = list.count > 0 ? smallestShare : 0.8
    onAboutToHide: comments.closeSheet()

    Connections {
        target: sheet.comments

        function onSheetOpenChanged() {
            if (sheet.comments.sheetOpen)
                sheet.open();
            else
                sheet.close();
        }
    }

    // Right to left, written out: the window's overlay does not mirror its popups.
    contentItem: Item {
        Column {
            id: heading

            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(600, parent.width - 32)
            topPadding: 10

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 4
                radius: 2
                color: Theme.outlineColor
            }
            BoldText {
                width: parent.width
                topPadding: 8
                bottomPadding: 12
                horizontalAlignment: Text.AlignRight
                text: "نظرات"
                font.pixelSize: 17
                color: Theme.text
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.outlineColor
            }
        }

        // Follows the hand in window coordinates: the handle itself moves with the sheet.
        MouseArea {
            property real startShare
            property real startY

            objectName: "sheetHandle"
            Accessible.role: Accessible.Grip
            Accessible.name: "اندازهٔ برگهٔ نظرات"

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: heading.bottom
            preventStealing: true
            cursorShape: Qt.SizeVerCursor
            onPressed: mouse => {
                startShare = sheet.share;
                startY = mapToItem(null, mouse.x, mouse.y).y;
            }
            onPositionChanged: mouse => {
                const y = mapToItem(null, mouse.x, mouse.y).y;
                sheet.share = Math.max(0, Math.min(1, startShare + (startY - y) / sheet.parent.height));
            }
            onReleased: if (sheet.share < sheet.smallestShare) sheet.comments.closeSheet()
        }

        ListView {
            objectName: "commentList"
            anchors.top: heading.bottom
            anchors.bottom: field.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: heading.width
            clip: true
            spacing: 12
            topMargin: 12
            bottomMargin: 12
            model: sheet.list
            visible: sheet.list.count > 0

            delegate: Row {
                id: row

                required property string text
                required property string createdAt
                required property bool underReview

                width: ListView.view.width
                spacing: 10
                layoutDirection: Qt.RightToLeft

                Rectangle {
                    objectName: "commentAvatar"
                    width: 40
                    height: 40
                    radius: 20
                    color: row.underReview ? Theme.accentRed : "transparent"

                    Image {
                        anchors.fill: parent
                        anchors.margins: 4
                        source: "qrc:/kinelo/img/profile.png"
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                }
                Column {
                    width: row.width - 50
                    spacing: 4

                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.Wrap
                        text: row.text
                        font.family: Theme.fnormal
                        font.pixelSize: 13
                        color: Theme.text
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 8
                        layoutDirection: Qt.RightToLeft

                        Text {
                            text: row.createdAt
                            font.family: Theme.fnormal
                            font.pixelSize: 11
                            color: Theme.hintColor
                        }
                        Text {
                            visible: row.underReview
                            text: "(درحال برسی)"
                            font.family: Theme.fnormal
                            font.pixelSize: 11
                            color: Theme.hintColor
                        }
                    }
                }
            }
        }

        Column {
            visible: sheet.list.count === 0
            anchors.centerIn: parent
            spacing: 8

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "اولین نفری باشید که نظر میگذارید"
                font.family: Theme.fnormal
                font.pixelSize: 17
                color: Theme.text
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "در حال حاضر نظری ثبت نشده است"
                font.family: Theme.fnormal
                font.pixelSize: 13
                color: Theme.hintColor
            }
        }

        AppTextField {
            id: field

            objectName: "commentField"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            width: heading.width
            rightPadding: 44
            placeholderText: "شما هم نظر بگذارید"
            text: sheet.comments.commentText
            readOnly: sheet.comments.sending
            onTextEdited: sheet.comments.editComment(text)
            onAccepted: sheet.comments.sendComment()

            FeatherIcon {
                objectName: "sendButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: !sheet.comments.sending
                enabled: sheet.comments.canSend
                opacity: enabled ? 1 : 0.35
                code: 0xE9CD // send
                size: 20
                color: Theme.icon

                // Takes the press, so that it does not move the field's cursor to the edge.
                Pressable {
                    objectName: "sendCommentButton"
                    anchors.margins: -4
                    ringRadius: 8
                    Accessible.name: "ارسال نظر"
                    onActivated: sheet.comments.sendComment()
                }
            }
            // The comment on its way.
            RingBusyIndicator {
                objectName: "sendBusy"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.comments.sending
                running: sheet.comments.sending
                size: 20
                color: Theme.accentRed
            }
        }
    }
}

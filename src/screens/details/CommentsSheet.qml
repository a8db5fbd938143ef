pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kinelo

// The film's comments from the bottom of the window: 40 % of its height when there are
// comments, 80 % when there are none yet.
AppPopup {
    id: sheet

    required property FilmDetailsController details
    readonly property CommentListModel comments: details.comments

    objectName: "commentsSheet"
    width: parent ? parent.width : 0
    height: parent ? parent.height * (comments.count > 0 ? 0.4 : 0.8) : 0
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

    // Right to left, written out: the window's overlay does not mirror its popups.
    contentItem: Item {
        Column {
            id: heading

            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(600, parent.width - 32)
            topPadding: 16

            BoldText {
                width: parent.width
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

        ListView {
            objectName: "commentList"
            anchors.top: heading.bottom
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: heading.width
            clip: true
            spacing: 12
            topMargin: 12
            bottomMargin: 12
            model: sheet.comments
            visible: sheet.comments.count > 0

            delegate: Row {
                id: row

                required property string text
                required property string createdAt
                required property bool underReview

                width: ListView.view.width
                spacing: 10
                layoutDirection: Qt.RightToLeft

                Rectangle {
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
            visible: sheet.comments.count === 0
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
    }
}

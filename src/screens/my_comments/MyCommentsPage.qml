pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The comments the user wrote on films, each with where the service's review stands, kept in
// step with the store while the page shows.
SideRouteFrame {
    id: page

    required property CommentsController commentsController
    readonly property CommentListModel comments: commentsController.myComments

    Column {
        objectName: "noCommentsView"
        visible: page.comments.count === 0
        anchors.centerIn: parent
        spacing: 12

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 300
            fillMode: Image.PreserveAspectFit
            source: "qrc:/kinelo/img/null-cm.png"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "درحال حاضر نظری ثبت نکرده اید"
            font.family: Theme.fnormal
            font.pixelSize: 15
            color: Theme.text
        }
    }

    BoldText {
        id: title

        visible: page.comments.count > 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 20
        text: "لیست نظرات"
        font.pixelSize: 20
        color: Theme.text
    }

    KeyedList {
        objectName: "myCommentList"
        visible: page.comments.count > 0
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        clip: true
        spacing: 16
        topMargin: 8
        bottomMargin: 16
        model: page.comments

        // By row: an id does not fit the numbers of QML whole.
        delegate: MyCommentEntry {
            required property int index

            width: ListView.view.width
            onDeleteRequested: page.commentsController.deleteCommentAt(index)
        }
    }
}

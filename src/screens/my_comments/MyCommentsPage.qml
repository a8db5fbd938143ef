import QtQuick
import Kinelo

RoutePage {
    title: "نظرات من"

    readonly property CommentsController commentsController: App.controller("CommentsController")
}

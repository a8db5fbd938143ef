import QtQuick
import Kinelo

RoutePage {
    title: "نظرات من"

    required property CommentsController commentsController
}

import QtQuick
import Kinelo

RoutePage {
    title: "لیست فیلم ها"

    required property MovieListController movieListController
}

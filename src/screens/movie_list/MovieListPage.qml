import QtQuick
import Kinelo

RoutePage {
    title: "لیست فیلم ها"

    readonly property MovieListController movieListController: App.controller("MovieListController")
}

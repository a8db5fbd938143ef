import QtQuick
import Kinelo

RoutePage {
    title: "درخواست ها"

    readonly property ExploreController exploreController: App.controller("ExploreController")
    readonly property RequestsController requestsController: App.controller("RequestsController")
}

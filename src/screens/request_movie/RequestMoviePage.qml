import QtQuick
import Kinelo

RoutePage {
    title: "درخواست ها"

    required property ExploreController exploreController
    required property RequestsController requestsController
}

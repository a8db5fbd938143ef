import QtQuick
import Kinelo

RoutePage {
    title: "خانه"

    readonly property DownloadsController downloadsController: App.controller("DownloadsController")
    readonly property SearchController searchController: App.controller("SearchController")
    readonly property FilmDetailsController filmDetailsController: App.controller("FilmDetailsController")
    readonly property CommentsController commentsController: App.controller("CommentsController")
    readonly property ExploreController exploreController: App.controller("ExploreController")
    readonly property SavedFilmsController savedFilmsController: App.controller("SavedFilmsController")
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kinelo

// Page 0 of the home window: the endless feed of trailers, drawn as skeletons until the first
// page arrives. Entries near the view are kept drawn, so that their trailers are ready when the
// user scrolls to them.
Item {
    id: page

    required property ExploreController explore
    required property Navigation navigation

    ListView {
        id: feed

        objectName: "exploreList"
        anchors.fill: parent
        clip: true
        model: page.explore.items
        boundsBehavior: Flickable.StopAtBounds
        // About two entries on each side of the view.
        cacheBuffer: Math.round(2 * (page.height * 0.7 + 120))
        onContentYChanged: page.explore.scrolled(contentY - originY, contentHeight - height)
        ScrollBar.vertical: ScrollBar {}
        delegate: ExploreEntry {
            width: feed.width
            explore: page.explore
            navigation: page.navigation
            windowHeight: page.Window.height
        }
    }

    LoadingSkeleton {
        objectName: "exploreSkeleton"
        anchors.fill: feed
        target: feed
        active: page.explore.loading
    }
}

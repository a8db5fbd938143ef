import QtQuick
import Qt5Compat.GraphicalEffects
import Kinelo

// The whole catalogue as a list of film cards, a page at a time, under the filter bar. The list
// comes back where it was left; its end asks for the next page and a pull at its top for the
// first page again.
SideRouteFrame {
    id: page

    required property MovieListController movieListController
    readonly property MovieListController list: movieListController
    backdropHorizontalDeviation: 6
    backdropVerticalDeviation: 10

    // The filter bar lies over the list, and its dropdowns open over the films; yet it comes first
    // for the keyboard, as the page reads.
    RectangularGlow {
        z: 1
        anchors.fill: filterBar
        glowRadius: 8
        spread: 0.08
        color: "#E0E0E0"
        cornerRadius: filterBar.radius + glowRadius
    }
    FilterBar {
        id: filterBar

        objectName: "filterBar"
        z: 1
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.leftMargin: 10
        list: page.list
    }

    KeyedList {
        id: filmList

        objectName: "movieList"
        anchors.fill: parent
        anchors.topMargin: 60
        clip: true
        model: page.list.films
        boundsBehavior: Flickable.DragOverBounds
        reuseItems: true
        cacheBuffer: 600

        delegate: FilmCard {
            width: filmList.width
            films: page.list.films
            // A card kept for reuse stays in the view, out of sight, showing its last film: it
            // takes no keyboard until it shows another.
            ListView.onPooled: enabled = false
            ListView.onReused: enabled = true
            onOpened: (list, row) => page.navigation.openListedFilm(list, row)
        }

        // Back where it was left: once the kept films are laid out.
        Component.onCompleted: {
            if (count > 0 && page.list.initialScroll > 0) {
                forceLayout();
                contentY = Math.min(page.list.initialScroll, Math.max(0, contentHeight - height)) + originY;
            }
        }
        onContentYChanged: {
            if (atYEnd && count > 0)
                page.list.loadNextPage();
            scrollPosition.restart();
        }
        onDragEnded: if (pullIndicator.armed) page.list.refresh()
        // Left before it came to rest, the list is kept where it was.
        Component.onDestruction: if (scrollPosition.running) keepScroll()

        // The films shown while loading are about to give way to others: their position is not kept.
        function keepScroll() {
            if (!page.list.loading)
                page.list.storeScroll(contentY - originY);
        }

        // The position is kept once the list comes to rest, not on every frame of a scroll.
        Timer {
            id: scrollPosition

            interval: 250
            onTriggered: filmList.keepScroll()
        }
        NumberAnimation {
            id: toTop

            target: filmList
            property: "contentY"
            to: filmList.originY
            duration: 1000
            easing.type: Easing.InOutQuad
        }
        Connections {
            target: page.list
            function onRefreshed() {
                toTop.from = filmList.contentY;
                toTop.restart();
            }
        }
    }

    LoadingSkeleton {
        objectName: "movieListSkeleton"
        anchors.fill: filmList
        target: filmList
        active: page.list.loading
    }

    PullToRefresh {
        id: pullIndicator

        flickable: filmList
        y: filmList.y + Math.min(pull, displacement * 2) - height + displacement / 2
        anchors.horizontalCenter: filmList.horizontalCenter
    }
}

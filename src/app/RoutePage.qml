import QtQuick
import Kinelo

// The frame of every route's page: right to left, painted in the theme's background, with the
// route's arguments, the shared AppController and the navigation.
Rectangle {
    id: page

    property var routeArguments: ({})
    // The route entry this page shows; its controllers live until the page is gone.
    property int routeEntry: -1
    readonly property AppController app: App.controller("AppController")
    readonly property Navigation navigation: App.controller("Navigation")
    property string title

    color: Theme.dark ? Theme.darkBackground : Theme.lightBackground
    Component.onCompleted: if (routeEntry >= 0) App.router.pageShown(routeEntry)
    Component.onDestruction: if (routeEntry >= 0) App.router.pageGone(routeEntry)
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    BoldText {
        visible: page.title !== ""
        anchors.centerIn: parent
        text: page.title
        color: Theme.text
        font.pixelSize: 28
    }
}

import QtQuick
import Kinelo

// The frame of every route's page: right to left, painted in the theme's background, with the
// route's arguments and the controllers every route lists, AppController and Navigation. A page
// declares the other controllers of its route as required properties named like their classes
// with a small first letter.
Rectangle {
    id: page

    property var routeArguments: ({})
    // The route entry this page shows; its controllers live until the page is gone.
    property int routeEntry: -1
    required property AppController appController
    required property Navigation navigation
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

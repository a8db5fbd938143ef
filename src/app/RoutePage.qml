import QtQuick
import Kinelo

// The frame of every route's page: right to left, painted in the theme's background, with the
// route's arguments and the shared AppController.
Rectangle {
    id: page

    property var routeArguments: ({})
    readonly property AppController app: App.controller("AppController")
    readonly property bool dark: app ? app.isDark : false
    property string title

    color: dark ? Theme.darkBackground : Theme.lightBackground
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    BoldText {
        anchors.centerIn: parent
        text: page.title
        color: page.dark ? "white" : "black"
        font.pixelSize: 28
    }
}

import QtQuick
import Kinelo

// The side menu beside a page's content: a card of the theme's surface colour with radius 10
// and a faint grey edge.
Rectangle {
    id: panel

    required property AppController app
    required property Navigation navigation

    radius: 10
    color: Theme.surface
    border.color: Qt.rgba(0.62, 0.62, 0.62, 0.5)

    SideMenu {
        anchors.fill: parent
        anchors.margins: 1
        app: panel.app
        navigation: panel.navigation
    }
}

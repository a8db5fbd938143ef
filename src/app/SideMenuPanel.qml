import QtQuick
import Kinelo

// The side menu as the panel at the start edge of a page: a rounded card as tall as the page.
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

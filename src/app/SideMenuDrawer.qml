import QtQuick
import QtQuick.Controls
import Kinelo

// The side menu as a drawer that a drag from the window's right edge opens.
Drawer {
    id: drawer

    required property AppController app
    required property Navigation navigation

    objectName: "sideDrawer"
    edge: Qt.RightEdge
    background: Rectangle {
        color: Theme.panel
    }

    SideMenu {
        anchors.fill: parent
        app: drawer.app
        navigation: drawer.navigation
    }
}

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
    width: Math.max(260, parent ? parent.width * 0.22 : 0)
    height: parent ? parent.height : 0
    background: Rectangle {
        color: Theme.panel
    }

    // The menu is made the first time the drawer moves: the window's first frame needs none of it.
    KeptLoader {
        anchors.fill: parent
        wanted: drawer.position > 0
        sourceComponent: SideMenu {
            app: drawer.app
            navigation: drawer.navigation
        }
    }
}

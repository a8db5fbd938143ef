import QtQuick
import QtQuick.Layouts
import Kinelo

// The frame of the routes that the side menu opens over the home route: the side menu's panel
// at the start edge, two parts of the width, beside the page's content, contentParts parts; and
// the side menu as the drawer.
RoutePage {
    id: page

    default property alias content: contentArea.data
    property int contentParts: 8

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SideMenuPanel {
            Layout.preferredWidth: (page.width - 20) * 2 / (2 + page.contentParts)
            Layout.fillHeight: true
            Layout.margins: 10
            app: page.appController
            navigation: page.navigation
        }

        Item {
            id: contentArea

            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    SideMenuDrawer {
        width: Math.max(260, page.width * 0.22)
        height: page.height
        app: page.appController
        navigation: page.navigation
    }
}

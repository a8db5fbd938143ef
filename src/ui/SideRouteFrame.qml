import QtQuick
import QtQuick.Layouts
import Kinelo

// The page of a route the side menu opens: the side menu as a panel at the right edge and as a
// drawer, and the route's content beside the panel, over the blurred picture of the theme.
RoutePage {
    id: frame

    default property alias content: contentArea.data
    // The blur of the picture behind the page.
    property alias backdropDeviation: backdrop.deviation

    ThemeBackdrop {
        id: backdrop

        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SideMenuPanel {
            Layout.preferredWidth: frame.width * 2 / 9
            Layout.fillHeight: true
            Layout.margins: 10
            app: frame.appController
            navigation: frame.navigation
        }

        Item {
            id: contentArea

            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    SideMenuDrawer {
        app: frame.appController
        navigation: frame.navigation
    }
}

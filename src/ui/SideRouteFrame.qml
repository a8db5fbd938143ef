import QtQuick
import QtQuick.Layouts
import Kinelo

// The page of a route the side menu opens: the side menu as a panel at the right edge and as a
// drawer, and the route's content beside the panel, over the blurred picture of the theme.
RoutePage {
    id: frame

    default property alias content: contentArea.data
    // The content's share of the width, the side menu's being two parts.
    property int contentParts: 7
    // Whether the blurred picture of the theme is behind the page, and how blurred.
    property alias backdropShown: backdrop.visible
    property alias backdropHorizontalDeviation: backdrop.horizontalDeviation
    property alias backdropVerticalDeviation: backdrop.verticalDeviation

    ThemeBackdrop {
        id: backdrop

        anchors.fill: parent
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SideMenuPanel {
            Layout.preferredWidth: (frame.width - 20) * 2 / (2 + frame.contentParts)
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

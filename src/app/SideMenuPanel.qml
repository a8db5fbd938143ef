import QtQuick
import Qt5Compat.GraphicalEffects
import Kinelo

// The side menu as the panel at the start edge of a page: a rounded card as tall as the page,
// clipping the menu to its corners, over a soft grey shadow cast to the left and down.
Item {
    id: panel

    required property AppController app
    required property Navigation navigation

    // The shadow's rectangle is the card's, moved by (-3, 1) and grown by 1 on every side.
    // Drawn straight, in one pass: a cache would be one more layer to render, for no less work.
    RectangularGlow {
        objectName: "sideMenuShadow"
        x: -3 - 1
        y: 1 - 1
        width: panel.width + 2
        height: panel.height + 2
        glowRadius: 5
        color: Qt.rgba(0.62, 0.62, 0.62, 0.5)
        cornerRadius: card.radius + 1 + glowRadius
    }

    Rectangle {
        id: card

        anchors.fill: parent
        radius: 10
        color: Theme.surface

        SideMenu {
            anchors.fill: parent
            cornerRadius: card.radius
            app: panel.app
            navigation: panel.navigation
        }
    }
}

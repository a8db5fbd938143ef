import QtQuick
import QtQuick.Controls
import Kinelo

// A dialog of the settings page: a card, in the theme's surface colour or white, in the middle
// of the window, laid out right to left.
AppPopup {
    id: dialog

    property bool white: false
    default property alias content: body.data

    anchors.centerIn: parent
    width: 460
    padding: 20
    background: Rectangle {
        radius: 20
        color: dialog.white ? "white" : Theme.surface
    }

    contentItem: Column {
        id: body

        spacing: 16
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }
}

import QtQuick
import QtQuick.Controls
import Kinelo

// A modal popup of a page over the whole window: the window dimmed with black at 54 %, closed by
// a click outside or by back (Escape, the mouse's back button), which closes it before anything
// else happens.
Popup {
    id: popup

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnPressOutside
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    Component.onDestruction: App.popupClosed(popup)

    // A Connections object rather than handlers, which a popup built on this one may declare too.
    Connections {
        target: popup

        function onOpened() { App.popupOpened(popup); }
        function onClosed() { App.popupClosed(popup); }
    }
}

import QtQuick
import QtQuick.Controls
import Kinelo

// A modal popup of a page over the whole window: the window dimmed with black at 54 %, a fade in
// and out like the dialogs', closed by a click outside or by back (Escape, the mouse's back
// button), which closes it before anything else happens, from the moment it starts to show. A
// screen reader hears its title as the dialog's name.
Popup {
    id: popup

    property string title

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnPressOutside
    // The popup shows and hides its dimmer by setting the dimmer's opacity: animated, the dimming
    // fades with the popup.
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)

        Behavior on opacity {
            NumberAnimation { duration: 300 }
        }
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 300 }
    }
    Component.onDestruction: App.popupClosed(popup)

    // The popup's own item, the parent of its content, is what a screen reader reads as the
    // dialog: the popup itself has no accessible object to name.
    Binding {
        target: popup.contentItem ? popup.contentItem.parent : null
        property: "title"
        value: popup.title
    }

    // A Connections object rather than handlers, which a popup built on this one may declare too.
    Connections {
        target: popup

        function onAboutToShow() { App.popupOpened(popup); }
        function onAboutToHide() { App.popupClosed(popup); }
    }
}

import QtQuick
import QtQuick.Controls
import Kinelo

// An entry of a list of saved things that slides to the left to uncover a red trash can a fifth of
// the entry wide. The uncovered action closes when the list moves or once it is pressed. From the
// keyboard Delete uncovers the action and a second Delete presses it.
SwipeDelegate {
    id: entry

    // The list the entry lies in: moving it closes the action.
    required property Flickable view
    signal removeRequested

    padding: 0
    background: null
    // An item delegate takes no keyboard focus of its own; the entry is a Tab stop. A press does not
    // take the focus, which would scroll the list to the entry under a slide.
    focusPolicy: Qt.TabFocus
    Keys.onDeletePressed: {
        if (swipe.position < -0.99) {
            swipe.close();
            removeRequested();
        } else {
            swipe.open(SwipeDelegate.Right);
        }
    }

    Connections {
        target: entry.view
        function onMovementStarted() { entry.swipe.close(); }
    }

    // Sliding to the left uncovers the action at the right edge whatever the page's direction.
    swipe.right: Item {
        objectName: "removeSaved"
        LayoutMirroring.enabled: false
        width: entry.width / 5
        height: entry.height
        // The entry takes the action away before it goes.
        anchors.right: parent ? parent.right : undefined

        FeatherIcon {
            anchors.centerIn: parent
            code: 0xE9EF
            size: 30
            color: "red"
        }
        SwipeDelegate.onClicked: {
            entry.swipe.close();
            entry.removeRequested();
        }
    }
}

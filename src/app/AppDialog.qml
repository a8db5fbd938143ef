pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The modal dialog of App.dialogs: the window dimmed with black at 54 %, a click outside closes
// the dialog, a white panel with radius 20 holds the title, the message and the buttons. An open
// dialog holds the keyboard: its first button has the focus, Tab goes round its buttons, and the
// focus goes back where it was once the dialog closes.
Item {
    id: root

    readonly property DialogHost host: App.dialogs
    // What the panel shows: the top dialog's, kept while the last one fades out so that the
    // panel does not empty and shrink as it goes.
    property string title
    property string message
    property var actions: []
    property Item focusBefore: null

    function focusButton(index) {
        const count = buttonRepeater.count;
        const button = count > 0 ? buttonRepeater.itemAt((index + count) % count) : null;
        if (button)
            button.forceActiveFocus(Qt.TabFocusReason);
    }

    visible: opacity > 0
    opacity: host.open ? 1 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: 300
        }
    }

    function followTopDialog() {
        if (!host.open)
            return;
        title = host.title;
        message = host.message;
        actions = host.actions;
    }

    // The first button takes the focus as a dialog opens; the focus goes back once the last closes.
    function followKeyboard() {
        if (host.open) {
            if (!focusBefore)
                focusBefore = Window.activeFocusItem;
            focusButton(0);
        } else if (focusBefore) {
            focusBefore.forceActiveFocus();
            focusBefore = null;
        }
    }

    Component.onCompleted: followTopDialog()

    Connections {
        target: root.host

        function onChanged() {
            root.followTopDialog();
            root.followKeyboard();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.54)
        Accessible.role: Accessible.Button
        Accessible.name: "بستن"

        MouseArea {
            anchors.fill: parent
            onClicked: root.host.closeTop()
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(root.width - 80, Math.max(360, buttons.rowWidth + 48))
        height: column.implicitHeight + 16
        radius: 20
        color: "white"
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column

            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 8

            BoldText {
                width: parent.width
                topPadding: 8
                text: root.title
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                width: parent.width
                text: root.message
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.fnormal
                font.pixelSize: 16
                color: "black"
                bottomPadding: 8
            }
            Flow {
                id: buttons

                // The buttons' width in one row; the Flow wraps only when that does not fit.
                readonly property real rowWidth: {
                    let width = 0;
                    for (let i = 0; i < buttonRepeater.count; ++i) {
                        const button = buttonRepeater.itemAt(i);
                        if (button)
                            width += button.implicitWidth + (i > 0 ? spacing : 0);
                    }
                    return width;
                }

                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(rowWidth, parent.width)
                spacing: 8
                layoutDirection: Qt.RightToLeft
                bottomPadding: 8

                Repeater {
                    id: buttonRepeater

                    model: root.actions

                    AppButton {
                        required property var modelData
                        required property int index

                        text: modelData.label
                        accent: modelData.accent
                        wide: modelData.wide
                        onClicked: root.host.trigger(index)
                        Keys.onTabPressed: root.focusButton(index + 1)
                        Keys.onBacktabPressed: root.focusButton(index - 1)
                    }
                }
            }
        }
    }
}

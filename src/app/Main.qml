pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kinelo

ApplicationWindow {
    id: window

    width: 1280
    height: 720
    visible: true
    title: "کینلو"
    font.family: Theme.fnormal
    color: Theme.lightBackground

    StackView {
        id: stack

        objectName: "routeStack"
        anchors.fill: parent
        popEnter: null
        popExit: null
        replaceEnter: null
        replaceExit: null
    }

    Connections {
        target: App.router

        function onPushed(page, properties) {
            stack.push(Qt.resolvedUrl(page), properties);
        }
        function onPopped() {
            stack.pop(null, StackView.Immediate);
        }
        function onReplaced(page, properties) {
            stack.clear(StackView.Immediate);
            stack.push(Qt.resolvedUrl(page), properties, StackView.Immediate);
        }
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc", "Alt+Left", "Backspace"]
        context: Qt.ApplicationShortcut
        onActivated: App.goBack()
    }

    Shortcut {
        sequence: "F1"
        context: Qt.ApplicationShortcut
        onActivated: keyHelp.opened ? keyHelp.close() : keyHelp.open()
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: App.goBack()
    }

    AppPopup {
        id: keyHelp

        objectName: "programKeyHelp"
        title: "کلیدهای برنامه"
        anchors.centerIn: parent
        // Takes the focus while open, so that screen readers are not left on a control behind it.
        focus: true
        width: 520
        height: 340
        padding: 0
        background: null
        contentItem: KeyHelpOverlay {
            radius: 12
            title: "کلیدهای برنامه"
            keys: [
                ["F1", "نمایش این راهنما"],
                ["Tab", "رفتن به کنترل بعدی"],
                ["Shift+Tab", "رفتن به کنترل قبلی"],
                ["Enter / Space", "انتخاب کنترل"],
                ["← → ↑ ↓", "حرکت در فهرست‌ها و نوار پایین"],
                ["Ctrl+F", "جستجو"],
                ["Esc", "بازگشت"],
                ["?", "کلیدهای پخش، در حالت تلویزیون"]
            ]
        }
    }

    AppDialog {
        anchors.fill: parent
    }

    MessageBarView {
        anchors.fill: parent
        backdropSource: stack
    }
}

import QtQuick
import Kinelo

// The bookmark of a film: its icon shows whether the film is saved; a press asks to toggle it.
FeatherIcon {
    id: button

    property bool saved: false
    property bool dark: false
    property color lightColor: Theme.hintColor
    property string tip
    signal toggled

    code: saved ? 0xE9BF : 0xE924
    size: 20
    color: dark ? Qt.rgba(1, 1, 1, 0.54) : lightColor
    implicitWidth: 32
    implicitHeight: 32

    TapHandler {
        onTapped: button.toggled()
    }
    ToolTipArea {
        text: button.tip
        enabled: button.tip !== ""
    }
}

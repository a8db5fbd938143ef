import QtQuick
import QtQuick.Controls
import Kinelo

// The bookmark of a film: its icon shows whether the film is saved; a press asks to toggle it.
Item {
    id: button

    property bool saved: false
    property color lightColor: Theme.hintColor
    property color darkColor: Qt.rgba(1, 1, 1, 0.54)
    property string tip
    // The name of the film it saves, which screen readers read after "ذخیره فیلم".
    property string filmName
    // Whether Tab stops at the button (a card of a carousel is in the chain only while centred).
    property bool inTabChain: true
    signal toggled

    objectName: "savedButton"
    implicitWidth: 32
    implicitHeight: 32

    FeatherIcon {
        anchors.centerIn: parent
        code: button.saved ? 0xE9BF : 0xE924
        size: 20
        color: Theme.dark ? button.darkColor : button.lightColor
    }
    Pressable {
        activeFocusOnTab: button.inTabChain
        ringRadius: 16
        hoverEnabled: button.tip !== ""
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: button.saved
        Accessible.name: "ذخیره فیلم " + button.filmName
        onActivated: button.toggled()
        ToolTip.visible: hovered
        ToolTip.text: button.tip
        ToolTip.delay: 400
    }
}

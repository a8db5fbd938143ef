import QtQuick
import QtQuick.Controls
import Kinelo

// A one-line text field: grey hint, filled with the dark surface or white, a mid-grey outline of
// radius 10 with or without focus, and an optional icon button inside that runs iconAction; a
// small spinner in the accent colour takes the icon's place while busy.
TextField {
    id: field

    property int iconCode: 0
    // What the icon button does, for screen readers.
    property string iconName
    property bool busy: false
    signal iconAction

    horizontalAlignment: TextInput.AlignRight
    color: Theme.text
    placeholderTextColor: Theme.hintColor
    selectionColor: Theme.selectionColor
    selectedTextColor: "black"
    leftPadding: iconCode ? 44 : 12
    rightPadding: 12
    implicitHeight: 48
    font.pixelSize: 15
    Accessible.name: placeholderText
    background: Rectangle {
        radius: 10
        color: Theme.surface
        border.color: Theme.outlineColor
        border.width: 1
    }

    FeatherIcon {
        objectName: "fieldIcon"
        visible: field.iconCode !== 0 && !field.busy
        code: field.iconCode
        size: 20
        color: Theme.icon
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        Pressable {
            objectName: "fieldIconButton"
            anchors.margins: -4
            ringRadius: 8
            Accessible.name: field.iconName
            onActivated: field.iconAction()
        }
    }

    RingBusyIndicator {
        objectName: "fieldBusy"
        visible: field.busy
        running: field.busy
        size: 20
        color: Theme.accentRed
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
    }

    FocusRing {
        visible: field.activeFocus && [Qt.TabFocusReason, Qt.BacktabFocusReason, Qt.ShortcutFocusReason].includes(field.focusReason)
    }
}

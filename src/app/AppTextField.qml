import QtQuick
import QtQuick.Controls
import Kinelo

// A one-line text field: grey hint, filled with the dark surface or white, a mid-grey outline of
// radius 10 with or without focus, and an optional icon button inside that runs iconAction.
TextField {
    id: field

    property bool dark: false
    property int iconCode: 0
    signal iconAction

    horizontalAlignment: TextInput.AlignRight
    color: dark ? "white" : "black"
    placeholderTextColor: Theme.hintColor
    selectionColor: Theme.selectionColor
    selectedTextColor: "black"
    leftPadding: iconCode ? 44 : 12
    rightPadding: 12
    implicitHeight: 48
    font.pixelSize: 15
    background: Rectangle {
        radius: 10
        color: field.dark ? Theme.darkSurface : "white"
        border.color: Theme.outlineColor
        border.width: 1
    }

    FeatherIcon {
        visible: field.iconCode !== 0
        code: field.iconCode
        size: 20
        color: field.dark ? "white" : Theme.iconColor
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        TapHandler {
            onTapped: field.iconAction()
        }
    }
}

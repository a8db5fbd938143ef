import QtQuick
import QtQuick.Controls
import Kinelo

// A drop-down list of a settings dialog, drawn for the card it lies on: white, or the theme's.
ComboBox {
    id: box

    property bool onWhite: false
    readonly property color textColour: onWhite ? "black" : Theme.text

    implicitHeight: 44
    font.family: Theme.fnormal
    font.pixelSize: 15
    contentItem: Text {
        leftPadding: 12
        rightPadding: box.indicator.width + 12
        text: box.displayText
        font: box.font
        color: box.textColour
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 10
        color: box.onWhite ? "white" : Theme.surface
        border.color: box.visualFocus ? Theme.accentRed : Theme.outlineColor
        border.width: box.visualFocus ? 2 : 1
    }
}

import QtQuick
import Kinelo

// One icon of the icon font, given by the product's code point.
Text {
    required property int code
    property real size: 24

    text: Theme.iconGlyph(code)
    color: Theme.iconColor
    font.family: Theme.iconFont
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}

import QtQuick
import Kinelo

// A colour as a 20 by 20 square with a thin outline, so that white shows on white.
Rectangle {
    width: 20
    height: 20
    border.color: Theme.outlineColor
    border.width: 1
}

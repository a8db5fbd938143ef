import QtQuick
import Kinelo

// Bold text in the program's bold family: black, size 18, right to left, two lines at most,
// cut with an ellipsis.
Text {
    color: "black"
    font.family: Theme.fbold
    font.bold: true
    font.pixelSize: 18
    horizontalAlignment: Text.AlignRight
    LayoutMirroring.enabled: false
    maximumLineCount: 2
    elide: Text.ElideRight
    wrapMode: Text.Wrap
}

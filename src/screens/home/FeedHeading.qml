import QtQuick
import Kinelo

// A section heading of the home feed: an icon, a gap of 5 and the title.
Row {
    id: heading

    required property int icon
    required property string title
    property bool dark: false

    spacing: 5

    FeatherIcon {
        code: heading.icon
        size: 18
        color: heading.dark ? "white" : "black"
        anchors.verticalCenter: parent.verticalCenter
    }
    BoldText {
        text: heading.title
        color: heading.dark ? "white" : "black"
        font.pixelSize: 16
        anchors.verticalCenter: parent.verticalCenter
    }
}

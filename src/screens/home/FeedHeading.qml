import QtQuick
import Kinelo

// A section heading of the home feed: an icon, a gap of 5 and the title.
Row {
    id: heading

    required property int icon
    required property string title

    spacing: 5

    FeatherIcon {
        code: heading.icon
        size: 18
        color: Theme.text
        anchors.verticalCenter: parent.verticalCenter
    }
    BoldText {
        text: heading.title
        color: Theme.text
        font.pixelSize: 16
        anchors.verticalCenter: parent.verticalCenter
    }
}

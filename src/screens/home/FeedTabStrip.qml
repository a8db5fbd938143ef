pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The home feed's tabs: the chosen one is preceded by an accent dot.
ListView {
    id: strip

    required property HomeFeedController feed

    orientation: ListView.Horizontal
    implicitHeight: 20
    spacing: 24
    interactive: contentWidth > width
    model: feed.feedTabNames

    delegate: Row {
        id: tab

        required property int index
        required property string modelData
        readonly property bool chosen: index === strip.feed.feedTab

        height: strip.height
        spacing: 5

        Rectangle {
            visible: tab.chosen
            width: 10
            height: 10
            radius: 5
            color: Theme.accentRed
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: tab.modelData
            color: tab.chosen && !Theme.dark ? "black" : Theme.hintColor
            font.pixelSize: 14
            anchors.verticalCenter: parent.verticalCenter

            TapHandler {
                onTapped: strip.feed.chooseFeedTab(tab.index)
            }
        }
    }
}

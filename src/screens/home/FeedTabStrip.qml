pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The home feed's tabs: the chosen one is preceded by an accent dot. The arrows choose the tab
// beside the focused one, as the strip reads, right to left.
KeyedList {
    id: strip

    required property HomeFeedController feed

    orientation: ListView.Horizontal
    implicitHeight: 20
    spacing: 24
    interactive: contentWidth > width
    model: feed.feedTabNames

    onArrowedTo: index => feed.chooseFeedTab(index)
    Accessible.role: Accessible.PageTabList
    Accessible.name: "دسته های فیلم"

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

            Pressable {
                objectName: "feedTabButton"
                ringRadius: 4
                Accessible.role: Accessible.PageTab
                Accessible.name: tab.modelData
                Accessible.selected: tab.chosen
                onActivated: strip.feed.chooseFeedTab(tab.index)
            }
        }
    }
}

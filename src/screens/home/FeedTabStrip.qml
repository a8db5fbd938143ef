pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The home feed's tabs: the chosen one is preceded by an accent dot. The arrows choose the tab
// beside the focused one, as the strip reads, right to left.
ListView {
    id: strip

    required property HomeFeedController feed

    orientation: ListView.Horizontal
    implicitHeight: 20
    spacing: 24
    interactive: contentWidth > width
    model: feed.feedTabNames

    function chooseBeside(index, step) {
        const next = index + step;
        const tab = itemAtIndex(next);
        if (!tab)
            return;
        feed.chooseFeedTab(next);
        tab.button.forceActiveFocus(Qt.TabFocusReason);
    }

    delegate: Row {
        id: tab

        required property int index
        required property string modelData
        readonly property bool chosen: index === strip.feed.feedTab
        readonly property Item button: tabButton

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
                id: tabButton

                objectName: "feedTabButton"
                ringRadius: 4
                Accessible.role: Accessible.PageTab
                Accessible.name: tab.modelData
                Accessible.selected: tab.chosen
                onActivated: strip.feed.chooseFeedTab(tab.index)
                Keys.onLeftPressed: strip.chooseBeside(tab.index, 1)
                Keys.onRightPressed: strip.chooseBeside(tab.index, -1)
            }
        }
    }
}

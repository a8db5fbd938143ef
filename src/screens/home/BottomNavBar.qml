pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kinelo

// The main window's five pages as a bar of icons with labels, in page order; the downloads item
// carries the number of unfinished downloads.
Rectangle {
    id: bar

    required property Navigation navigation
    required property int unfinishedDownloads

    objectName: "bottomNavBar"
    function focusItem(index) {
        const next = items.itemAt(index);
        if (next)
            next.button.forceActiveFocus(Qt.TabFocusReason);
    }

    implicitHeight: 62
    color: Theme.panel

    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 6
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0.5, 0.5, 0.5, 0.25) }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Accessible.role: Accessible.PageTabList
        Accessible.name: "صفحه ها"

        Repeater {
            id: items

            model: [
                { label: "اکسپلور", icon: 0xE979, page: Navigation.Explore },
                { label: "تلوزیون", icon: 0xE9F6, page: Navigation.Details },
                { label: "خانه", icon: 0xE980, page: Navigation.Feed },
                { label: "دانلود ها", icon: 0xE959, page: Navigation.Downloads },
                { label: "ذخیره شده ها", icon: 0xE924, page: Navigation.Saved }
            ]

            Item {
                id: item

                required property int index
                required property var modelData
                readonly property bool selected: bar.navigation.currentPage === modelData.page
                readonly property color tint: selected ? Theme.text : Theme.hintColor
                readonly property Item button: navButton

                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    anchors.centerIn: parent
                    spacing: 2

                    FeatherIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        code: item.modelData.icon
                        size: 22
                        color: item.tint

                        Rectangle {
                            visible: item.modelData.page === Navigation.Downloads && bar.unfinishedDownloads > 0
                            x: parent.width - width / 2 + 4
                            y: -height / 2 - 1
                            width: Math.max(height, badgeText.implicitWidth + 8)
                            height: 16
                            radius: 8
                            color: Theme.accentRed

                            Text {
                                id: badgeText

                                anchors.centerIn: parent
                                text: bar.unfinishedDownloads
                                color: "white"
                                font.pixelSize: 10
                                font.bold: true
                            }
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: item.modelData.label
                        color: item.tint
                        font.family: Theme.fnormal
                        font.pixelSize: 12
                    }
                }

                Pressable {
                    id: navButton

                    objectName: "bottomNavButton"
                    Accessible.role: Accessible.PageTab
                    Accessible.name: item.modelData.label
                    Accessible.selected: item.selected
                    onActivated: bar.navigation.switchPage(item.modelData.page)
                    // The arrows move along the bar as it reads, right to left.
                    Keys.onLeftPressed: bar.focusItem(item.index + 1)
                    Keys.onRightPressed: bar.focusItem(item.index - 1)
                }
            }
        }
    }
}

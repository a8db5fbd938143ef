pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kinelo

// The main window's five pages as a bar of icons with labels; the downloads item carries the
// number of unfinished downloads.
Rectangle {
    id: bar

    required property AppController app
    required property int unfinishedDownloads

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

        Repeater {
            model: [
                { label: "اکسپلور", icon: 0xE979 },
                { label: "تلوزیون", icon: 0xE9F6 },
                { label: "خانه", icon: 0xE980 },
                { label: "دانلود ها", icon: 0xE959 },
                { label: "ذخیره شده ها", icon: 0xE924 }
            ]

            Item {
                id: item

                required property var modelData
                required property int index
                readonly property bool selected: bar.app.currentPage === index
                readonly property color tint: selected ? Theme.text : Theme.hintColor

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
                            visible: item.index === 3 && bar.unfinishedDownloads > 0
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

                TapHandler {
                    onTapped: bar.app.switchPage(item.index)
                }
            }
        }
    }
}

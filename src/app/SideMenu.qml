pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The program's main menu: header picture, the day/night switch, the nine entries with the
// highlighted one, and the version line.
Item {
    id: menu

    required property AppController app
    required property Navigation navigation
    // The radius of the card the menu lies on; only the header picture reaches its corners.
    property real cornerRadius: 0

    clip: true

    Column {
        anchors.fill: parent

        Item {
            width: parent.width
            height: header.height

            Image {
                id: header

                width: parent.width
                fillMode: Image.PreserveAspectFit
                source: "qrc:/kinelo/img/header_drawer.png"
                visible: false
            }
            // Rounded at the top corners, as the card's.
            RoundedPicture {
                anchors.fill: header
                image: header
                radius: menu.cornerRadius
                bottomRadius: 0
            }
        }

        DayNightSwitch {
            width: parent.width
        }

        KeyedList {
            id: entries

            width: parent.width
            height: parent.height - header.height - 40 - versionLine.height
            clip: true
            model: menu.app.menuEntries
            boundsBehavior: Flickable.StopAtBounds

            delegate: Rectangle {
                id: row

                required property var modelData
                required property int index
                readonly property bool selected: menu.navigation.selectedMenuEntry === modelData.action

                width: ListView.view.width
                height: 44
                color: selected ? (Theme.dark ? "#494949" : "#F5F5F5") : "transparent"

                Behavior on color {
                    ColorAnimation { duration: 200 }
                }

                Row {
                    LayoutMirroring.enabled: false
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    layoutDirection: Qt.RightToLeft
                    spacing: 5

                    FeatherIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        code: row.modelData.icon
                        size: 12
                        color: Theme.hint
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.title
                        font.family: Theme.fnormal
                        font.pixelSize: 13
                        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.6) : Qt.rgba(0, 0, 0, 0.87)
                    }
                }

                NewBadge {
                    LayoutMirroring.enabled: false
                    visible: row.index === 4
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                }

                Rectangle {
                    id: ink

                    anchors.fill: parent
                    color: Theme.text
                    opacity: 0
                    NumberAnimation on opacity {
                        id: splash
                        running: false
                        from: 0.12
                        to: 0
                        duration: 200
                    }
                }

                Pressable {
                    objectName: "sideMenuButton"
                    ringRadius: 6
                    Accessible.name: row.modelData.title
                    onActivated: {
                        splash.restart();
                        menu.navigation.selectMenuEntry(row.modelData.action);
                    }
                }
            }
        }

        Text {
            id: versionLine

            width: parent.width
            padding: 10
            text: "version : " + menu.app.version
            horizontalAlignment: Text.AlignHCenter
            LayoutMirroring.enabled: false
            font.pixelSize: 12
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.54) : Theme.lightSecondaryText
        }
    }
}

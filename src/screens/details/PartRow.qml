pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// One file of a film: download buttons for the video and its subtitle, the title, and at the
// start edge the play button with the seen mark under it.
Item {
    id: row

    required property int index
    required property string title
    required property bool hasFile
    required property bool hasSubtitle
    required property bool seen
    required property FilmDetailsController details
    property bool alwaysLight: false
    readonly property color surface: alwaysLight ? "white" : Theme.panel
    readonly property color textColor: alwaysLight ? "black" : Theme.text

    height: 62

    component DownloadButton: Rectangle {
        id: button

        property string label
        property string spokenName
        signal chosen

        Layout.preferredWidth: 52
        Layout.fillHeight: true
        radius: 10
        color: row.surface
        border.color: Theme.outlineColor

        Column {
            anchors.centerIn: parent

            FeatherIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                code: 0xE959
                size: 20
                color: row.textColor
            }
            Text {
                visible: button.label !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                text: button.label
                color: row.textColor
                font.family: Theme.fnormal
                font.pixelSize: 10
            }
        }
        Pressable {
            Accessible.name: button.spokenName
            onActivated: button.chosen()
        }
    }

    // First in the Tab chain as the row reads, and drawn over the row's edge.
    Column {
        z: 1
        anchors.left: parent.left
        anchors.top: parent.top
        spacing: 2

        RoundButton {
            objectName: "playPart"
            width: 34
            height: 34
            padding: 0
            onClicked: row.details.playLink(row.index)
            Accessible.name: "پخش " + row.title
            Accessible.onPressAction: clicked()
            contentItem: FeatherIcon {
                code: 0xE9BB
                size: 16
                color: "white"
            }
            background: Rectangle {
                radius: width / 2
                color: Theme.accentRed
                border.color: "white"
                border.width: 2
            }

            FocusRing {
                radius: width / 2
            }
        }
        FeatherIcon {
            objectName: "seenMark"
            visible: row.seen
            anchors.horizontalCenter: parent.horizontalCenter
            code: 0xE960
            size: 18
            color: Theme.accentRed

            ToolTipArea {
                text: "بازدید شده"
            }
        }
    }

    // Anchors name the left-to-right sides: the page mirrors them.
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 26
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 6

        DownloadButton {
            objectName: "videoDownload"
            visible: row.hasFile
            spokenName: "دانلود " + row.title
            onChosen: row.details.requestPartDownload(row.index, true)
        }
        DownloadButton {
            objectName: "subtitleDownload"
            visible: row.hasSubtitle
            label: "زیر نویس"
            spokenName: "دانلود زیرنویس " + row.title
            onChosen: row.details.requestPartDownload(row.index, false)
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 10
            color: row.surface
            border.color: Theme.outlineColor

            Text {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 16
                anchors.rightMargin: 10
                text: row.title
                elide: Text.ElideRight
                color: row.textColor
                font.family: Theme.fnormal
                font.pixelSize: 14
            }
        }
    }
}

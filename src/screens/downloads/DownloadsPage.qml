pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// Page 3 of the main window: every download with its progress, a help box on the gestures, or
// a picture when the list is empty.
Item {
    id: page

    required property DownloadsController downloads
    readonly property color textColor: Theme.text

    Item {
        visible: page.downloads.isEmpty
        width: parent.width
        height: parent.height * 0.8

        Column {
            anchors.centerIn: parent
            spacing: 12

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                fillMode: Image.PreserveAspectFit
                source: "qrc:/kinelo/img/empt-dl.png"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "لیست دانلود شما خالی میباشد"
                color: page.textColor
                font.family: Theme.fnormal
                font.pixelSize: 13
            }
        }
    }

    ColumnLayout {
        visible: !page.downloads.isEmpty
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: help.implicitHeight + 24
            radius: 12
            color: Theme.surface
            border.color: Qt.rgba(0.62, 0.62, 0.62, 0.5)

            Column {
                id: help

                anchors.fill: parent
                anchors.margins: 12
                spacing: 6

                Row {
                    spacing: 8

                    FeatherIcon {
                        code: 0xE97E
                        size: 20
                        color: page.textColor
                    }
                    BoldText {
                        text: "راهنما"
                        color: page.textColor
                        font.pixelSize: 15
                    }
                }
                Repeater {
                    model: ["برای ادامه دانلود کافیست دوبار روی هر آیتم کلیک کنید",
                        "برای لغو دانلود کافیست انگشتتان را روی هر آیتم چند ثانیه نگه دارید",
                        "برای حذف از لیست کافیست آیتم را به سمت چپ بکشید و روی آیکون سطل آشغال کلیک کنید"]

                    Text {
                        required property string modelData

                        width: help.width
                        text: modelData
                        wrapMode: Text.Wrap
                        color: page.textColor
                        font.family: Theme.fnormal
                        font.pixelSize: 12
                    }
                }
            }
        }

        KeyedList {
            id: list

            objectName: "downloadsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            model: page.downloads.entries
            delegate: DownloadEntry {
                width: list.width
                downloads: page.downloads
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kinelo

// Page 1 while a film file plays: the names and the way back, the video with the desktop
// controls and the subtitle line in the user's style, the subtitle and speed buttons, the
// report button, the synopsis.
Flickable {
    id: tv

    required property PlaybackController playback
    property string nameEn
    property string nameFa
    property string description
    // Where the page puts its player's picture, 400 high.
    readonly property alias videoSlot: videoSlot
    readonly property color green: "#81C784"
    readonly property color grey: "#E0E0E0"

    contentHeight: column.implicitHeight + 40
    clip: true

    // The report button: the page asks what is wrong with the file that plays.
    signal reportRequested()

    ColumnLayout {
        id: column

        x: 20
        y: 20
        width: tv.width - 40
        spacing: 16

        RowLayout {
            Layout.fillWidth: true

            Column {
                Layout.fillWidth: true
                // Aligned to the start (right) side: the page mirrors the alignment.
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: tv.nameEn
                    font.pixelSize: 15
                    font.bold: true
                    color: Theme.text
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: tv.nameFa
                    font.family: Theme.fnormal
                    font.pixelSize: 13
                    color: Theme.dark ? Qt.rgba(1, 1, 1, 0.7) : Theme.lightSecondaryText
                }
            }
            AppButton {
                objectName: "backToDetailsButton"
                text: "بازگشت به جزئیات فیلم"
                onClicked: tv.playback.backToDetails()
            }
        }

        Item {
            id: videoSlot

            Layout.fillWidth: true
            Layout.preferredHeight: 400
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                objectName: "subtitleToggle"
                Layout.preferredWidth: 120
                Layout.preferredHeight: 40
                radius: 10
                color: tv.playback.subtitlesVisible ? tv.green : tv.grey

                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    FeatherIcon {
                        code: tv.playback.subtitlesVisible ? 0xE92D : 0xE95F
                        size: 16
                        color: "black"
                    }
                    Text {
                        text: "نمایش زیر نویس"
                        font.family: Theme.fnormal
                        font.pixelSize: 12
                        color: "black"
                    }
                }
                Pressable {
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: "نمایش زیر نویس"
                    Accessible.checkable: true
                    Accessible.checked: tv.playback.subtitlesVisible
                    onActivated: tv.playback.toggleSubtitles()
                }
            }

            Repeater {
                model: [2, 3]

                Rectangle {
                    id: rateButton

                    required property int modelData

                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 10
                    color: tv.playback.playbackRate === modelData ? tv.green : tv.grey

                    Text {
                        anchors.centerIn: parent
                        text: rateButton.modelData + "X"
                        font.bold: true
                        color: "black"
                    }
                    Pressable {
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: "سرعت " + rateButton.modelData + " برابر"
                        Accessible.checkable: true
                        Accessible.checked: tv.playback.playbackRate === rateButton.modelData
                        onActivated: tv.playback.toggleRate(rateButton.modelData)
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            FeatherIcon {
                objectName: "reportButton"
                code: 0xE904
                size: 22
                color: Theme.accentRed
                ToolTipArea {
                    text: "گزارش خرابی لینک"
                }
                Pressable {
                    anchors.margins: -4
                    ringRadius: 8
                    Accessible.name: "گزارش خرابی لینک"
                    onActivated: tv.reportRequested()
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: synopsis.implicitHeight + 32
            radius: 10
            color: Theme.surface

            Column {
                id: synopsis

                x: 16
                y: 16
                width: parent.width - 32
                spacing: 6

                Text {
                    text: "خلاصه داستان"
                    font.family: Theme.fbold
                    font.bold: true
                    font.pixelSize: 14
                    color: Theme.accentRed
                }
                Text {
                    width: parent.width
                    text: tv.description
                    wrapMode: Text.Wrap
                    font.family: Theme.fnormal
                    font.pixelSize: 14
                    color: Theme.text
                }
            }
        }
    }
}

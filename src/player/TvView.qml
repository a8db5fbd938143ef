pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kinelo

// Page 1 while a film file plays: the names and the way back, the video with the desktop
// controls and the subtitle line in the user's style, the subtitle and speed buttons, the
// synopsis.
Flickable {
    id: tv

    required property FilmDetailsController details
    readonly property detailsFilm film: details.film
    // Read when the view is built: a changed style shows from the next film file on.
    readonly property var style: details.subtitleStyle()
    // Where the page puts its player's picture, 400 high.
    readonly property alias videoSlot: videoSlot
    readonly property color green: "#81C784"
    readonly property color grey: "#E0E0E0"

    contentHeight: column.implicitHeight + 40
    clip: true

    ReportDialog {
        id: reportDialog

        details: tv.details
    }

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
                    text: tv.film.nameEn
                    font.pixelSize: 15
                    font.bold: true
                    color: Theme.text
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: tv.film.nameFa
                    font.family: Theme.fnormal
                    font.pixelSize: 13
                    color: Theme.dark ? Qt.rgba(1, 1, 1, 0.7) : Theme.lightSecondaryText
                }
            }
            AppButton {
                objectName: "backToDetailsButton"
                text: "بازگشت به جزئیات فیلم"
                onClicked: tv.details.backToDetails()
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
                color: tv.details.subtitlesVisible ? tv.green : tv.grey

                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    FeatherIcon {
                        code: tv.details.subtitlesVisible ? 0xE92D : 0xE95F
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
                    Accessible.checked: tv.details.subtitlesVisible
                    onActivated: tv.details.toggleSubtitles()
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
                    color: tv.details.playbackRate === modelData ? tv.green : tv.grey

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
                        Accessible.checked: tv.details.playbackRate === rateButton.modelData
                        onActivated: tv.details.toggleRate(rateButton.modelData)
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
                    onActivated: reportDialog.open()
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
                    text: tv.film.description
                    wrapMode: Text.Wrap
                    font.family: Theme.fnormal
                    font.pixelSize: 14
                    color: Theme.text
                }
            }
        }
    }
}

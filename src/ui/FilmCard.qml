import QtQuick
import QtQuick.Layouts
import Kinelo

// One film as a row of the catalogue's lists: poster, names, description, facts and the IMDb
// badge. A tap opens the film (then "opened" fires, for a caller that must close itself); a long
// press plays the trailer in a preview dialog.
Item {
    id: card

    required property var film
    readonly property AppController app: App.controller("AppController")
    // The trailer preview while it shows.
    readonly property TrailerPreviewDialog previewDialog: preview.item
    signal opened(var film)

    implicitWidth: 600
    implicitHeight: 150 + 2 * 10 + 2 * 10

    Rectangle {
        id: frame

        anchors.fill: parent
        anchors.margins: 10
        radius: 10
        color: Theme.surface
        border.color: Theme.dark ? "#5A5A5A" : "#DDDDDD"

        RowLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 0

            Item {
                Layout.preferredWidth: (frame.width - 20) / 8
                Layout.preferredHeight: 150

                NetworkImageBox {
                    objectName: "cardPoster"
                    anchors.fill: parent
                    source: card.film.posterAddress ?? ""
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: "transparent"
                    border.color: Theme.dark ? Theme.accentRed : "black"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                spacing: 2

                BoldText {
                    Layout.fillWidth: true
                    text: card.film.name_en ?? ""
                    color: Theme.text
                    font.pixelSize: 15
                    maximumLineCount: 1
                }
                RowLayout {
                    spacing: 5

                    BoldText {
                        text: card.film.name_fa ?? ""
                        color: Theme.dark ? Theme.accentRed : "black"
                        font.pixelSize: 14
                        maximumLineCount: 1
                    }
                    Rectangle {
                        objectName: "seriesLabel"
                        visible: card.film.is_serial ?? false
                        implicitWidth: 40
                        implicitHeight: 20
                        radius: 6
                        color: Theme.accentRed

                        Text {
                            anchors.centerIn: parent
                            text: "سریال"
                            color: "white"
                            font.pixelSize: 11
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: card.film.description ?? ""
                    color: Theme.dark ? "white" : Qt.rgba(0, 0, 0, 0.54)
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Item { Layout.fillHeight: true; Layout.minimumHeight: 5 }
                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        objectName: "factLine"
                        text: card.app.factLine(card.film.record)
                        color: Theme.dark ? Theme.hintColor : "black"
                        font.pixelSize: 12
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: card.film.country_creator ?? ""
                        color: Theme.hintColor
                        font.pixelSize: 12
                    }
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: {
                card.app.openFilmCard(card.film.record);
                card.opened(card.film);
            }
            onPressAndHold: preview.active = true
        }
    }

    // Placed by x and y, which mirroring leaves alone: the badge sits at the card's left corner.
    Rectangle {
        objectName: "imdbBadge"
        x: 20
        y: 20
        width: 30
        height: 30
        radius: 10
        color: card.film.imdbBackground ?? "#E0E0E0"
        border.color: card.film.imdbForeground ?? "#9E9E9E"

        Text {
            anchors.centerIn: parent
            text: card.film.imdbRateText ?? ""
            color: parent.border.color
            font.pixelSize: 14
        }
    }

    Loader {
        id: preview

        active: false
        sourceComponent: TrailerPreviewDialog {
            film: card.film
            // The loader deletes the dialog, and with it the player, once this signal has returned.
            onClosed: preview.active = false
        }
        onLoaded: item.open()
    }
}

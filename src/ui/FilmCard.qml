import QtQuick
import QtQuick.Layouts
import Kinelo

// One film as a row of the catalogue's lists (a delegate of a FilmListModel): poster, names,
// description, facts and the IMDb badge. A tap fires "opened": the page that shows the card opens
// the film with its navigation (Navigation.openListedFilm) and closes itself if it must. A long
// press plays the trailer in a preview dialog.
Item {
    id: card

    required property int index
    required property string nameEn
    required property string nameFa
    required property string description
    required property string country
    required property bool isSerial
    required property string factLine
    required property string imdbRateText
    required property string imdbBackground
    required property string imdbForeground
    required property string posterAddress
    required property string trailerAddress
    required property string spokenName
    // The list the card's row belongs to.
    required property FilmListModel films
    // The trailer preview while it shows.
    readonly property TrailerPreviewDialog previewDialog: preview.item
    signal opened(FilmListModel films, int row)

    // Plays the trailer in the preview dialog.
    function showPreview() {
        preview.active = true;
    }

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
                    source: card.posterAddress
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
                    text: card.nameEn
                    color: Theme.text
                    font.pixelSize: 15
                    maximumLineCount: 1
                }
                RowLayout {
                    spacing: 5

                    BoldText {
                        text: card.nameFa
                        color: Theme.dark ? Theme.accentRed : "black"
                        font.pixelSize: 14
                        maximumLineCount: 1
                    }
                    Rectangle {
                        objectName: "seriesLabel"
                        visible: card.isSerial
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
                    text: card.description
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
                        text: card.factLine
                        color: Theme.dark ? Theme.hintColor : "black"
                        font.pixelSize: 12
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: card.country
                        color: Theme.hintColor
                        font.pixelSize: 12
                    }
                }
            }
        }

        Pressable {
            objectName: "filmCardButton"
            holdable: true
            Accessible.name: card.spokenName
            onActivated: card.opened(card.films, card.index)
            onHeld: card.showPreview()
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
        color: card.imdbBackground
        border.color: card.imdbForeground

        Text {
            anchors.centerIn: parent
            text: card.imdbRateText
            color: parent.border.color
            font.pixelSize: 14
        }
    }

    Loader {
        id: preview

        active: false
        sourceComponent: TrailerPreviewDialog {
            nameEn: card.nameEn
            trailerAddress: card.trailerAddress
            // The loader deletes the dialog, and with it the player, once this signal has returned.
            onClosed: preview.active = false
        }
        onLoaded: item.open()
    }
}

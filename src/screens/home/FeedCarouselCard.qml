import QtQuick
import QtQuick.Layouts
import Kinelo

// A film in a carousel of the home feed (a row of a FilmListModel): the poster above the names and
// the bookmark; a tap opens the film.
Item {
    id: card

    property var entry: ({})
    property bool current: false
    property real imageHeight: 300
    required property HomeFeedController feed

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: 20
        color: Theme.surface

        Pressable {
            objectName: "feedCardButton"
            activeFocusOnTab: card.current
            ringRadius: 22
            Accessible.name: card.entry?.spokenName ?? ""
            onActivated: card.feed.openFilm(card.entry.filmId)
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 6

            NetworkImageBox {
                objectName: "cardPoster"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(card.imageHeight, parent.height - 50)
                // A card whose row has gone is being taken down: it keeps its picture rather
                // than ask for the missing picture's.
                source: card.entry === null ? source : card.entry.posterAddress ?? ""
                radius: 14
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        text: card.entry?.nameEn ?? ""
                        color: Theme.hint
                        font.pixelSize: 14
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.entry?.nameFa ?? ""
                        color: Theme.accentRed
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                SavedButton {
                    inTabChain: card.current
                    saved: card.entry?.isSaved ?? false
                    filmName: card.entry?.nameFa ?? ""
                    tip: "ذخیره فیلم"
                    onToggled: card.feed.toggleSavedFilm(card.entry.filmId)
                }
            }
        }
    }
}

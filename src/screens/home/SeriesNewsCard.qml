import QtQuick
import QtQuick.Layouts
import Kinelo

// One series news item (a row of a SeriesNewsListModel): the film's picture, the title, the time,
// the call to watch and the bookmark. The card itself has no tap action.
Item {
    id: card

    property var entry: ({})
    property bool current: false
    required property HomeFeedController feed

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: Theme.surface
        border.color: Theme.dark ? "#555555" : "#DDDDDD"

        RowLayout {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 10

            NetworkImageBox {
                objectName: "cardPoster"
                Layout.preferredWidth: 70
                Layout.fillHeight: true
                // A card whose row has gone is being taken down: it keeps its picture rather
                // than ask for the missing picture's.
                source: card.entry === null ? source : card.entry.posterAddress ?? ""
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                BoldText {
                    Layout.fillWidth: true
                    text: card.entry?.title ?? ""
                    color: Theme.text
                    font.pixelSize: 14
                    maximumLineCount: 1
                }
                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        text: card.entry?.timeCreated ?? ""
                        color: Theme.hintColor
                        font.pixelSize: 12
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: "هم اکنون تماشا کنید"
                        color: Theme.accentRed
                        font.pixelSize: 12
                    }
                    SavedButton {
                        saved: card.entry?.isSaved ?? false
                        filmName: card.entry?.nameFa ?? ""
                        lightColor: "black"
                        onToggled: card.feed.toggleSavedNews(card.entry.filmId)
                    }
                }
            }
        }
    }
}

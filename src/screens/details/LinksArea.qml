pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The film's files: their titles for now (play and download buttons come with the downloads
// work).
Column {
    id: area

    required property FilmDetailsController details
    required property bool dark
    readonly property bool series: area.details.film.is_serial ?? false

    spacing: 8

    Repeater {
        model: area.series ? area.details.seasons : [{ season_title: "", parts: area.details.filmParts }]

        Column {
            id: season

            required property var modelData

            width: area.width
            spacing: 6

            BoldText {
                visible: season.modelData.season_title !== ""
                width: parent.width
                text: season.modelData.season_title
                color: area.dark ? "white" : "black"
                font.pixelSize: 15
            }
            Repeater {
                model: season.modelData.parts

                Rectangle {
                    id: partRow

                    required property var modelData

                    width: season.width
                    height: 42
                    radius: 10
                    color: area.dark && area.series ? Theme.darkBackground : "white"
                    border.color: Theme.outlineColor

                    // Anchors name the left-to-right sides: the page mirrors them.
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        text: partRow.modelData.title
                        font.family: Theme.fnormal
                        font.pixelSize: 14
                        color: area.dark && area.series ? "white" : "black"
                    }
                    FeatherIcon {
                        visible: partRow.modelData.seen
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        code: 0xE960
                        size: 16
                        color: Theme.accentRed
                    }
                }
            }
        }
    }
}

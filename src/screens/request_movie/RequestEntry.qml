import QtQuick
import QtQuick.Layouts
import Kinelo

// One film request: the film's name as sent, its review state in the state's colour, when it was
// sent, and the poster of the film the service linked to it, which opens that film; a grey box
// while there is none.
Rectangle {
    id: entry

    required property int index
    required property string movieName
    required property string statusLabel
    required property string statusColour
    required property string createdAt
    required property bool hasFilm
    required property string posterAddress
    required property RequestsController requests

    objectName: "requestEntry"
    implicitHeight: 120
    radius: 12
    color: Theme.surface
    border.color: Qt.rgba(0.62, 0.62, 0.62, 0.5)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 12

        Item {
            Layout.preferredWidth: 66
            Layout.preferredHeight: 100

            NetworkImageBox {
                objectName: "requestPoster"
                visible: entry.hasFilm
                anchors.fill: parent
                source: entry.posterAddress

                Pressable {
                    ringRadius: 12
                    Accessible.name: entry.movieName
                    onActivated: entry.requests.openFilmAt(entry.index)
                }
            }
            Rectangle {
                objectName: "requestPosterPlaceholder"
                visible: !entry.hasFilm
                anchors.fill: parent
                radius: 10
                color: "grey"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                BoldText {
                    text: "نام فیلم درخواستی :"
                    color: Theme.text
                    font.pixelSize: 14
                }
                Text {
                    objectName: "requestName"
                    Layout.fillWidth: true
                    text: entry.movieName
                    horizontalAlignment: Text.AlignLeft  // the start edge: mirrored with the page
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.text
                    font.family: Theme.fnormal
                    font.pixelSize: 14
                }
            }
            RowLayout {
                spacing: 4

                BoldText {
                    text: "وضعیت :"
                    color: Theme.text
                    font.pixelSize: 14
                }
                BoldText {
                    objectName: "requestStatus"
                    text: entry.statusLabel
                    color: entry.statusColour !== "" ? entry.statusColour : Theme.text
                    font.pixelSize: 14
                }
            }
            Text {
                objectName: "requestCreatedAt"
                text: entry.createdAt
                color: Theme.hintColor
                font.family: Theme.fnormal
                font.pixelSize: 10
            }
        }
    }
}

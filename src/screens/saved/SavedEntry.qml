import QtQuick
import QtQuick.Controls
import Kinelo

// One saved film: its film card, which slides to the left to uncover a red trash can a fifth of
// the entry wide. The uncovered action closes when the list moves or once it is pressed.
SwipeDelegate {
    id: entry

    required property int index
    required property var model
    required property FilmListModel films
    // The list the entry lies in: moving it closes the action.
    required property Flickable view
    signal opened(FilmListModel films, int row)
    signal removeRequested(int filmId)

    objectName: "savedEntry"
    padding: 0
    implicitHeight: card.implicitHeight
    background: null
    // The card takes no input of its own, so that a press on it can start a slide; the entry
    // forwards taps and long presses.
    onClicked: if (swipe.position === 0) opened(films, index)
    onPressAndHold: card.showPreview()

    Connections {
        target: entry.view
        function onMovementStarted() { entry.swipe.close(); }
    }

    // Sliding to the left uncovers the action at the right edge whatever the page's direction.
    swipe.right: Item {
        objectName: "removeSaved"
        LayoutMirroring.enabled: false
        width: entry.width / 5
        height: entry.height
        anchors.right: parent.right

        FeatherIcon {
            anchors.centerIn: parent
            code: 0xE9EF
            size: 30
            color: "red"
        }
        SwipeDelegate.onClicked: {
            entry.swipe.close();
            entry.removeRequested(entry.model.filmId);
        }
    }

    contentItem: FilmCard {
        id: card

        index: entry.index
        nameEn: entry.model.nameEn
        nameFa: entry.model.nameFa
        description: entry.model.description
        country: entry.model.country
        isSerial: entry.model.isSerial
        factLine: entry.model.factLine
        imdbRateText: entry.model.imdbRateText
        imdbBackground: entry.model.imdbBackground
        imdbForeground: entry.model.imdbForeground
        posterAddress: entry.model.posterAddress
        trailerAddress: entry.model.trailerAddress
        films: entry.films
        enabled: false
    }
}

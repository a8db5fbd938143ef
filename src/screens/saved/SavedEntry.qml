import QtQuick
import Kinelo

// One saved film: its film card, which slides to the left to uncover the delete action.
SlideToRemove {
    id: entry

    required property int index
    required property var model
    required property FilmListModel films
    signal opened(FilmListModel films, int row)

    objectName: "savedEntry"
    implicitHeight: card.implicitHeight
    // The card takes no input of its own, so that a press on it can start a slide; the entry
    // forwards taps and long presses.
    onClicked: if (swipe.position === 0) opened(films, index)
    onPressAndHold: card.showPreview()
    Keys.onReturnPressed: opened(films, index)
    Keys.onEnterPressed: opened(films, index)
    Accessible.name: model.spokenName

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
        spokenName: entry.model.spokenName
        films: entry.films
        enabled: false
    }

    FocusRing {
    }
}

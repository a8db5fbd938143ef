pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// Page 4 of the main window: the films the user saved, as film cards that slide to reveal a
// delete action, or a picture when there are none. The list comes back where it was left.
Item {
    id: page

    required property SavedFilmsController savedFilms
    required property Navigation navigation

    Item {
        objectName: "savedEmpty"
        visible: page.savedFilms.isEmpty
        width: parent.width
        height: parent.height * 0.8

        Column {
            anchors.centerIn: parent
            spacing: 12

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                fillMode: Image.PreserveAspectFit
                source: "qrc:/kinelo/img/save-bd.png"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "فیلمی تا کنون ذخیره نکرده اید"
                color: Theme.dark ? Qt.rgba(1, 1, 1, 0.54) : "grey"
                font.family: Theme.fnormal
                font.pixelSize: 13
            }
        }
    }

    KeyedList {
        id: list

        // Set while a new list of films rebuilds the rows, which moves the view by itself.
        property bool rebuilding: false

        objectName: "savedList"
        visible: !page.savedFilms.isEmpty
        anchors.fill: parent
        anchors.margins: 5
        clip: true
        model: page.savedFilms.saved
        delegate: SavedEntry {
            id: savedEntry

            width: list.width
            films: page.savedFilms.saved
            view: list
            onOpened: (films, row) => page.navigation.openListedFilm(films, row)
            onRemoveRequested: page.savedFilms.unsave(savedEntry.model.filmId)
        }

        function restoreScroll() {
            forceLayout();
            contentY = Math.min(page.savedFilms.scrollPosition, Math.max(0, contentHeight - height)) + originY;
        }
        Component.onCompleted: restoreScroll()
        onContentYChanged: if (!rebuilding) page.savedFilms.scrollPosition = contentY - originY
        Connections {
            target: page.savedFilms.saved
            function onModelAboutToBeReset() { list.rebuilding = true; }
            // The view goes back to its top once it lays the new rows out, after this signal.
            function onModelReset() {
                Qt.callLater(() => {
                    list.restoreScroll();
                    list.rebuilding = false;
                });
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kinelo

// One trailer of the explore feed (a delegate of its film list): the film's avatar and names,
// which open the film, the trailer, and the description with the bookmark. The trailer plays
// while at least 80 % of the entry is in view; the entry holds its player only while it is drawn
// and the feed is on show. The wheel over the video scrolls the feed: the volume moves with the
// wheel over its own control, and with Up and Down while the entry has the keyboard.
Item {
    id: entry

    required property int index
    required property string nameEn
    required property string nameFa
    required property string description
    required property bool isSaved
    required property string posterAddress
    required property string spokenName
    required property ExploreController explore
    required property Navigation navigation
    // The height of the window, of which the video takes 70 %.
    required property real windowHeight

    // The row whose player this entry holds.
    property int playerRow: -1
    property Player player: null
    readonly property ListView view: ListView.view
    // The feed is on show: hidden behind another page, no entry of it needs a player.
    readonly property bool feedShown: view !== null && view.visible
    readonly property real visibleFraction: {
        if (!feedShown || height <= 0)
            return 0;
        const top = Math.max(y, view.contentY);
        const bottom = Math.min(y + height, view.contentY + view.height);
        return Math.max(0, bottom - top) / height;
    }

    function acquirePlayer() {
        if (player || !feedShown)
            return;
        player = explore.playerFor(index);
        if (!player)
            return;
        playerRow = index;
        // The view places an entry after making it: how much of it shows is known only then.
        Qt.callLater(() => {
            if (entry.player)
                entry.explore.setVisibleFraction(entry.index, entry.visibleFraction);
        });
    }
    function stepVolume(event: KeyEvent, step: real) {
        event.accepted = player !== null;
        if (player)
            player.volume += step;
    }
    function releasePlayer() {
        if (playerRow < 0)
            return;
        player = null;
        explore.releasePlayer(playerRow);
        playerRow = -1;
    }

    objectName: "exploreEntry"
    implicitHeight: card.implicitHeight + 2 * 10
    onVisibleFractionChanged: if (player) explore.setVisibleFraction(index, visibleFraction)
    onFeedShownChanged: feedShown ? acquirePlayer() : releasePlayer()
    Component.onCompleted: acquirePlayer()
    Component.onDestruction: releasePlayer()
    Keys.onUpPressed: event => stepVolume(event, 5)
    Keys.onDownPressed: event => stepVolume(event, -5)

    ColumnLayout {
        id: card

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        // The avatar and the names, which open the film.
        Item {
            Layout.fillWidth: true
            Layout.margins: 5
            implicitHeight: heading.implicitHeight

            RowLayout {
                id: heading

                objectName: "exploreHeading"
                anchors.fill: parent
                spacing: 10

                NetworkImageBox {
                    Layout.preferredWidth: 46
                    Layout.preferredHeight: 46
                    radius: 23
                    source: entry.posterAddress
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    BoldText {
                        Layout.fillWidth: true
                        text: entry.nameEn
                        color: Theme.dark ? "white" : "black"
                        font.pixelSize: 15
                        maximumLineCount: 1
                    }
                    Text {
                        Layout.fillWidth: true
                        text: entry.nameFa
                        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.54) : "black"
                        font.pixelSize: 13
                        elide: Text.ElideRight
                    }
                }
            }

            Pressable {
                objectName: "exploreFilmButton"
                Accessible.name: entry.spokenName
                onActivated: entry.navigation.openListedFilm(entry.explore.items, entry.index)
            }
        }

        Rectangle {
            objectName: "exploreVideo"
            Layout.fillWidth: true
            Layout.preferredHeight: entry.explore.loading ? 200 : entry.windowHeight * 0.7
            color: entry.explore.loading ? (Theme.dark ? "#3F3F3F" : "#E0E0E0") : "black"

            PlayerView {
                anchors.fill: parent
                visible: entry.player !== null
                player: entry.player
                controlSet: PlayerView.NoControls
                wheelTurnsVolume: false
                subtitleVisible: false
            }

            Rectangle {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 8
                visible: entry.player !== null
                width: volume.implicitWidth + 20
                height: volume.implicitHeight + 8
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.55)

                VolumeControl {
                    id: volume

                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    anchors.topMargin: 4
                    anchors.bottomMargin: 4
                    activeFocusOnTab: true
                    player: entry.player
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: footer.implicitHeight + 2 * 5
            color: Theme.dark ? "#3F3F3F" : "white"

            RowLayout {
                id: footer

                anchors.fill: parent
                // Mirrored with the page: the padding sits at the right, before the text.
                anchors.leftMargin: 10
                anchors.topMargin: 5
                anchors.bottomMargin: 5
                spacing: 10

                Text {
                    Layout.fillWidth: true
                    text: entry.description
                    color: Theme.text
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                SavedButton {
                    saved: entry.isSaved
                    filmName: entry.nameFa
                    onToggled: entry.explore.toggleSaved(entry.index)
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The film's files: one row per part for a film, a tab per season for a series.
Column {
    id: area

    required property FilmDetailsController details
    readonly property bool series: area.details.film.series
    required property DownloadsController downloads

    spacing: 8

    Repeater {
        model: area.series ? null : area.details.parts

        PartRow {
            width: area.width
            alwaysLight: true  // the rows of a single film stay white in both modes
            details: area.details
        }
    }

    // The season tabs, first season at the start edge; they scroll sideways when they do not fit.
    // The arrows choose the season beside the focused one.
    KeyedList {
        id: seasonTabs

        objectName: "seasonTabs"
        visible: area.series
        width: area.width
        height: 40
        orientation: ListView.Horizontal
        clip: true
        spacing: 4
        boundsBehavior: Flickable.StopAtBounds
        model: area.series ? area.details.seasons : null
        currentIndex: area.details.selectedSeason
        onArrowedTo: index => area.details.selectSeason(index)
        Accessible.role: Accessible.PageTabList
        Accessible.name: "فصل ها"

        delegate: Item {
            id: tab

            required property string title
            required property int index
            readonly property bool selected: tab.index === area.details.selectedSeason

            width: label.implicitWidth + 28
            height: seasonTabs.height

            Text {
                id: label

                anchors.centerIn: parent
                text: tab.title
                color: Theme.text
                font.family: Theme.fnormal
                font.pixelSize: 14
                font.bold: tab.selected
            }
            Rectangle {
                visible: tab.selected
                anchors.bottom: parent.bottom
                width: parent.width
                height: 3
                radius: 1.5
                color: Theme.accentRed
            }
            Pressable {
                objectName: "seasonTabButton"
                ringRadius: 4
                Accessible.role: Accessible.PageTab
                Accessible.name: tab.title
                Accessible.selected: tab.selected
                onActivated: area.details.selectSeason(tab.index)
            }
        }
    }

    KeyedList {
        objectName: "seasonParts"
        visible: area.series
        width: area.width
        height: 400
        clip: true
        spacing: 8
        model: area.series ? area.details.parts : null
        delegate: PartRow {
            width: ListView.view.width
            details: area.details
        }
    }

    LinkOptionsSheet {
        downloads: area.downloads
    }
}

import QtQuick
import Kinelo

// The search field, the carousel of the hits with the loading cover while a hit's details come,
// and the saved links. New hits scroll into view.
Column {
    id: area

    required property DrovaneController drovane
    required property Flickable view

    function showHits() {
        if (!hitsBox.visible)
            return;
        // The columns up to the page place the hits at the next polish: now, so that they are
        // where they will be drawn.
        for (let item = area; item && item !== view.contentItem; item = item.parent) {
            if (item.forceLayout)
                item.forceLayout();
        }
        const top = hitsBox.mapToItem(view.contentItem, 0, 0).y - 20;
        view.contentY = Math.max(0, Math.min(view.contentHeight - view.height, top));
    }

    spacing: 16

    Connections {
        target: area.drovane.results

        function onModelReset() { Qt.callLater(area.showHits); }
    }

    AppTextField {
        objectName: "drovaneSearchField"
        width: parent.width
        placeholderText: "نام فیلم  ...."
        iconCode: 0xE9CC
        iconName: "جستجو"
        busy: area.drovane.searching
        onAccepted: area.drovane.search(text)
        onIconAction: area.drovane.search(text)
    }

    Item {
        id: hitsBox

        visible: hits.entryCount > 0
        width: parent.width
        height: 400

        Carousel {
            id: hits

            objectName: "drovaneHits"
            anchors.fill: parent
            entries: area.drovane.results
            itemWidth: Math.min(500, width * 0.8)
            card: DrovaneHitCard {
                drovane: area.drovane
            }
        }

        Rectangle {
            objectName: "drovaneDetailsLoading"
            anchors.fill: parent
            visible: area.drovane.loadingDetails
            radius: 10
            color: Qt.rgba(0, 0, 0, 0.4)

            RingBusyIndicator {
                anchors.centerIn: parent
                size: 60
                running: parent.visible
            }
            // Holds every press while the details come.
            MouseArea {
                anchors.fill: parent
                Accessible.role: Accessible.StaticText
                Accessible.name: "در حال بارگذاری"
            }
        }
    }

    DrovaneSavedLinks {
        width: parent.width
        drovane: area.drovane
        view: area.view
    }
}

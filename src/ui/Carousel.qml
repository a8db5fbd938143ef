pragma ComponentBehavior: Bound
import QtQuick

// The one carousel of the home feed. Each strip sets what it varies: the height, the part of the
// width one card takes (or its width), how small the cards beside the centred one are, looping,
// autoplay, the transition time, and how far cards lie over each other.
//
// The view's model is a number of slots, not the list itself: a list that changes without changing
// its length (a film saved) re-renders its cards in place and the strip keeps its position.
// Looping repeats the slots so that the strip can be moved on in both directions.
ListView {
    id: carousel

    // The entries; the card of slot i shows values[i % values.length].
    property var values: []
    // Made for each slot with the properties "entry" and "current".
    property Component card
    property real viewportFraction: 1
    property real itemWidth: width * viewportFraction
    property real sideScale: 1
    property bool loop: false
    // Milliseconds between automatic moves; 0 for none. Stops for good once the user touches it.
    property int autoplayInterval: 0
    property int transitionDuration: 300
    property real overlap: 0
    property bool touched: false

    readonly property int entryCount: values.length
    readonly property int loopRepeats: 100
    // No slots before the strip has a width: cards of no width would all be made at once.
    readonly property int slotCount: itemWidth > 0 ? (loop ? entryCount * loopRepeats : entryCount) : 0

    function moveToStart() {
        currentIndex = loop ? entryCount * loopRepeats / 2 : 0;
        positionViewAtIndex(currentIndex, ListView.Center);
    }

    orientation: ListView.Horizontal
    model: slotCount
    spacing: -overlap
    clip: true
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: (width - itemWidth) / 2
    preferredHighlightEnd: (width + itemWidth) / 2
    highlightMoveDuration: transitionDuration
    highlightMoveVelocity: -1
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: Math.max(0, itemWidth)
    // After the view has taken the new model (which puts it back at slot 0).
    onCountChanged: moveToStart()
    onDraggingChanged: if (dragging) touched = true

    Timer {
        interval: Math.max(1, carousel.autoplayInterval)
        repeat: true
        running: carousel.autoplayInterval > 0 && !carousel.touched && carousel.count > 1 && carousel.visible
        onTriggered: carousel.currentIndex = (carousel.currentIndex + 1) % carousel.count
    }

    delegate: Item {
        id: slot

        required property int index
        readonly property bool current: ListView.isCurrentItem

        width: carousel.itemWidth
        height: carousel.height
        z: -Math.abs(index - carousel.currentIndex)
        scale: current ? 1 : carousel.sideScale

        Behavior on scale {
            NumberAnimation { duration: carousel.transitionDuration; easing.type: Easing.InOutQuad }
        }

        Loader {
            anchors.fill: parent
            sourceComponent: carousel.card
            onLoaded: {
                item.entry = Qt.binding(() => carousel.values[slot.index % carousel.entryCount]);
                item.current = Qt.binding(() => slot.current);
            }
        }
    }
}

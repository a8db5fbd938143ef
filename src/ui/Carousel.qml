pragma ComponentBehavior: Bound
import QtQuick
import Kinelo
import "items.js" as Items

// The one carousel of the home feed. Each strip sets what it varies: the height, the part of the
// width one card takes (or its width), how small the cards beside the centred one are, looping,
// autoplay, the transition time, and how far cards lie over each other.
//
// The view's model is the slots of the entries, not the list itself: a list that changes without
// changing its length (a film saved) re-renders its cards in place and the strip keeps its
// position. Looping repeats the slots so that the strip can be moved on in both directions.
//
// From the keyboard the strip is one stop of the Tab chain, its centred card (a card makes only
// its current self focusable); the arrows move the strip, and the focus goes along.
ListView {
    id: carousel

    // The list model of the entries; the card of slot i shows row i % entryCount.
    property var entries: null
    // Made for each slot with the properties "entry" (the row's roles, as entry.<role>; null
    // once the row is gone, while the card is taken down) and "current".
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

    readonly property int entryCount: slots.entryCount
    readonly property int loopRepeats: 100
    // The card shown when the width last changed, until the strip is laid out at the new one.
    property int cardAtResize: -1

    function focusCurrentCard() {
        const button = currentItem ? currentItem.nextItemInFocusChain(true) : null;
        if (Items.within(button, currentItem))
            button.forceActiveFocus(Qt.TabFocusReason);
    }

    // The middle of the looping slots, from where the strip can move both ways.
    function moveToStart() {
        currentIndex = loop ? count / 2 : 0;
        positionViewAtIndex(currentIndex, ListView.Center);
    }

    // The cards lie anew at a new width while the view's position stays, which would centre
    // another card: the one shown is centred again.
    function keepCardAtResize() {
        if (cardAtResize < 0)
            return;
        forceLayout();
        currentIndex = cardAtResize;
        positionViewAtIndex(cardAtResize, ListView.Center);
        cardAtResize = -1;
    }

    orientation: ListView.Horizontal
    model: CarouselSlotModel {
        id: slots

        entries: carousel.entries
        // No slots before the strip has a width: cards of no width would all be made at once.
        repeats: carousel.itemWidth > 0 ? (carousel.loop ? carousel.loopRepeats : 1) : 0
    }
    spacing: -overlap
    clip: true
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: (width - itemWidth) / 2
    preferredHighlightEnd: (width + itemWidth) / 2
    highlightMoveDuration: transitionDuration
    highlightMoveVelocity: -1
    boundsBehavior: Flickable.StopAtBounds
    // A strip that moves by itself keeps every card: a card that comes round again is not built
    // anew, and its picture does not fade in again while the window is otherwise at rest.
    cacheBuffer: Math.max(0, itemWidth) * (autoplayInterval > 0 ? Math.max(1, entryCount) : 1)
    // After the view has taken the new model (which puts it back at slot 0).
    onCountChanged: moveToStart()
    onWidthChanged: {
        if (count === 0)
            return;
        if (cardAtResize < 0)
            cardAtResize = currentIndex;
        Qt.callLater(keepCardAtResize);
    }
    onDraggingChanged: if (dragging) touched = true
    onCurrentIndexChanged: if (Items.within(Window.activeFocusItem, carousel)) Qt.callLater(focusCurrentCard)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right)
            touched = true;
        event.accepted = false;
    }

    Timer {
        interval: Math.max(1, carousel.autoplayInterval)
        repeat: true
        running: carousel.autoplayInterval > 0 && !carousel.touched && carousel.count > 1 && carousel.visible
                 && App.windowShown
        onTriggered: carousel.currentIndex = (carousel.currentIndex + 1) % carousel.count
    }

    delegate: Item {
        id: slot

        required property int index
        required property var model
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
                item.entry = slot.model;
                item.current = Qt.binding(() => slot.current);
            }
        }
    }
}

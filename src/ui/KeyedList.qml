import QtQuick
import "items.js" as Items

// A list the keyboard walks: the entry holding the keyboard is scrolled into sight, and from a
// control of one entry the arrow along the list puts the keyboard on the first control of the
// entry beside it. Up and Down walk a list that runs down; Left and Right walk one that runs
// across, as it reads (right to left in a mirrored layout). An arrow onto an entry without a
// control leaves the keyboard where it is.
ListView {
    id: list

    // An arrow moves the keyboard onto entry index: a strip of tabs chooses that tab.
    signal arrowedTo(int index)

    // The step the Right arrow takes along the entries.
    readonly property int rightwardStep: effectiveLayoutDirection === Qt.RightToLeft ? -1 : 1
    // The row of the entry holding the keyboard, followed as the focus moves.
    readonly property int focusedEntry: focusedIndex()

    // The row of the entry holding the keyboard; -1 when the keyboard is elsewhere.
    function focusedIndex() {
        for (let inner = Window.activeFocusItem; inner; inner = inner.parent) {
            if (inner.parent === contentItem)
                return indexAt(inner.x + inner.width / 2, inner.y + inner.height / 2);
        }
        return -1;
    }

    // The entry's first control: the entry itself when it takes the keyboard.
    function firstControlOf(entry) {
        if (!entry || entry.activeFocusOnTab)
            return entry;
        const control = entry.nextItemInFocusChain(true);
        return Items.within(control, entry) ? control : null;
    }

    // Moves the keyboard step entries along; false when the keyboard is not in the list.
    function stepFocus(step) {
        const from = focusedIndex();
        if (from < 0)
            return false;
        const to = from + step;
        if (to < 0 || to >= count)
            return true;
        arrowedTo(to);
        // Choosing may have built the entries anew.
        forceLayout();
        positionViewAtIndex(to, ListView.Contain);
        const control = firstControlOf(itemAtIndex(to));
        if (control)
            control.forceActiveFocus(Qt.TabFocusReason);
        return true;
    }

    // Tab also walks into entries out of sight, kept ready above and below the view.
    onFocusedEntryChanged: if (focusedEntry >= 0) positionViewAtIndex(focusedEntry, ListView.Contain)
    Keys.onUpPressed: event => event.accepted = orientation === ListView.Vertical && stepFocus(-1)
    Keys.onDownPressed: event => event.accepted = orientation === ListView.Vertical && stepFocus(1)
    Keys.onLeftPressed: event => event.accepted = orientation === ListView.Horizontal && stepFocus(-rightwardStep)
    Keys.onRightPressed: event => event.accepted = orientation === ListView.Horizontal && stepFocus(rightwardStep)
}

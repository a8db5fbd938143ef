import QtQuick
import "items.js" as Items

// A list the keyboard walks: the entry holding the keyboard is scrolled into sight, and from a
// control of one entry the arrow along the list puts the keyboard on the first control of the
// entry beside it. Up and Down walk a list that runs down; Left and Right walk one that runs
// across, as it reads (right to left in a mirrored layout). An arrow onto an entry without a
// control leaves the keyboard where it is.
//
// The keyboard belongs to the row, not to the entry showing it: the view takes entries away from
// rows scrolled out of reach, and makes them again or reuses them for other rows. An entry reused
// for another row (or destroyed) leaves the keyboard with the list; the row's entry takes it back
// once the row is drawn again, without moving the view.
ListView {
    id: list

    // An arrow moves the keyboard onto entry index: a strip of tabs chooses that tab.
    signal arrowedTo(int index)

    // The step the Right arrow takes along the entries.
    readonly property int rightwardStep: effectiveLayoutDirection === Qt.RightToLeft ? -1 : 1
    // The row of the entry holding the keyboard, followed as the focus moves.
    readonly property int focusedEntry: focusedIndex()
    // The row whose entry last held the keyboard, and that entry.
    property int keyboardRow: -1
    property Item keyboardEntry: null
    property bool keyboardComingBack: false

    // The entry holding the keyboard, or null.
    function entryWithKeyboard() {
        for (let inner = Window.activeFocusItem; inner; inner = inner.parent) {
            if (inner.parent === contentItem)
                return inner;
        }
        return null;
    }

    // The row of the entry holding the keyboard: its index, for an entry that has one; -1 when
    // the keyboard is elsewhere.
    function focusedIndex() {
        const entry = entryWithKeyboard();
        if (!entry)
            return -1;
        return entry.index ?? indexAt(entry.x + entry.width / 2, entry.y + entry.height / 2);
    }

    // The entry's first control: the entry itself when it takes the keyboard.
    function firstControlOf(entry) {
        if (!entry || entry.activeFocusOnTab)
            return entry;
        const control = entry.nextItemInFocusChain(true);
        return Items.within(control, entry) ? control : null;
    }

    // When the entry holding the keyboard has been reused for another row (which only an entry
    // with an index of its own tells), the list holds the keyboard for the row instead; true then.
    function keepKeyboardForRow() {
        const holder = Window.activeFocusItem;
        if (!keyboardEntry || keyboardEntry.index === undefined || keyboardEntry.index === keyboardRow
                || !Items.within(holder, keyboardEntry))
            return false;
        // The list is a focus scope: the entry must give up its focus in it, or the list would
        // hand the keyboard straight back.
        holder.focus = false;
        list.forceActiveFocus(Qt.OtherFocusReason);
        return true;
    }

    // The entry of keyboardRow takes back the keyboard that the list holds for it.
    function giveBackKeyboard() {
        if (keyboardRow < 0 || Window.activeFocusItem !== list)
            return;
        const control = firstControlOf(itemAtIndex(keyboardRow));
        if (!control || !control.visible)
            return;
        keyboardComingBack = true;
        control.forceActiveFocus(Qt.OtherFocusReason);
        keyboardComingBack = false;
    }

    // Moves the keyboard step entries along; false when the keyboard is not in the list.
    function stepFocus(step) {
        const from = Window.activeFocusItem === list ? keyboardRow : focusedIndex();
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
    onFocusedEntryChanged: {
        if (focusedEntry < 0 || keepKeyboardForRow())
            return;
        keyboardRow = focusedEntry;
        keyboardEntry = entryWithKeyboard();
        if (!keyboardComingBack)
            positionViewAtIndex(focusedEntry, ListView.Contain);
    }
    onContentYChanged: if (keyboardRow >= 0) Qt.callLater(giveBackKeyboard)
    onContentXChanged: if (keyboardRow >= 0) Qt.callLater(giveBackKeyboard)
    Keys.onUpPressed: event => event.accepted = orientation === ListView.Vertical && stepFocus(-1)
    Keys.onDownPressed: event => event.accepted = orientation === ListView.Vertical && stepFocus(1)
    Keys.onLeftPressed: event => event.accepted = orientation === ListView.Horizontal && stepFocus(-rightwardStep)
    Keys.onRightPressed: event => event.accepted = orientation === ListView.Horizontal && stepFocus(rightwardStep)
}

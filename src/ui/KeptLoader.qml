import QtQuick

// Makes its item the first time it is wanted, and keeps it from then on: what the first frame
// does not show is not made for it, and what was made keeps its state.
Loader {
    property bool wanted: false

    active: false
    onWantedChanged: if (wanted) active = true
    Component.onCompleted: if (wanted) active = true
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// One dropdown of the filter bar. The closed field shows what is chosen, or the hint; its list
// offers the values, ticked when several may be chosen, under a search field when it has one.
// Enter or Space opens it; the arrow keys walk its values, Enter or Space takes one, Escape
// closes it.
FocusScope {
    id: dropdown

    required property string hint
    required property var options
    required property var chosen
    property bool several: false
    property string searchHint: ""
    property int iconCode: 0
    readonly property bool open: popup.opened
    // A value chosen, or ticked or unticked when several may be chosen.
    signal picked(string value)
    signal listClosed

    implicitHeight: 40
    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: chosen.length ? hint + ": " + chosen.join("، ") : hint
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            popup.open();
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "white"
        border.width: dropdown.open || dropdown.activeFocus ? 2 : 1
        border.color: dropdown.open || dropdown.activeFocus ? Theme.accentRed : "#9E9E9E"

        RowLayout {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 6

            FeatherIcon {
                visible: dropdown.iconCode !== 0
                code: dropdown.iconCode
                size: 20
                color: "#757575"
            }
            Text {
                objectName: "dropdownText"
                Layout.fillWidth: true
                text: dropdown.chosen.length ? dropdown.chosen.join("، ") : dropdown.hint
                color: dropdown.chosen.length ? "black" : "#9E9E9E"
                font.pixelSize: 13
                elide: Text.ElideLeft
            }
            Text {
                text: "▾"
                color: "#757575"
                font.pixelSize: 14
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: popup.open()
        }
    }

    // Back (Escape) closes the list before it does anything else.
    AppPopup {
        id: popup

        objectName: "dropdownList"
        title: dropdown.hint
        parent: dropdown
        modal: false
        x: dropdown.width - width
        y: dropdown.height + 2
        width: Math.max(dropdown.width, 180)
        padding: 4
        focus: true
        background: Rectangle {
            color: "white"
            radius: 4
            border.color: "#DDDDDD"
        }
        onOpened: {
            values.currentIndex = Math.max(0, values.shown.indexOf(dropdown.chosen[0] ?? ""));
            if (search.visible)
                search.forceActiveFocus();
            else
                values.forceActiveFocus();
        }
        onAboutToHide: {
            dropdown.forceActiveFocus();
            dropdown.listClosed();
        }
        onClosed: search.text = ""

        contentItem: ColumnLayout {
            spacing: 4
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            AppTextField {
                id: search

                objectName: "dropdownSearch"
                visible: dropdown.searchHint !== ""
                Layout.fillWidth: true
                implicitHeight: 36
                font.pixelSize: 12
                placeholderText: dropdown.searchHint
                Keys.onDownPressed: values.forceActiveFocus()
                onAccepted: values.takeCurrent()
            }

            ListView {
                id: values

                readonly property var shown: dropdown.options.filter(value => value.includes(search.text.trim()))

                function takeCurrent() {
                    if (currentIndex < 0 || currentIndex >= shown.length)
                        return;
                    dropdown.picked(shown[currentIndex]);
                    if (!dropdown.several)
                        popup.close();
                }

                objectName: "dropdownValues"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 300)
                clip: true
                model: shown
                keyNavigationEnabled: true
                highlightMoveDuration: 0
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        takeCurrent();
                        event.accepted = true;
                    }
                }

                delegate: Rectangle {
                    id: entry

                    required property string modelData
                    required property int index
                    readonly property bool ticked: dropdown.chosen.includes(modelData)

                    width: ListView.view.width
                    height: 34
                    Accessible.role: dropdown.several ? Accessible.CheckBox : Accessible.ListItem
                    Accessible.name: modelData
                    Accessible.checkable: dropdown.several
                    Accessible.checked: ticked
                    color: entry.ListView.isCurrentItem && values.activeFocus ? "#EEEEEE"
                                                                               : (hover.hovered ? "#F5F5F5" : "white")

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 8

                        Rectangle {
                            visible: dropdown.several
                            implicitWidth: 16
                            implicitHeight: 16
                            radius: 2
                            color: entry.ticked ? Theme.accentRed : "white"
                            border.color: entry.ticked ? Theme.accentRed : "#757575"

                            Text {
                                anchors.centerIn: parent
                                visible: entry.ticked
                                text: "✓"
                                color: "white"
                                font.pixelSize: 12
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: entry.modelData
                            color: Qt.rgba(0, 0, 0, 0.54)
                            font.pixelSize: 12
                            font.bold: !dropdown.several && entry.ticked
                        }
                    }

                    HoverHandler {
                        id: hover
                    }
                    TapHandler {
                        onTapped: {
                            values.currentIndex = entry.index;
                            values.takeCurrent();
                        }
                    }
                }
            }
        }
    }
}

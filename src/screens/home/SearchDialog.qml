pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kinelo

// The search over the home screen, which shows blurred behind it: the search running, then the
// films found or a panel pointing to the outside film search. It shows while the search
// controller says so; closing it in any way tells the controller.
AppPopup {
    id: dialog

    required property SearchController search
    required property Navigation navigation
    // What shows blurred behind the dialog.
    required property Item backdropSource

    objectName: "searchDialog"
    title: "جستجو"
    anchors.centerIn: parent
    padding: 0
    background: null
    // Shown at once, and whole even when it opens again before its fade-out has ended.
    enter: Transition {
        PropertyAction { property: "opacity"; value: 1 }
    }
    onAboutToHide: search.closeSearchDialog()
    Component.onCompleted: if (search.dialogOpen) open()

    Connections {
        target: dialog.search

        function onDialogOpenChanged() {
            if (dialog.search.dialogOpen)
                dialog.open();
            else
                dialog.close();
        }
    }

    // Shown at once, without the entrance fade, but it fades out with the dialog.
    Overlay.modal: Item {
        Behavior on opacity {
            enabled: targetValue === 0
            NumberAnimation { duration: 300 }
        }
        Connections {
            target: dialog

            function onAboutToShow() { snapshot.scheduleUpdate(); }
        }
        // Taken as the dialog opens: the screen behind is not redrawn while it shows.
        ShaderEffectSource {
            id: snapshot

            anchors.fill: parent
            sourceItem: dialog.backdropSource
            live: false
            visible: false
        }
        StaticBlur {
            anchors.fill: parent
            source: snapshot
            horizontalDeviation: 10
            verticalDeviation: 10
        }
        // The dimming of every dialog, under which the white busy state reads in both themes.
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.54)
        }
    }

    contentItem: Item {
        implicitWidth: 700 + 10 + 40
        implicitHeight: 400
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Column {
            objectName: "searchBusy"
            visible: dialog.search.searching
            anchors.centerIn: parent
            spacing: 10

            RingBusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 60
            }
            Text {
                id: waitingText

                anchors.horizontalCenter: parent.horizontalCenter
                height: 20
                text: " ... در حال جست و جو"
                color: "white"
                font.pixelSize: 14
                opacity: 0

                // A two-second cycle, fully shown from its middle to 80 % of it, then a second off.
                SequentialAnimation on opacity {
                    running: waitingText.visible && App.windowShown
                    loops: Animation.Infinite

                    NumberAnimation { from: 0; to: 1; duration: 1000 }
                    PauseAnimation { duration: 600 }
                    NumberAnimation { to: 0; duration: 400 }
                    PauseAnimation { duration: 1000 }
                }
            }
        }

        RowLayout {
            visible: !dialog.search.searching
            anchors.fill: parent
            spacing: 10

            RoundButton {
                objectName: "searchClose"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 40
                implicitHeight: 40
                padding: 0
                background: Rectangle {
                    radius: 20
                    color: Theme.dark ? "#151515" : "white"
                }
                contentItem: FeatherIcon {
                    code: 0xEA12
                    size: 20
                    color: Theme.dark ? "white" : "black"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: dialog.close()
                Accessible.name: "بستن جستجو"
                Accessible.onPressAction: clicked()

                FocusRing {
                    radius: 23
                }
            }

            Rectangle {
                Layout.preferredWidth: 700
                Layout.preferredHeight: 400
                radius: 10
                color: Theme.dark ? "#151515" : "white"

                KeyedList {
                    objectName: "searchResults"
                    visible: dialog.search.showsResults
                    anchors.fill: parent
                    anchors.margins: 10
                    clip: true
                    model: dialog.search.results
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: FilmCard {
                        width: ListView.view.width
                        films: dialog.search.results
                        onOpened: (list, row) => {
                            dialog.navigation.openListedFilm(list, row);
                            dialog.close();
                        }
                    }
                }

                ColumnLayout {
                    objectName: "searchNoResult"
                    visible: !dialog.search.showsResults
                    anchors.fill: parent
                    anchors.margins: 10 + 25
                    spacing: 0

                    Item { Layout.fillHeight: true }
                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 140
                        Layout.preferredHeight: 140 * sourceSize.height / Math.max(1, sourceSize.width)
                        source: "qrc:/kinelo/img/req-movie-bg.png"
                        fillMode: Image.PreserveAspectFit
                    }
                    Text {
                        Layout.topMargin: 10
                        Layout.alignment: Qt.AlignHCenter
                        text: "متاسفانه فیلم مورد نظر یافت نشد"
                        color: Theme.text
                        font.pixelSize: 15
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "شما میتوانید در دروانه نیز فیلم خود را جست و جو کنید . دروانه دارک وب فیلم و سریال میباشد که شمارا شگفت زده خواهد کرد."
                        color: Theme.text
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                    WideButton {
                        objectName: "goToDrovane"
                        Layout.topMargin: 10
                        Layout.fillWidth: true
                        text: "برو به دروانه"
                        // The dialog floats over every route: it goes before the outside search
                        // opens above the home screen.
                        onClicked: {
                            dialog.close();
                            dialog.navigation.selectMenuEntry(Navigation.Drovane);
                        }
                    }
                    Item { Layout.fillHeight: true }
                }
            }
        }
    }
}

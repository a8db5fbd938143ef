import QtQuick
import QtQuick.Controls
import Kinelo

// The details of a hit in a white sheet from the bottom, 70 % of the window high: the picture,
// the title and the description, then the links in expandable sections (one for a film, one per
// season for a series).
AppPopup {
    id: sheet

    required property DrovaneController drovane
    readonly property DrovaneDetailsModel details: drovane.details

    objectName: "drovaneDetailsSheet"
    title: sheet.details.title
    width: parent ? parent.width : 0
    height: parent ? parent.height * 0.7 : 0
    y: parent ? parent.height - height : 0
    padding: 0
    background: Rectangle {
        radius: 20
        color: "white"
    }
    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent.height; to: sheet.parent.height - sheet.height; duration: 250; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
    }
    onAboutToHide: drovane.closeDetails()

    Connections {
        target: sheet.drovane

        function onDetailsOpenChanged() {
            if (sheet.drovane.detailsOpen) {
                links.expanded = ({});
                links.positionViewAtBeginning();
                sheet.open();
            } else {
                sheet.close();
            }
        }
    }

    // Right to left, written out: the window's overlay does not mirror its popups.
    contentItem: KeyedList {
        id: links

        // The sections shown open, by their index as text.
        property var expanded: ({})

        function toggle(section: string) {
            const next = Object.assign({}, expanded);
            next[section] = !next[section];
            expanded = next;
        }

        objectName: "drovaneLinks"
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: sheet.details
        header: Column {
            width: links.width
            topPadding: 16
            bottomPadding: 8
            spacing: 10

            NetworkImageBox {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120
                height: 180
                source: sheet.details.thumbnail
            }
            BoldText {
                objectName: "detailsTitle"
                width: parent.width - 32
                anchors.horizontalCenter: parent.horizontalCenter
                text: sheet.details.title
            }
            Text {
                objectName: "detailsDescription"
                width: parent.width - 32
                anchors.horizontalCenter: parent.horizontalCenter
                text: sheet.details.description
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                color: "#424242"
                font.family: Theme.fnormal
                font.pixelSize: 14
                lineHeight: 1.3
            }
        }
        section.property: "section"
        section.delegate: Rectangle {
            id: heading

            required property string section
            readonly property bool open: links.expanded[section] === true

            objectName: "linkSection"
            width: links.width
            height: 48
            color: "white"

            BoldText {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.details.sectionTitles[Number(heading.section)] ?? ""
                font.pixelSize: 16
            }
            FeatherIcon {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                code: heading.open ? 0xE931 : 0xE92E
                color: "black"
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "#EEEEEE"
            }
            Pressable {
                ringRadius: 0
                Accessible.name: sheet.details.sectionTitles[Number(heading.section)] ?? ""
                onActivated: links.toggle(heading.section)
            }
        }
        delegate: DrovaneLinkRow {
            id: linkRow

            required property string section

            width: links.width
            drovane: sheet.drovane
            visible: links.expanded[section] === true
            height: visible ? implicitHeight : 0
        }
    }
}

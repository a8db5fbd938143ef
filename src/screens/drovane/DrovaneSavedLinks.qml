pragma ComponentBehavior: Bound
import QtQuick
import Kinelo

// The links the user saved: a heading with its help, then one white card per link with download
// and play; a card slides to the left to uncover its delete action.
Column {
    id: links

    required property DrovaneController drovane
    required property Flickable view

    visible: savedCards.count > 0
    spacing: 8

    // At the right edge, the start of a right-to-left page.
    Row {
        x: parent.width - width
        spacing: 6

        FeatherIcon {
            anchors.verticalCenter: parent.verticalCenter
            code: 0xE924
            size: 20
            color: Theme.text
        }
        BoldText {
            anchors.verticalCenter: parent.verticalCenter
            text: "ذخیره شده ها"
            color: Theme.text
            font.pixelSize: 16
        }
        HelpButton {
            objectName: "savedLinksHelp"
            anchors.verticalCenter: parent.verticalCenter
            text: "برای حذف ذخیره شده ها کافیست آیتم را به سمت چپ درگ کنید"
        }
    }

    Repeater {
        id: savedCards

        model: links.drovane.saved
        delegate: SlideToRemove {
            id: entry

            required property int index
            required property string label
            required property string link

            objectName: "savedLink"
            width: links.width
            implicitHeight: 56
            view: links.view
            onRemoveRequested: links.drovane.deleteSaved(index)

            // Laid out as written: the label at the right, the icons at the left.
            contentItem: Rectangle {
                radius: 10
                color: "white"
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true

                Text {
                    anchors.right: parent.right
                    anchors.left: actions.right
                    anchors.margins: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.label
                    color: "black"
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignRight
                    font.family: Theme.fnormal
                    font.pixelSize: 14
                }
                Row {
                    id: actions

                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter

                    LinkActionButton {
                        objectName: "savedLinkDownload"
                        code: 0xE959
                        spokenName: "دانلود"
                        onActivated: links.drovane.openLink(entry.link)
                    }
                    LinkActionButton {
                        objectName: "savedLinkPlay"
                        code: 0xE9BB
                        spokenName: "پخش"
                        onActivated: links.drovane.playDrovaneLink(entry.link)
                    }
                }
            }
        }
    }
}

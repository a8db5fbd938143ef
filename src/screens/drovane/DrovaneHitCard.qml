import QtQuick
import Kinelo

// A hit of the outside index in the carousel: its picture, the score badge at the top corner and
// the title on a black strip at the bottom. A tap opens its details.
Item {
    id: card

    required property DrovaneController drovane
    // The row's roles; null once the row is gone, while the card is taken down.
    property var entry: ({})
    property bool current: false

    objectName: "drovaneHit"
    // The badge at the top right, where a right-to-left card starts.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    NetworkImageBox {
        id: picture

        anchors.fill: parent
        anchors.margins: 6
        source: card.entry === null ? source : card.entry.thumbnail ?? ""
    }

    Rectangle {
        objectName: "scoreBadge"
        anchors.top: picture.top
        anchors.right: picture.right
        anchors.margins: 10
        width: 30
        height: 30
        radius: 8
        color: card.entry?.scoreBackground ?? "transparent"
        border.color: card.entry?.scoreForeground ?? "transparent"
        border.width: 1

        Text {
            objectName: "scoreText"
            anchors.centerIn: parent
            text: card.entry?.scoreText ?? ""
            color: card.entry?.scoreForeground ?? "black"
            font.family: Theme.fnormal
            font.pixelSize: 11
        }
    }

    Rectangle {
        anchors.left: picture.left
        anchors.right: picture.right
        anchors.bottom: picture.bottom
        height: 44
        radius: picture.radius
        color: "black"

        Text {
            objectName: "hitTitle"
            anchors.fill: parent
            anchors.margins: 8
            text: card.entry?.title ?? ""
            color: "white"
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fnormal
            font.pixelSize: 15
        }
    }

    Pressable {
        objectName: "drovaneHitButton"
        activeFocusOnTab: card.current
        Accessible.name: (card.entry?.title ?? "") + "، امتیاز " + (card.entry?.scoreText ?? "")
        onActivated: if (card.entry) card.drovane.openDetails(card.entry.hitId)
    }
}

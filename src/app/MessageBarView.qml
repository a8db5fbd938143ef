import QtQuick
import Qt5Compat.GraphicalEffects
import Kinelo

// Draws the message bar of App.messageBar: it floats at the bottom, slides in and out with an
// ease-out-circular curve, and a swipe sends it away. What lies under it shows frosted, so that
// its text reads over icons and posters; its text is white in the dark theme, black in the light.
Item {
    id: root

    readonly property MessageBar bar: App.messageBar
    // What the bar floats over, frosted behind it while it shows.
    property Item backdropSource
    readonly property color textColour: Theme.dark ? "white" : "black"

    Item {
        id: panel

        // Where the bar rests once it has slid in.
        readonly property rect restingRect: Qt.rect(10, root.height - height - 15, root.width - 20, height)
        readonly property real radius: 12

        objectName: "messageBarPanel"
        x: restingRect.x + drag.translation.x
        width: restingRect.width
        height: content.implicitHeight + 32
        y: root.bar.showing ? restingRect.y : root.height + 15
        visible: root.bar.title !== "" || root.bar.showing
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.bar.message === "" ? root.bar.title : root.bar.title + "، " + root.bar.message
        opacity: 1 - Math.min(Math.abs(drag.translation.x) / width, 1)

        Behavior on y {
            NumberAnimation {
                duration: root.bar.slideMs
                easing.type: Easing.OutCirc
            }
        }

        // Made while the bar shows and gone with it. It copies what lies under the bar's resting
        // place, again only when that content changes (a page coming in, a poster loading); the
        // bar's own slide and swipe never make it copy and blur again.
        Loader {
            objectName: "messageBarBackdrop"
            anchors.fill: parent
            active: panel.visible && root.backdropSource !== null
            sourceComponent: Item {
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: Rectangle {
                        width: panel.width
                        height: panel.height
                        radius: panel.radius
                    }
                }

                ShaderEffectSource {
                    id: snapshot

                    anchors.fill: parent
                    sourceItem: root.backdropSource
                    sourceRect: root.backdropSource.mapFromItem(root, panel.restingRect)
                    visible: false
                }
                StaticBlur {
                    anchors.fill: parent
                    source: snapshot
                    horizontalDeviation: 10
                    verticalDeviation: 10
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: panel.radius
            color: Qt.rgba(1, 1, 1, 0.2)
            border.color: Qt.rgba(0, 0, 0, 0.12)
        }

        Column {
            id: content

            anchors.fill: parent
            anchors.margins: 16
            spacing: 4

            BoldText {
                width: parent.width
                text: root.bar.title
                color: root.textColour
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: root.bar.message
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                font.family: Theme.fnormal
                font.pixelSize: 15
                color: root.textColour
            }
            AppButton {
                objectName: "messageBarAction"
                visible: root.bar.actionText !== ""
                text: root.bar.actionText
                onClicked: root.bar.triggerAction()
            }
        }

        DragHandler {
            id: drag

            target: null
            onActiveChanged: {
                if (!active && Math.abs(translation.x) > panel.width / 4)
                    root.bar.dismiss();
            }
        }
    }
}

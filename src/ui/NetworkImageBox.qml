pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window

// A picture fetched from the network through the engine's image cache: a grey placeholder while it
// loads, then the picture scaled to cover the box with rounded corners, or the error picture when
// it cannot be fetched. The picture is decoded off the UI thread at the size it is drawn.
Item {
    id: box

    property string source
    property real radius: 10
    // The largest scale the box is drawn at (a poster that grows), so that the picture is decoded
    // sharp enough for it.
    property real largestScale: 1
    readonly property bool loading: picture.status === Image.Loading
    readonly property bool failed: source === "" || picture.failed

    implicitWidth: 70
    implicitHeight: 100
    onSourceChanged: picture.failed = false

    Rectangle {
        objectName: "imagePlaceholder"
        anchors.fill: parent
        radius: box.radius
        color: "#E0E0E0"
        opacity: picture.status === Image.Ready ? 0 : 1
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 1000; easing.type: Easing.OutQuad }
        }

        Text {
            anchors.fill: parent
            anchors.margins: 4
            text: "درحال دریافت تصویر"
            font.pixelSize: 13
            color: "#616161"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Image {
        id: picture

        property bool failed: false

        objectName: "networkPicture"
        anchors.fill: parent
        source: box.failed ? "qrc:/kinelo/img/error-image.png" : box.source
        fillMode: Image.PreserveAspectCrop
        sourceSize: {
            const factor = box.largestScale * Screen.devicePixelRatio;
            return Qt.size(Math.ceil(width * factor), Math.ceil(height * factor));
        }
        asynchronous: true
        visible: false
        onStatusChanged: if (status === Image.Error) failed = true
    }
    RoundedPicture {
        objectName: "roundedPicture"
        anchors.fill: parent
        image: picture
        radius: box.radius
        opacity: picture.status === Image.Ready ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 500; easing.type: Easing.InQuad }
        }
    }
}

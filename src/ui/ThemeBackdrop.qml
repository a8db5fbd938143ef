import QtQuick
import Qt5Compat.GraphicalEffects
import Kinelo

// The picture of the theme behind a page, scaled to cover it and blurred.
Item {
    id: backdrop

    property real deviation: 7

    Image {
        id: picture

        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: Theme.dark ? "qrc:/kinelo/img/bgdarkhome.png" : "qrc:/kinelo/img/bghome.png"
        visible: false
    }
    // Blurred once: the picture is static, so the blur is cached and never redrawn per frame.
    GaussianBlur {
        anchors.fill: parent
        source: picture
        deviation: backdrop.deviation
        radius: Math.ceil(backdrop.deviation * 3)
        samples: 2 * radius + 1
        cached: true
    }
}

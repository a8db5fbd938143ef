import QtQuick
import Kinelo

// The picture of the theme behind a page, scaled to cover it and blurred; by default as much as
// behind the main window.
Item {
    id: backdrop

    property alias horizontalDeviation: blur.horizontalDeviation
    property alias verticalDeviation: blur.verticalDeviation

    Image {
        id: picture

        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: Theme.dark ? "qrc:/kinelo/img/bgdarkhome.png" : "qrc:/kinelo/img/bghome.png"
        visible: false
    }
    StaticBlur {
        id: blur

        anchors.fill: parent
        source: picture
        horizontalDeviation: 10
        verticalDeviation: 4
    }
}

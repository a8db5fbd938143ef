import QtQuick
import Kinelo

// The picture of the theme behind a page, scaled to cover it and blurred; by default as much as
// behind the main window. The pictures are blurred ahead of time (assets/img/make-artwork.py), one
// for each pair of deviations, in pixels of a window of the default size.
Image {
    property int horizontalDeviation: 10
    property int verticalDeviation: 4

    objectName: "themeBackdrop"
    fillMode: Image.PreserveAspectCrop
    source: "qrc:/kinelo/img/%1-blur-%2x%3.jpg".arg(Theme.dark ? "bgdarkhome" : "bghome")
                                                  .arg(horizontalDeviation).arg(verticalDeviation)
}

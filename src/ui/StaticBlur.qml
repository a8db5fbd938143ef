import QtQuick
import Qt5Compat.GraphicalEffects

// A Gaussian blur of a picture that seldom changes, with its own deviation across and down. The
// library's blur is the same in both directions, so the picture is blurred squeezed, at the scale
// where the weaker deviation serves both, and drawn stretched back: a Gaussian of deviation d
// stretched by k is one of deviation k·d. The result is cached: blurred again only when the
// picture or the size changes, never for a frame that only shows it.
Item {
    id: root

    // The item to blur.
    property Item source
    property real horizontalDeviation: 10
    property real verticalDeviation: 10
    readonly property real deviation: Math.min(horizontalDeviation, verticalDeviation)

    GaussianBlur {
        id: blur

        width: Math.ceil(root.width * root.deviation / root.horizontalDeviation)
        height: Math.ceil(root.height * root.deviation / root.verticalDeviation)
        transform: Scale {
            xScale: root.width / Math.max(1, blur.width)
            yScale: root.height / Math.max(1, blur.height)
        }
        source: root.source
        deviation: root.deviation
        radius: Math.ceil(root.deviation * 3)
        samples: 2 * radius + 1
        cached: true
    }
}

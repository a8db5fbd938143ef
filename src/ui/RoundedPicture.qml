import QtQuick

// A picture with rounded corners, drawn in one pass from the picture's own texture, without a
// layer or a mask to render first. The picture is a hidden Image that fills the box; when it
// crops to fill, only the part it would show is drawn.
ShaderEffect {
    required property Image image
    property real radius: 10
    // The bottom corners' radius: none for a picture at the top of a card.
    property real bottomRadius: radius

    readonly property size boxSize: Qt.size(width, height)
    readonly property size shownPart: Qt.size(part(width, image.paintedWidth), part(height, image.paintedHeight))
    readonly property real topCorner: fitted(radius)
    readonly property real bottomCorner: fitted(bottomRadius)

    function part(shown: real, painted: real): real {
        return painted > shown ? shown / painted : 1;
    }
    // A radius no larger than half the box's shorter side.
    function fitted(wanted: real): real {
        return Math.max(0, Math.min(wanted, width / 2, height / 2));
    }

    fragmentShader: "qrc:/kinelo/shaders/rounded_picture.frag.qsb"
}

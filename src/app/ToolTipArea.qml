import QtQuick
import QtQuick.Controls

// Shows text as a tooltip while the pointer rests on the parent.
MouseArea {
    id: area

    property string text

    anchors.fill: parent
    hoverEnabled: true
    acceptedButtons: Qt.NoButton

    ToolTip.visible: containsMouse
    ToolTip.text: text
    ToolTip.delay: 400
}

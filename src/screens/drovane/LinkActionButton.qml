import QtQuick
import Kinelo

// An icon of a link row or a saved link: play or download.
Item {
    id: button

    required property int code
    signal activated

    implicitWidth: 36
    implicitHeight: 36

    FeatherIcon {
        anchors.centerIn: parent
        code: button.code
        size: 20
        color: Theme.iconColor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.activated()
    }
}

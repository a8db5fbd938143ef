import QtQuick
import Kinelo

// An icon of a link row or a saved link: play or download.
Item {
    id: button

    required property int code
    // What the button does, for screen readers.
    required property string spokenName
    signal activated

    implicitWidth: 36
    implicitHeight: 36

    FeatherIcon {
        anchors.centerIn: parent
        code: button.code
        size: 20
        color: Theme.iconColor
    }
    Pressable {
        ringRadius: 8
        Accessible.name: button.spokenName
        onActivated: button.activated()
    }
}

import QtQuick
import Kinelo

PlayerButton {
    required property bool fullScreen

    icon: fullScreen ? 0xE99E : 0xE996 // minimize, maximize
}

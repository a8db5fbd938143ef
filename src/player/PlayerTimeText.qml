import QtQuick
import Kinelo

// A playback time of the controls, as "m:ss" or "h:mm:ss".
Text {
    required property Player player
    required property real seconds

    text: player.timeText(seconds)
    color: "white"
    font.family: Theme.fnormal
    font.pixelSize: 13
}

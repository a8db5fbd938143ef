import QtQuick
import Kinelo

PlayerButton {
    id: button

    required property Player player

    iconCode: player.playing ? 0xE9AF : 0xE9BB // pause, play
    onClicked: player.playPause()
    Accessible.name: player.playing ? "توقف" : "پخش"
}

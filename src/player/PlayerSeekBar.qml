import QtQuick
import Kinelo

// The position in the file; moving it seeks.
PlayerSlider {
    required property Player player

    from: 0
    to: Math.max(player.duration, 1)
    followed: player.position
    onMoved: player.seek(value)
    Accessible.name: "جای پخش"
}

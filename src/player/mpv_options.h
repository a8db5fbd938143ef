#pragma once

#include <QStringList>

struct mpv_handle;

namespace kinelo::player {

// Where a player's picture and sound go.
enum class Output {
    ViewAndSound, // the picture to a VideoView through libmpv's render interface, sound to the system
    ViewOnly,     // the picture to a VideoView, no sound: screen tests on machines without sound
    None,         // neither: players without a display, as in tests
};

// Sets the options every player runs with, before mpv_initialize. Gives the options libmpv
// refused, as "name=value: reason".
QStringList applyPlayerOptions(mpv_handle* handle, Output output);

} // namespace kinelo::player

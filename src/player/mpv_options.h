#pragma once

#include <QStringList>

struct mpv_handle;

namespace kinelo::player {

enum class VideoOutput {
    View, // the picture goes to a VideoView through libmpv's render interface
    None, // no picture and no sound: players without a display, as in tests
};

// Sets the options every player runs with, before mpv_initialize. Gives the options libmpv
// refused, as "name=value: reason".
QStringList applyPlayerOptions(mpv_handle* handle, VideoOutput output);

} // namespace kinelo::player

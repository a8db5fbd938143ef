#pragma once

#include <QString>

namespace kinelo::player {

// A playback time as the player's controls show it: "m:ss" below an hour, "h:mm:ss" from an
// hour on; whole seconds, rounded down. Unknown or negative times show as "0:00".
QString playbackTimeText(double seconds);

// A subtitle delay as the picture shows it when it changes: "+0.3 s", "-1.2 s", "0.0 s"; to the
// nearest tenth of a second.
QString subtitleDelayText(double seconds);

} // namespace kinelo::player

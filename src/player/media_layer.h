#pragma once

#include <QString>

namespace kinelo::player {

// Makes the media player layer ready: libmpv must be present and able to create a player.
// Gives the error text, or an empty text on success.
QString initialiseMediaLayer();

} // namespace kinelo::player

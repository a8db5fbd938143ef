#pragma once

#include <QString>

namespace kinelo::player {

// Makes the media player layer ready: libmpv must be present and able to create a player.
// Gives the error text, or an empty text on success.
QString initialiseMediaLayer();

// Makes the heap give back what ended players freed. Each player decodes on threads of its own
// with large frame buffers; once the C library has raised its threshold for mapping large blocks
// past their size, they land in the threads' arenas, whose freed memory stays resident, so that a
// feed that makes and ends players grows by megabytes an entry. Call at start-up, before the
// first player.
void keepFreedPlayerMemoryReturnable();

} // namespace kinelo::player

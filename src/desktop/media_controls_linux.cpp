/*
 * Serves the media controls over D-Bus; the caller owns the object.
 */
#include "media_controls.h"

#include "media_player_bus.h"

namespace kinelo::desktop {

std::unique_ptr<QObject> offerMediaControls(TvPlayback& playback)
{
    return std::make_unique<MediaPlayerBus>(playback);
}

} // namespace kinelo::desktop

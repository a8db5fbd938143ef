#pragma once

#include <QObject>
#include <memory>

namespace kinelo::desktop {

class TvPlayback;

// The desktop's media controls and the keyboard's media keys, acting on the television view's
// film while there is one; none where the platform has no such service for the program.
std::unique_ptr<QObject> offerMediaControls(TvPlayback& playback);

} // namespace kinelo::desktop

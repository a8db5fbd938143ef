#include "media_controls.h"

// Windows sends the keyboard's media keys to the window in front as WM_APPCOMMAND, which the
// television view does not take yet; the system's media overlay would need the WinRT
// SystemMediaTransportControls. Nothing is offered.
namespace kinelo::desktop {

std::unique_ptr<QObject> offerMediaControls(TvPlayback&)
{
    return nullptr;
}

} // namespace kinelo::desktop

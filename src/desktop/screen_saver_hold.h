#pragma once

#include <memory>

namespace kinelo::desktop {

// Keeps the screen saver, the screen's blanking and the system's sleep away while held. The hold
// belongs to the process: it goes when the object goes, and the system drops it when the process
// ends in any way.
class ScreenSaverHold
{
public:
    virtual ~ScreenSaverHold() = default;
    // Holding again while held, or releasing while released, changes nothing.
    virtual void setHeld(bool held) = 0;
};

// The hold of this platform; it asks for nothing until setHeld(true).
std::unique_ptr<ScreenSaverHold> makeScreenSaverHold();

} // namespace kinelo::desktop

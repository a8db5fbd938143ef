#include "screen_saver_hold.h"

#include <windows.h>

// SetThreadExecutionState: ES_CONTINUOUS with ES_DISPLAY_REQUIRED keeps the display on (and with
// it the screen saver away) and ES_SYSTEM_REQUIRED the system awake until the state is set again
// with ES_CONTINUOUS alone. The state belongs to the calling thread and ends with it, so the hold
// is taken and released on the UI thread, and dies with the process.
namespace kinelo::desktop {

namespace {

class ExecutionStateHold final : public ScreenSaverHold
{
public:
    ~ExecutionStateHold() override { setHeld(false); }

    void setHeld(bool held) override
    {
        if (held == m_held)
            return;
        m_held = held;
        SetThreadExecutionState(held ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
    }

private:
    bool m_held = false;
};

} // namespace

std::unique_ptr<ScreenSaverHold> makeScreenSaverHold()
{
    return std::make_unique<ExecutionStateHold>();
}

} // namespace kinelo::desktop

#pragma once

#include <QString>
#include <memory>

namespace kinelo::desktop {

// Shows a short message on the desktop, outside the window: a notification of the desktop's
// notification service, or the message of the program's icon in the task bar's tray.
class DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    // A message under the same key replaces the one shown before it, so a key shows at most
    // one message at a time.
    virtual void notify(const QString& key, const QString& title, const QString& text) = 0;
};

// The notifier of this platform.
std::unique_ptr<DesktopNotifier> makeDesktopNotifier();

} // namespace kinelo::desktop

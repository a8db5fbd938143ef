#pragma once

#include "desktop_notifier.h"
#include "download_notices.h"
#include "screen_saver_hold.h"
#include "single_instance.h"
#include "tv_playback.h"

#include <QObject>
#include <memory>

class QWindow;

namespace kinelo::desktop {

// What the running program does on the desktop besides its window, for as long as the window
// lives: the window to the front when another start asks for it, its place kept between runs,
// the screen saver held off while the television view's film plays, the downloads' notices while
// the window is in the background, and the media controls.
class DesktopSession : public QObject
{
    Q_OBJECT

public:
    DesktopSession(QWindow& window, const QString& storeFolder, SingleInstance& instance,
                   const DownloadEngine& downloads, TvPlayback& playback);
    ~DesktopSession() override;

    // Shows the window in front, restored when it was minimised.
    static void bringToFront(QWindow& window);

private:
    std::unique_ptr<ScreenSaverHold> m_screenSaver;
    std::unique_ptr<DesktopNotifier> m_notifier;
    DownloadNotices m_notices;
    std::unique_ptr<QObject> m_mediaControls;
};

} // namespace kinelo::desktop

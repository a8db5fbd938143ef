/*
 * Wires the window, the playback and the single instance together through signals: showRequested
 * raises the window, and a change of playback state sets the screen saver hold to whether the
 * state is Playing, so a pause releases it.
 */
#include "desktop_session.h"

#include "media_controls.h"
#include "window_geometry.h"

#include <QWindow>

namespace kinelo::desktop {

// m_notices keeps a reference to *m_notifier, so the notifier must stay declared before it in the
// class: it is built first and destroyed after the notices.
DesktopSession::DesktopSession(QWindow& window, const QString& storeFolder, SingleInstance& instance,
                               const DownloadEngine& downloads, TvPlayback& playback)
    : m_screenSaver(makeScreenSaverHold()), m_notifier(makeDesktopNotifier()),
      m_notices(downloads, *m_notifier, [&window] { return window.isActive(); }),
      m_mediaControls(offerMediaControls(playback))
{
    new WindowPlaceKeeper(window, storeFolder);
    connect(&instance, &SingleInstance::showRequested, this, [&window] { bringToFront(window); });
    connect(&playback, &TvPlayback::stateChanged, this, [this, &playback] {
        m_screenSaver->setHeld(playback.state() == TvPlayback::State::Playing);
    });
}

DesktopSession::~DesktopSession() = default;

void DesktopSession::bringToFront(QWindow& window)
{
    // Not show(), which is showNormal() and would take a maximised window out of its maximised state.
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.setVisible(true);
    window.raise();
    window.requestActivate();
}

} // namespace kinelo::desktop

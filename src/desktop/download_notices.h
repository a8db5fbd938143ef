#pragma once

#include "desktop_notifier.h"
#include "download/download_engine.h"

#include <QObject>
#include <functional>

namespace kinelo::desktop {

// Tells the desktop of the downloads that finish or fail while the window is not active: the
// file's name and how it ended, one message per download at a time. Pauses and removals say
// nothing.
class DownloadNotices : public QObject
{
    Q_OBJECT

public:
    // windowActive: whether the user has the program's window in front now.
    DownloadNotices(const DownloadEngine& engine, DesktopNotifier& notifier, std::function<bool()> windowActive,
                    QObject* parent = nullptr);

private:
    void tell(const QString& url, DownloadTask::Outcome outcome);

    const DownloadEngine& m_engine;
    DesktopNotifier& m_notifier;
    std::function<bool()> m_windowActive;
};

// The title of the notice of a transfer that ended so; none for an end that is not told.
std::optional<QString> noticeTitle(DownloadTask::Outcome outcome);

} // namespace kinelo::desktop

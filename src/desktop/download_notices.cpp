/*
 * Turns the engine's transferEnded signal into desktop messages: the outcome picks a title or
 * none, the window's activity decides whether to speak, and the engine's record gives the file
 * name.
 */
#include "download_notices.h"

#include <QFileInfo>

namespace kinelo::desktop {

std::optional<QString> noticeTitle(DownloadTask::Outcome outcome)
{
    switch (outcome) {
    case DownloadTask::Outcome::Complete:
        return QStringLiteral("دانلود تمام شد");
    case DownloadTask::Outcome::Stopped:
    case DownloadTask::Outcome::NotStored:
    case DownloadTask::Outcome::Ended:
        return QStringLiteral("دانلود ناتمام ماند");
    case DownloadTask::Outcome::Cancelled:
        return std::nullopt;
    }
    return std::nullopt;
}

DownloadNotices::DownloadNotices(const DownloadEngine& engine, DesktopNotifier& notifier,
                                 std::function<bool()> windowActive, QObject* parent)
    : QObject(parent), m_engine(engine), m_notifier(notifier), m_windowActive(std::move(windowActive))
{
    connect(&engine, &DownloadEngine::transferEnded, this,
            [this](const QString& url, DownloadTask::Outcome outcome, const QString&) { tell(url, outcome); });
}

void DownloadNotices::tell(const QString& url, DownloadTask::Outcome outcome)
{
    const std::optional<QString> title = noticeTitle(outcome);
    // The activity is asked at the moment the transfer ends; a notice dropped here is not kept for
    // later.
    if (!title || m_windowActive())
        return;
    // When the engine has no record for the address, the last part of the address's path serves as
    // the name: /films/a.mkv gives a.mkv.
    const std::optional<DownloadRecord> record = m_engine.find(url);
    const QString name = record ? QFileInfo(record->path).fileName() : QUrl(url).fileName();
    m_notifier.notify(url, *title, name);
}

} // namespace kinelo::desktop

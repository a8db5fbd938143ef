#pragma once

#include "download_task.h"
#include "net/failure_messages.h"

#include <QList>
#include <QString>

// The messages the message bar shows for downloads: a file that cannot be added, and the end of
// a transfer that did not complete.
namespace kinelo::download::messages {

using Message = net::messages::FailureMessage;

inline const Message kAlreadyListed{QStringLiteral("به لیست اضافه نشد"),
                                    QStringLiteral("قبلا به لیست دانلود اضافه شده است")};
// The platform gives no Downloads folder, or it is missing and cannot be made.
inline const Message kNoDownloadsFolder{QStringLiteral("دانلود شروع نشد"),
                                        QStringLiteral("پوشه دانلودها ساخته نشد")};
// The file server's name of the file is one that the Downloads folder cannot hold.
inline const Message kNameRefused{QStringLiteral("دانلود شروع نشد"),
                                  QStringLiteral("نام این فایل در پوشه دانلودها پذیرفته نمیشود")};
// The download's record could not be stored: nothing is added to the list.
inline const Message kNotAdded{QStringLiteral("دانلود شروع نشد"),
                               QStringLiteral("دانلود در لیست ذخیره نشد؛ جای خالی دیسک و پوشه اسناد را بررسی کنید")};
inline const Message kStopped{QStringLiteral("توقف دانلود"), QStringLiteral("دانلود متوقف شد!")};
// The file of a download that was to be removed could not be deleted: the entry stays.
inline const Message kNotRemoved{QStringLiteral("حذف نشد"),
                                 QStringLiteral("فایل این دانلود پاک نشد و در لیست ماند")};
// A finished download's file was moved or deleted since.
inline const Message kFileMissing{QStringLiteral("فایل پیدا نشد"),
                                  QStringLiteral("فایل این دانلود جابجا یا پاک شده است")};
// The desktop has no program for the file's kind, or no file manager.
inline const Message kNotOpened{QStringLiteral("باز نشد"),
                                QStringLiteral("برنامه ای برای باز کردن این فایل پیدا نشد")};
inline const Message kNotStored{net::messages::kErrorTitle,
                                QStringLiteral("خطای نامشخص رخ داد. دانلود متوقف شد")};

// What the message bar shows, in order, when a transfer ends this way.
inline QList<Message> transferEndMessages(DownloadTask::Outcome outcome)
{
    switch (outcome) {
    case DownloadTask::Outcome::Stopped:
    case DownloadTask::Outcome::Cancelled:
        return {kStopped};
    case DownloadTask::Outcome::NotStored:
        return {kNotStored, kStopped};
    case DownloadTask::Outcome::Complete:
    case DownloadTask::Outcome::Ended:
        return {};
    }
    return {};
}

} // namespace kinelo::download::messages

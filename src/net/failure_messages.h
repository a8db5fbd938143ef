#pragma once

#include <QString>

// The messages the screens show in the message bar when a call to the service fails (no
// connection, a status outside 2xx, an unreadable answer or a "result" of the wrong shape).
// An error answer instead shows kErrorTitle with the answer's own "msg".
namespace kinelo::net::messages {

struct FailureMessage
{
    QString title;
    QString text;
};

inline const QString kErrorTitle = QStringLiteral("خطا");

inline const FailureMessage kDiscoveryFailed{QStringLiteral("دریافت آدرس"),
                                             QStringLiteral("دریافت آدرس بدون فیلتر با خطا مواجه شد")};
inline const FailureMessage kBasicDataFailed{QStringLiteral("ارتباط با سرور برقرار نشد"),
                                             QStringLiteral("لطفا مجدد تلاش کنید")};
inline const FailureMessage kGetListFailed{
    QStringLiteral("خطا"), QStringLiteral("در ارتباط با سرور خطایی رخ داد مجدد تلاش کنید")};
inline const FailureMessage kSearchFailed{QStringLiteral("خطا"), QStringLiteral("ارتباط با سرور برقرار نشد")};
inline const FailureMessage kSendCommentFailed{QStringLiteral("خطا در ارسال"),
                                               QStringLiteral("وضعیت اینترنت خود را چک کنید")};
// The two spaces after the second word belong to the text.
inline const FailureMessage kSubmitReportFailed{QStringLiteral("خطا"),
                                                QStringLiteral("خطا در برقراری  ارتباط با سرور")};
// "/api/info_request_movie" and "/api/sub_requestMovie".
inline const FailureMessage kRequestMovieFailed{QStringLiteral("خطا"), QStringLiteral("درخواست با خطا موجه شد")};
inline const FailureMessage kDeleteCommentFailed{QStringLiteral("خطا در ارتباط با سرور"),
                                                 QStringLiteral("لطفا اینترنت خود را چک کنید")};
// "/api/setActiveNotify" and "/api/getUsername".
inline const FailureMessage kTelegramLinkFailed{
    QStringLiteral("خطا در ارتباط با سرور"),
    QStringLiteral("لطفا اینترنت خود را چک کرده و یا بعدا تلاش کنید")};

// Any call while the program works without the service, in place of the call's own message.
inline const FailureMessage kWorkingOffline{QStringLiteral("سرور در دسترس نیست"),
                                           QStringLiteral("برای این کار اتصال به سرور لازم است؛ «تلاش دوباره» را در بالای صفحه بزنید")};

// A change that the local store could not write to the disk (a full disk, a Documents folder that
// became read-only).
inline const FailureMessage kNotSaved{QStringLiteral("ذخیره نشد"),
                                      QStringLiteral("این تغییر روی این رایانه ذخیره نشد؛ جای خالی دیسک و پوشه اسناد را بررسی کنید")};

// A link that is not a web address, or that the system has no program for.
inline const FailureMessage kOpenLinkFailed{QStringLiteral("خطایی رخ داد"), QStringLiteral("نمیتوان لینک را باز کرد!")};

} // namespace kinelo::net::messages

/*
 * Reports a start that failed: a dated line is appended to the log file, and on Windows a message
 * box follows, whose text depends on whether that line was written. A log that cannot be written
 * gives a warning and does not stop the report.
 */
#include "startup_failure.h"

#include "logging/logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kinelo::app {

namespace {

// The folder is made first, as opening a file does not create it. Append mode keeps the lines of
// earlier failures.
bool appendToLog(const QString& path, const QString& error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral(" start-up failed: ") +
                         error + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    return log.write(bytes) == bytes.size();
}

#ifdef Q_OS_WIN
// utf16() is null-terminated and wchar_t has 16 bits on Windows, so the casts hold. The call
// returns once the box is closed.
void showMessageBox(const QString& text)
{
    const QString title = QStringLiteral("کینلو");
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), reinterpret_cast<const wchar_t*>(title.utf16()),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_RIGHT | MB_RTLREADING);
}
#endif

} // namespace

// The folder depends on the application and organization names, so these must be set before the
// call.
QString startupLogPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("kinelo.log"));
}

void reportStartupFailure(const QString& error)
{
    const QString path = startupLogPath();
    const bool logged = appendToLog(path, error);
    if (!logged)
        qCWarning(lcApp).noquote() << "cannot write the log file" << path;
#ifdef Q_OS_WIN
    QString text = QStringLiteral("کینلو اجرا نشد:\n\n") + error;
    if (logged)
        text += QStringLiteral("\n\nاین پیام در این فایل هم نوشته شد:\n") + QDir::toNativeSeparators(path);
    showMessageBox(text);
#endif
}

} // namespace kinelo::app

#include "durable_file.h"

#include "logging/logging.h"
#include "store_error.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kinelo::store {

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason)
{
    throw StoreError(QStringLiteral("Cannot %1 %2: %3").arg(what, path, reason));
}

#ifdef Q_OS_WIN

const wchar_t* native(const QString& path)
{
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

QString lastErrorText()
{
    return qt_error_string(int(GetLastError()));
}

#else

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// 0 when the file or folder at path is on the disk, else the error number.
int syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

#endif

} // namespace

#ifdef Q_OS_WIN

void flushToDisk(const QString& path)
{
    // FlushFileBuffers needs a handle with write access; the file's own handle is closed by now.
    HANDLE file = CreateFileW(native(path), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        fail(QStringLiteral("flush"), path, lastErrorText());
    const BOOL flushed = FlushFileBuffers(file);
    const QString reason = flushed ? QString() : lastErrorText();
    CloseHandle(file);
    if (!flushed)
        fail(QStringLiteral("flush"), path, reason);
}

void replaceDurably(const QString& from, const QString& to)
{
    // Write-through: the call returns once the move is on the disk.
    if (!MoveFileExW(native(from), native(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(QStringLiteral("replace"), to, lastErrorText());
}

#else

void flushToDisk(const QString& path)
{
    if (const int error = syncPath(path, O_RDONLY))
        fail(QStringLiteral("flush"), path, errnoText(error));
}

void replaceDurably(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("replace"), to, errnoText(errno));
    // The new name lives in the folder, which reaches the disk when the folder is flushed. The
    // file is replaced already: a folder that cannot be flushed is no reason to undo that.
    const QString folder = QFileInfo(to).absolutePath();
    if (const int error = syncPath(folder, O_RDONLY | O_DIRECTORY))
        qCWarning(lcStore).noquote() << "cannot flush the folder" << folder << ":" << errnoText(error);
}

#endif

} // namespace kinelo::store

/*
 * Takes an exclusive lock on a file in the constructor and gives it up in the destructor, with one
 * implementation for Windows and one for POSIX systems. Both open or create the file, then ask for
 * the lock without waiting. A lock held elsewhere becomes StoreLocked, while other failures become
 * StoreError with the system's text. The lock belongs to the open handle, so a second FileLock on
 * the same path is refused even within one process.
 */
#include "file_lock.h"

#include "store_error.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kinelo::store {

namespace {
StoreLocked alreadyLocked(const QString& path)
{
    // The box name shown is the file name without its last extension: movies.lock gives movies.
    return StoreLocked(QStringLiteral("The box \"%1\" is already open, by another process or "
                                     "another store in this one (its lock file %2 is held).")
                          .arg(QFileInfo(path).completeBaseName(), path));
}
} // namespace

#ifdef Q_OS_WIN

// Access denied here is often Controlled Folder Access keeping the program out of Documents.
FileLock::FileLock(const QString& path)
{
    // Sharing read and write lets a second opener get past this call, so that the conflict shows
    // up at LockFileEx and is reported as a held lock.
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()),
                                GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw StoreError(QStringLiteral("Cannot open lock file %1: %2.")
                             .arg(path, qt_error_string(int(GetLastError()))));
    }
    // The zeroed structure starts the range at offset 0, and the two MAXDWORD halves stretch it
    // over the largest possible length, so an empty file can be locked too.
    OVERLAPPED whole = {};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                    MAXDWORD, &whole)) {
        // The error is read before CloseHandle, which may overwrite it. The handle is closed by
        // hand because the destructor does not run when a constructor throws.
        const DWORD error = GetLastError();
        CloseHandle(handle);
        // Another handle holds the range.
        if (error == ERROR_LOCK_VIOLATION)
            throw alreadyLocked(path);
        throw StoreError(QStringLiteral("Cannot lock %1: %2.").arg(path, qt_error_string(int(error))));
    }
    m_handle = handle;
}

FileLock::~FileLock()
{
    CloseHandle(static_cast<HANDLE>(m_handle));
}

#else

FileLock::FileLock(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // hold the lock after this object is gone.
    m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        throw StoreError(QStringLiteral("Cannot open lock file %1: %2.")
                             .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(m_fd);
        if (error == EWOULDBLOCK)
            throw alreadyLocked(path);
        throw StoreError(QStringLiteral("Cannot lock %1: %2.")
                             .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
}

// Closing the descriptor releases the flock; the lock file itself stays on the disk.
FileLock::~FileLock()
{
    ::close(m_fd);
}

#endif

} // namespace kinelo::store

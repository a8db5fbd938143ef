#pragma once

#include <QString>

namespace kinelo::store {

// An exclusive operating-system lock on a file, held until the object is destroyed.
// A second holder, in this process or another, is refused at once instead of waiting.
class FileLock
{
public:
    // Throws StoreError when the file cannot be created or another holder has it.
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace kinelo::store

#pragma once

#include "file_lock.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

namespace kinelo::store {

// Where a box named N keeps its files: N in lower case with one extension per role.
struct BoxPaths
{
    static BoxPaths of(const QString& directory, const QString& boxName);
    QString data;
    QString lock;
    QString compaction;
};

// The byte range of one frame in the data file.
struct FrameSpan
{
    qint64 offset;
    quint32 length;
};

// The files of one open box: the locked lock file and the append-only data file.
// Every failure throws StoreError.
class BoxFile
{
public:
    // Locks the box, settles a compaction that a crash interrupted, and opens the data file.
    BoxFile(const QString& directory, const QString& boxName);

    const BoxPaths& paths() const { return m_paths; }
    qint64 size() const { return m_size; }

    QByteArray readAll();
    // Cuts the file at length; later appends land right after it.
    void truncate(qint64 length);
    // Appends the bytes; on failure the file is cut back to its former length.
    void append(QByteArrayView bytes);
    // Rewrites the file with only the given frames, in the order given, byte for byte.
    void compact(const std::vector<FrameSpan>& frames);

private:
    void openData();
    [[noreturn]] void fail(const QString& what, const QFileDevice& file) const;

    BoxPaths m_paths;
    FileLock m_lock;
    QFile m_data;
    qint64 m_size = 0;
};

} // namespace kinelo::store

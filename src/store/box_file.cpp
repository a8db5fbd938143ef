#include "box_file.h"

#include "durable_file.h"
#include "logging/logging.h"
#include "store_error.h"

#include <QDir>

namespace kinelo::store {

namespace {

constexpr qint64 kCopyBufferSize = 64000;

void settleInterruptedCompaction(const BoxPaths& paths)
{
    const bool hasData = QFile::exists(paths.data);
    const bool hasCompaction = QFile::exists(paths.compaction);
    if (hasData && hasCompaction) {
        QFile::remove(paths.compaction);
    } else if (hasCompaction) {
        qCDebug(lcStore) << "Restoring compacted file.";
        replaceDurably(paths.compaction, paths.data);
    }
}

} // namespace

BoxPaths BoxPaths::of(const QString& directory, const QString& boxName)
{
    const QString base = QDir(directory).filePath(boxName.toLower());
    return {base + QStringLiteral(".box"), base + QStringLiteral(".lock"),
            base + QStringLiteral(".boxc")};
}

// The lock is taken before anything else is touched, so that a second process can never delete
// or rename the files of a box that another process holds open.
BoxFile::BoxFile(const QString& directory, const QString& boxName)
    : m_paths(BoxPaths::of(directory, boxName)), m_lock(m_paths.lock)
{
    // This must come before openData(), which creates a missing data file: an empty one would make
    // the copy look superfluous and get it deleted.
    settleInterruptedCompaction(m_paths);
    openData();
}

// Not in append mode: where the system only emulates it, the file is positioned at its end once,
// when it opens, and a compaction that failed part-way would leave it inside live frames.
// append() places every write itself.
void BoxFile::openData()
{
    m_data.setFileName(m_paths.data);
    if (!m_data.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail(QStringLiteral("open"), m_data);
    m_size = m_data.size();
}

void BoxFile::fail(const QString& what, const QFileDevice& file) const
{
    throw StoreError(QStringLiteral("Cannot %1 %2: %3").arg(what, file.fileName(), file.errorString()));
}

QByteArray BoxFile::readAll()
{
    if (!m_data.seek(0))
        fail(QStringLiteral("read"), m_data);
    QByteArray bytes = m_data.readAll();
    if (bytes.size() != m_size)
        fail(QStringLiteral("read"), m_data);
    return bytes;
}

void BoxFile::truncate(qint64 length)
{
    if (!m_data.resize(length))
        fail(QStringLiteral("truncate"), m_data);
    m_size = length;
}

void BoxFile::append(QByteArrayView bytes)
{
    if (!m_data.seek(m_size))
        fail(QStringLiteral("write"), m_data);
    const qint64 written = m_data.write(bytes.data(), bytes.size());
    if (written != bytes.size()) {
        const QString error = m_data.errorString();
        m_data.resize(m_size);
        throw StoreError(QStringLiteral("Cannot write %1: %2").arg(m_paths.data, error));
    }
    m_size += written;
}

void BoxFile::compact(const std::vector<FrameSpan>& frames)
{
    QFile out(m_paths.compaction);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        fail(QStringLiteral("create"), out);

    QByteArray buffer;
    buffer.reserve(kCopyBufferSize);
    auto flush = [&] {
        if (out.write(buffer) != buffer.size())
            fail(QStringLiteral("write"), out);
        buffer.clear();
    };
    for (const FrameSpan& frame : frames) {
        if (!m_data.seek(frame.offset))
            fail(QStringLiteral("read"), m_data);
        qint64 left = frame.length;
        while (left > 0) {
            if (buffer.size() == kCopyBufferSize)
                flush();
            const qint64 chunk = std::min(left, kCopyBufferSize - buffer.size());
            const qsizetype at = buffer.size();
            buffer.resize(at + chunk);
            if (m_data.read(buffer.data() + at, chunk) != chunk)
                throw StoreError(QStringLiteral("Could not compact box: Unexpected EOF."));
            left -= chunk;
        }
    }
    flush();
    out.close();
    // The old file goes only once the new one is whole on the disk: a power cut right after the
    // replacement must not leave a box whose ranges were never written.
    flushToDisk(m_paths.compaction);
    m_data.close();
    try {
        replaceDurably(m_paths.compaction, m_paths.data);
    } catch (const StoreError& error) {
        openData();
        throw StoreError(QStringLiteral("Could not compact box: %1").arg(error.message()));
    }
    openData();
}

} // namespace kinelo::store

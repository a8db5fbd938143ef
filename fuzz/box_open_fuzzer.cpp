// Feeds arbitrary bytes to the box file reader, twice: replayed in memory the way kinelo-tool
// dumps a box, and written to a file that a LocalBox then opens. A StoreError is a clean refusal;
// anything else the sanitizers or the checks below report is a fault.
//
// Random changes almost never keep a frame's CRC-32 right, so the mutator below usually repairs
// the checksums after mutating; otherwise nearly every input would stop at the first checksum
// and the decoders behind it would hardly be reached.

#include "box_content.h"
#include "fuzz_support.h"
#include "store/frame.h"
#include "store/local_box.h"
#include "store/record_adapters.h"
#include "store/store_error.h"
#include "value_json.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtEndian>
#include <optional>

using namespace kinelo;
using kinelo::fuzz::require;

namespace {

const store::AdapterRegistry& adapters()
{
    static const store::AdapterRegistry registry = [] {
        store::AdapterRegistry r;
        store::registerRecordAdapters(r);
        return r;
    }();
    return registry;
}

// The JSON lines of the live entries, in key order; nothing when the bytes are refused.
std::optional<QByteArray> dumpInMemory(QByteArrayView bytes)
{
    try {
        const tool::BoxContent content = tool::replayBoxContent(bytes, adapters());
        QByteArray lines;
        for (const auto& [key, value] : content.entries)
            lines += tool::entryJsonLine(key, value, adapters());
        return lines;
    } catch (const store::StoreError&) {
        return std::nullopt;
    }
}

QByteArray dumpOpenBox(const store::LocalBox& box)
{
    QByteArray lines;
    const QList<store::BoxKey> keys = box.keys();
    for (const store::BoxKey& key : keys)
        lines += tool::entryJsonLine(key, *box.find(key), adapters());
    return lines;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "cannot read the box file back");
    return file.readAll();
}

void writeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the box file");
    require(file.write(bytes.data(), bytes.size()) == bytes.size(), "cannot write the box file");
}

void requireCutAfterLastWholeFrame(const QString& path, QByteArrayView bytes)
{
    const store::ReplayResult replay =
        store::replayFrames(bytes, adapters(), [](store::Frame&&) {});
    require(readFile(path) == bytes.first(replay.validLength),
            "opening did not cut the file after its last whole frame");
}

// Opening must agree with the in-memory replay and cut a damaged tail; a write after that must
// survive reopening.
void openAsBox(QByteArrayView bytes, const std::optional<QByteArray>& expected)
{
    static QTemporaryDir dir;
    static const QString name = QStringLiteral("fuzz");
    const QString path = store::BoxPaths::of(dir.path(), name).data;
    writeFile(path, bytes);
    QByteArray afterWrite;
    try {
        store::LocalBox box(dir.path(), name, adapters());
        require(expected.has_value(), "opening accepted bytes that the replay refused");
        require(dumpOpenBox(box) == *expected, "opening and replay disagree on the content");
        requireCutAfterLastWholeFrame(path, bytes);
        require(box.put(QStringLiteral("fuzz"), 1).ok(), "cannot write after opening");
        afterWrite = dumpOpenBox(box);
    } catch (const store::StoreError&) {
        require(!expected, "opening refused bytes that the replay accepted");
        return;
    }
    const store::LocalBox reopened(dir.path(), name, adapters());
    require(dumpOpenBox(reopened) == afterWrite, "a write after opening was lost on reopening");
}

// Gives every frame that is whole and long enough to hold a checksum the right one.
void repairChecksums(uint8_t* data, size_t size)
{
    size_t offset = 0;
    while (size - offset >= 4) {
        const size_t length = qFromLittleEndian<quint32>(data + offset);
        if (length < 8 || length > size - offset)
            return;
        const QByteArrayView checked(reinterpret_cast<const char*>(data + offset), length - 4);
        qToLittleEndian(store::crc32(checked), data + offset + length - 4);
        offset += length;
    }
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    // One input in eight keeps its mutated checksums, for the recovery path.
    if (seed % 8 != 0)
        repairChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every damaged input would log the recovery otherwise.
    QLoggingCategory::setFilterRules(QStringLiteral("kinelo.store.debug=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    openAsBox(bytes, dumpInMemory(bytes));
    return 0;
}

#pragma once

#include "adapter_registry.h"
#include "box_key.h"
#include "value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

namespace kinelo::store {

quint32 crc32(QByteArrayView bytes);

// Appends one frame to out: length, key, value (absent for a deletion) and checksum.
// Throws StoreError and leaves out unchanged when the key or value cannot be encoded.
void appendFrame(QByteArray& out, const BoxKey& key, const Value* value,
                 const AdapterRegistry& adapters);

// One whole frame found while replaying a file.
struct Frame
{
    BoxKey key;
    std::optional<Value> value;  // absent for a deletion frame
    qint64 offset;
    quint32 length;
};

struct ReplayResult
{
    qint64 validLength = 0;  // the file's length up to the end of its last whole frame
    bool damaged() const { return validLength != fileLength; }
    qint64 fileLength = 0;
};

// Reads the frames of a box file in order and hands each to onFrame. Stops at the first frame
// that is cut short or fails its checksum. A frame whose checksum holds but whose content cannot
// be decoded throws StoreError.
ReplayResult replayFrames(QByteArrayView file, const AdapterRegistry& adapters,
                          const std::function<void(Frame&&)>& onFrame);

} // namespace kinelo::store

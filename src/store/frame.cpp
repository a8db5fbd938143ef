/*
 * Turns box changes into length-prefixed, checksummed frames and reads them back in file order.
 * Replay stops at the first frame with an impossible length or a wrong checksum, and validLength
 * tells the caller where the whole frames end.
 */
#include "frame.h"

#include "codec.h"

#include <QtEndian>
#include <zlib.h>

namespace kinelo::store {

namespace {
constexpr qint64 kMinFrameLength = 8;  // length field and checksum
}

quint32 crc32(QByteArrayView bytes)
{
    uLong crc = ::crc32_z(0L, Z_NULL, 0);
    return quint32(::crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), size_t(bytes.size())));
}

void appendFrame(QByteArray& out, const BoxKey& key, const Value* value,
                 const AdapterRegistry& adapters)
{
    ByteWriter frame;
    frame.u32(0);
    writeKey(frame, key);
    if (value)
        writeValue(frame, *value, adapters);
    // The length counts the whole frame, including itself and the checksum still to come: 10 bytes
    // of key and value give 14 + 4 = 18. It must be patched before the checksum is taken, because
    // the checksum covers it.
    frame.patchU32(0, quint32(frame.size() + 4));
    frame.u32(crc32(frame.buffer()));
    out.append(frame.buffer());
}

ReplayResult replayFrames(QByteArrayView file, const AdapterRegistry& adapters,
                          const std::function<void(Frame&&)>& onFrame)
{
    ReplayResult result;
    result.fileLength = file.size();
    qint64 offset = 0;
    while (file.size() - offset >= 4) {
        const qint64 length = qFromLittleEndian<quint32>(file.data() + offset);
        // The lower bound keeps the slices below from getting a negative size and makes each round
        // advance.
        if (length < kMinFrameLength || length > file.size() - offset)
            break;
        const QByteArrayView frame = file.sliced(offset, length);
        const quint32 stored = qFromLittleEndian<quint32>(frame.data() + length - 4);
        if (stored != crc32(frame.first(length - 4)))
            break;

        ByteReader reader(frame.sliced(4, length - 8));
        BoxKey key = readKey(reader);
        std::optional<Value> value;
        // Nothing left after the key marks a deletion.
        if (reader.remaining() > 0)
            value = readValue(reader, adapters);
        onFrame(Frame{std::move(key), std::move(value), offset, quint32(length)});
        offset += length;
    }
    result.validLength = offset;
    return result;
}

} // namespace kinelo::store

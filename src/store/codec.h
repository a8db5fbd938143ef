#pragma once

#include "adapter_registry.h"
#include "value.h"

#include <QByteArray>
#include <QByteArrayView>

namespace kinelo::store {

// Little-endian primitives of the store's encoding, appended to one buffer.
class ByteWriter
{
public:
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void u32(quint32 v);
    void f64(double v);
    void bytes(QByteArrayView v) { m_bytes.append(v.data(), v.size()); }
    void utf8(const QString& text);  // 4-byte byte count, then the bytes
    void patchU32(qsizetype at, quint32 v);

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& buffer() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Reads primitives from a view; running past its end fails with "Not enough bytes available."
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView bytes) : m_bytes(bytes) {}

    quint8 u8();
    quint32 u32();
    double f64();
    QByteArrayView take(qsizetype count);
    QString utf8(qsizetype byteCount);  // fails on bytes that are not valid UTF-8

    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    qsizetype position() const { return m_pos; }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Tags of the value encoding.
enum class Tag : quint8 {
    None = 0,
    Integer = 1,
    Real = 2,
    Boolean = 3,
    Text = 4,
    ByteList = 5,
    IntegerList = 6,
    RealList = 7,
    BooleanList = 8,
    TextList = 9,
    List = 10,
    Map = 11,
    KeyRefs = 12,
    FirstRecord = 32,
};

void writeValue(ByteWriter& out, const Value& value, const AdapterRegistry& adapters);
Value readValue(ByteReader& in, const AdapterRegistry& adapters);

void writeKey(ByteWriter& out, const BoxKey& key);
BoxKey readKey(ByteReader& in);

// A text key longer than this many UTF-8 bytes cannot be written.
inline constexpr int kMaxTextKeyBytes = 255;

} // namespace kinelo::store

/*
 * Writes one box entry as a line of JSON by walking its value recursively. entryJsonLine owns the
 * buffer; JsonWriter appends to it through a reference, choosing an overload of write by the type
 * the value holds, and lists, maps and record fields lead back into the same overloads. Since
 * everything is appended in order, each overload must leave a complete JSON value behind. Types
 * that JSON lacks become objects with a telling member name, such as "bytes" or "map".
 */
#include "value_json.h"

#include "store/store_error.h"

#include <charconv>
#include <cmath>

namespace kinelo::tool {

using store::AdapterRegistry;
using store::BoxKey;
using store::Value;

namespace {

void appendString(QByteArray& out, QByteArrayView utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Shortest digits that read back as the same double; a whole number keeps a ".0" so that the
// reader still sees a real.
void appendReal(QByteArray& out, double v)
{
    // NaN and the infinities are handled first because to_chars would write them as bare words,
    // which are not JSON.
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so to_chars cannot run out of room and its error code is not examined.
    char digits[32];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), v);
    const QByteArrayView text(digits, result.ptr - digits);
    out += text;
    // 3.0 comes out of to_chars as "3" and gets ".0"; 0.5 has its point already; 100000.0 comes
    // out as "1e+05", where the exponent marks it as a real and ".0" after it would break the
    // number.
    if (!text.contains('.') && !text.contains('e'))
        out += ".0";
}

class JsonWriter
{
public:
    JsonWriter(QByteArray& out, const AdapterRegistry& adapters) : m_out(out), m_adapters(adapters)
    {
    }

    void write(const Value& v)
    {
        // The lambda passes on the concrete type held, so overload resolution picks the writer. A
        // new alternative in Value needs its own overload here, or it may convert to one meant for
        // another type.
        std::visit([this](const auto& data) { write(data); }, v.data());
    }
    void write(const BoxKey& key)
    {
        // Integers stay bare and texts are quoted, which keeps key 5 apart from key "5".
        if (key.isInteger())
            m_out += QByteArray::number(key.integer());
        else
            write(key.text());
    }

private:
    void write(std::monostate) { m_out += "null"; }
    void write(qint64 v) { m_out += QByteArray::number(v); }
    void write(double v) { appendReal(m_out, v); }
    void write(bool v) { m_out += v ? "true" : "false"; }
    void write(const QString& v) { appendString(m_out, v.toUtf8()); }
    void write(const QByteArray& v)
    {
        m_out += "{\"bytes\": ";
        // Base64 has no characters that need escaping, so appendString only adds the quotes.
        appendString(m_out, v.toBase64());
        m_out += '}';
    }
    void write(const QList<qint64>& list) { array(list); }
    void write(const QList<double>& list) { array(list); }
    void write(const QList<bool>& list) { array(list); }
    void write(const QStringList& list) { array(list); }
    void write(const store::ValueList& list) { array(list); }
    void write(const store::ValueMap& map)
    {
        // Pairs are used instead of a JSON object because object names must be strings: keys 1 and
        // "1" would collide there, but here they give [1, ...] and ["1", ...]. Keys and values are
        // matched by position, so values must be at least as long as keys.
        m_out += "{\"map\": [";
        for (size_t i = 0; i < map.keys.size(); ++i) {
            if (i > 0)
                m_out += ", ";
            m_out += '[';
            write(map.keys[i]);
            m_out += ", ";
            write(map.values[i]);
            m_out += ']';
        }
        m_out += "]}";
    }
    void write(const store::KeyRefs& refs)
    {
        m_out += "{\"refs\": ";
        write(refs.box);
        m_out += ", \"keys\": ";
        array(refs.keys);
        m_out += '}';
    }
    void write(const store::RecordPtr& record)
    {
        // A null record takes the same path as a type without an adapter, and both throw before
        // anything of the record is appended.
        const store::AdapterEntry* adapter = record ? m_adapters.forType(record->type()) : nullptr;
        if (!adapter) {
            throw store::StoreError(
                QStringLiteral("Cannot write a record without a registered adapter."));
        }
        m_out += "{\"type\": " + QByteArray::number(adapter->typeId) + ", \"fields\": {";
        bool first = true;
        for (const auto& [number, value] : adapter->write(*record)) {
            if (!first)
                m_out += ", ";
            first = false;
            // Field numbers are quoted because JSON object names must be strings.
            m_out += '"' + QByteArray::number(number) + "\": ";
            write(value);
        }
        m_out += "}}";
    }

    template <class List> void array(const List& list)
    {
        m_out += '[';
        bool first = true;
        for (const auto& element : list) {
            if (!first)
                m_out += ", ";
            first = false;
            write(element);
        }
        m_out += ']';
    }

    QByteArray& m_out;
    const AdapterRegistry& m_adapters;
};

} // namespace

QByteArray entryJsonLine(const BoxKey& key, const Value& value, const AdapterRegistry& adapters)
{
    // The line is local, so when a nested record throws, the half-written text is discarded and
    // the caller gets no partial line.
    QByteArray line = "{\"key\": ";
    JsonWriter writer(line, adapters);
    writer.write(key);
    line += ", \"value\": ";
    writer.write(value);
    line += "}\n";
    return line;
}

} // namespace kinelo::tool

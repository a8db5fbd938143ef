/*
 * Turns values, records and keys into bytes and back. A value is a tag byte followed by its
 * payload; Encoder and Decoder recurse through lists, maps and record fields, so the two must
 * agree on the layout of each tag. Bytes go out through ByteWriter and come in through ByteReader,
 * whose take() does the bounds check for the other reads. Records are handed to the adapter found
 * in the registry. Damaged input or a missing adapter throws StoreError, which can leave a partly
 * filled buffer or a reader stopped midway.
 */
#include "codec.h"

#include <QStringDecoder>
#include <QtEndian>
#include <bit>
#include <cmath>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace kinelo::store {

namespace {

// Deeper nesting than this is refused, so that a damaged or hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

constexpr QByteArrayView kUtf8ByteOrderMark("\xEF\xBB\xBF");

QString strictUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of waiting for more input;
    // ConvertInitialBom keeps a leading byte order mark in the text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Decoding happens in the conversion to QString, so the result must not be held as auto:
    // hasError() would then be asked before any byte was decoded.
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw StoreError(QStringLiteral("Cannot decode text: the bytes are not valid UTF-8."));
    return text;
}

QString readableTypeName(std::type_index type)
{
#if defined(__GNUG__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        // The demangled name is a malloc buffer, so it is copied before it is freed. Only the last
        // part is kept: ns::Movie becomes Movie.
        QString name = QString::fromLatin1(demangled);
        std::free(demangled);
        return name.section(QStringLiteral("::"), -1);
    }
#endif
    return QString::fromLatin1(type.name());
}

// The lower bound, -2^63, is a valid integer and passes, while 2^63 is one beyond the largest
// integer and is refused. Without the check, converting an out-of-range double would be undefined
// behaviour. A fraction is cut off: 2.7 gives 2.
qint64 integerFromDouble(double d)
{
    // Integers are stored as doubles; anything outside the 64-bit range is damage.
    if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
        throw StoreError(QStringLiteral("Invalid integer value. Frame might be corrupted."));
    return static_cast<qint64>(d);
}

class Encoder
{
public:
    Encoder(ByteWriter& out, const AdapterRegistry& adapters) : m_out(out), m_adapters(adapters) {}

    // The overload is chosen by the type held in the value. bool, qint64 and double convert into
    // each other silently, so each needs its own write().
    void value(const Value& v) { std::visit([this](const auto& data) { write(data); }, v.data()); }

private:
    void tag(Tag t) { m_out.u8(quint8(t)); }
    void count(qsizetype n) { m_out.u32(quint32(n)); }

    void write(std::monostate) { tag(Tag::None); }
    void write(qint64 v)
    {
        tag(Tag::Integer);
        // A double holds integers exactly up to 2^53 in magnitude; larger ones are rounded to the
        // nearest double.
        m_out.f64(double(v));
    }
    void write(double v)
    {
        tag(Tag::Real);
        m_out.f64(v);
    }
    void write(bool v)
    {
        tag(Tag::Boolean);
        m_out.u8(v ? 1 : 0);
    }
    void write(const QString& v)
    {
        tag(Tag::Text);
        m_out.utf8(v);
    }
    void write(const QByteArray& v)
    {
        tag(Tag::ByteList);
        count(v.size());
        m_out.bytes(v);
    }
    void write(const QList<qint64>& list)
    {
        tag(Tag::IntegerList);
        count(list.size());
        for (qint64 v : list)
            m_out.f64(double(v));
    }
    void write(const QList<double>& list)
    {
        tag(Tag::RealList);
        count(list.size());
        for (double v : list)
            m_out.f64(v);
    }
    void write(const QList<bool>& list)
    {
        tag(Tag::BooleanList);
        count(list.size());
        for (bool v : list)
            m_out.u8(v ? 1 : 0);
    }
    void write(const QStringList& list)
    {
        tag(Tag::TextList);
        count(list.size());
        for (const QString& v : list)
            m_out.utf8(v);
    }
    void write(const ValueList& list)
    {
        tag(Tag::List);
        count(qsizetype(list.size()));
        for (const Value& v : list)
            value(v);
    }
    void write(const ValueMap& map)
    {
        tag(Tag::Map);
        count(qsizetype(map.keys.size()));
        for (size_t i = 0; i < map.keys.size(); ++i) {
            // Keys and values alternate in the output although the map holds them in two lists, so
            // the lists must be equally long.
            value(map.keys[i]);
            value(map.values[i]);
        }
    }
    void write(const KeyRefs& refs)
    {
        const QByteArray box = refs.box.toUtf8();
        // The length has to fit the single byte written below. The check comes before the tag, so
        // a refused name adds no bytes of its own.
        if (box.size() > 255)
            throw StoreError(QStringLiteral("Box name too long: %1").arg(refs.box));
        tag(Tag::KeyRefs);
        count(refs.keys.size());
        m_out.u8(quint8(box.size()));
        m_out.bytes(box);
        for (const BoxKey& key : refs.keys)
            writeKey(m_out, key);
    }
    void write(const RecordPtr& record)
    {
        const AdapterEntry* adapter = record ? m_adapters.forType(record->type()) : nullptr;
        if (!adapter) {
            const QString type = record ? readableTypeName(record->type()) : QStringLiteral("null");
            throw StoreError(QStringLiteral("Cannot write, unknown type: %1. "
                                            "Did you forget to register an adapter?")
                                 .arg(type));
        }
        const FieldList fields = adapter->write(*record);
        // Record tags start at 32, so type id 5 is written as 37, and the decoder subtracts 32
        // again.
        m_out.u8(quint8(adapter->typeId + quint8(Tag::FirstRecord)));
        m_out.u8(quint8(fields.size()));
        for (const auto& [number, fieldValue] : fields) {
            m_out.u8(number);
            value(fieldValue);
        }
    }

    ByteWriter& m_out;
    const AdapterRegistry& m_adapters;
};

class Decoder
{
public:
    Decoder(ByteReader& in, const AdapterRegistry& adapters) : m_in(in), m_adapters(adapters) {}

    Value value()
    {
        // The outermost value has depth 1 and its elements depth 2, so the 65th level is refused.
        // readValue() makes a new Decoder per call, so a throw that skips the decrement affects no
        // later read.
        if (++m_depth > kMaxDepth)
            throw StoreError(QStringLiteral("Value nested too deeply. Frame might be corrupted."));
        Value v = valueOfTag(m_in.u8());
        --m_depth;
        return v;
    }

private:
    // A count read from the file bounds nothing by itself: every element takes at least
    // minElementSize bytes, so a count beyond what remains is damage, found before allocating.
    qsizetype count(qsizetype minElementSize)
    {
        const qsizetype n = m_in.u32();
        // For example, a count of 1000 integers needs 8000 bytes; with 100 remaining it fails
        // here, before reserve() is called.
        if (n * minElementSize > m_in.remaining())
            throw StoreError(QString::fromLatin1(kNotEnoughBytes));
        return n;
    }

    template <class T, class ReadOne>
    QList<T> list(qsizetype elementSize, ReadOne readOne)
    {
        const qsizetype n = count(elementSize);
        QList<T> result;
        result.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            result.append(readOne());
        return result;
    }

    Value valueOfTag(quint8 tag)
    {
        switch (Tag(tag)) {
        case Tag::None:
            return {};
        case Tag::Integer:
            return integerFromDouble(m_in.f64());
        case Tag::Real:
            return m_in.f64();
        case Tag::Boolean:
            return m_in.u8() != 0;
        case Tag::Text:
            return m_in.utf8(m_in.u32());
        case Tag::ByteList: {
            const qsizetype n = count(1);
            // The view points into the reader's input, so the bytes are copied for a value that
            // may outlive it.
            return m_in.take(n).toByteArray();
        }
        case Tag::IntegerList:
            return list<qint64>(8, [this] { return integerFromDouble(m_in.f64()); });
        case Tag::RealList:
            return list<double>(8, [this] { return m_in.f64(); });
        case Tag::BooleanList:
            return list<bool>(1, [this] { return m_in.u8() != 0; });
        case Tag::TextList:
            // Four is the size of the length prefix, which even an empty text has.
            return QStringList(list<QString>(4, [this] { return m_in.utf8(m_in.u32()); }));
        case Tag::List: {
            const qsizetype n = count(1);
            ValueList result;
            result.reserve(size_t(n));
            for (qsizetype i = 0; i < n; ++i)
                result.push_back(value());
            return result;
        }
        case Tag::Map: {
            const qsizetype n = count(2);
            ValueMap map;
            for (qsizetype i = 0; i < n; ++i) {
                map.keys.push_back(value());
                map.values.push_back(value());
            }
            return map;
        }
        case Tag::KeyRefs: {
            const qsizetype n = count(1);
            KeyRefs refs;
            refs.box = m_in.utf8(m_in.u8());
            for (qsizetype i = 0; i < n; ++i)
                refs.keys.append(readKey(m_in));
            return refs;
        }
        default:
            break;
        }
        // Tags 13 to 31 are unassigned and end here; from 32 on the tag names a record type.
        if (tag < quint8(Tag::FirstRecord))
            throw StoreError(QStringLiteral("Unknown value tag %1. Frame might be corrupted.").arg(tag));
        return record(tag);
    }

    Value record(quint8 tag)
    {
        const AdapterEntry* adapter = m_adapters.forTypeId(quint8(tag - quint8(Tag::FirstRecord)));
        if (!adapter) {
            throw StoreError(QStringLiteral("Cannot read, unknown typeId: %1. "
                                            "Did you forget to register an adapter?")
                                 .arg(tag));
        }
        const quint8 fieldCount = m_in.u8();
        FieldList fields;
        fields.reserve(fieldCount);
        // Each field carries its number and the adapter looks fields up by it, so different
        // numbers may come in any order and one the adapter does not ask for is ignored. Field
        // values go through value() and count towards the depth limit.
        for (int i = 0; i < fieldCount; ++i) {
            const quint8 number = m_in.u8();
            fields.emplace_back(number, value());
        }
        return Value(adapter->read(fields));
    }

    ByteReader& m_in;
    const AdapterRegistry& m_adapters;
    int m_depth = 0;
};

} // namespace

void ByteWriter::u32(quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    m_bytes.append(reinterpret_cast<const char*>(&le), 4);
}

void ByteWriter::f64(double v)
{
    const quint64 le = qToLittleEndian(std::bit_cast<quint64>(v));
    m_bytes.append(reinterpret_cast<const char*>(&le), 8);
}

void ByteWriter::utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    u32(quint32(bytes.size()));
    m_bytes.append(bytes);
}

void ByteWriter::patchU32(qsizetype at, quint32 v)
{
    // The four bytes at this position must already be in the buffer; they are overwritten and the
    // size stays the same.
    qToLittleEndian(v, m_bytes.data() + at);
}

QByteArrayView ByteReader::take(qsizetype count)
{
    // On failure the position stays put. The returned view shares the input's memory and is valid
    // only as long as that is.
    if (count < 0 || count > remaining())
        throw StoreError(QString::fromLatin1(kNotEnoughBytes));
    QByteArrayView view = m_bytes.sliced(m_pos, count);
    m_pos += count;
    return view;
}

quint8 ByteReader::u8()
{
    return quint8(take(1)[0]);
}

quint32 ByteReader::u32()
{
    return qFromLittleEndian<quint32>(take(4).data());
}

double ByteReader::f64()
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(take(8).data()));
}

QString ByteReader::utf8(qsizetype byteCount)
{
    const QByteArrayView bytes = take(byteCount);
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // QString::fromUtf8 is about twice as fast as QStringDecoder but never fails: it turns bad
    // sequences into U+FFFD and drops a leading byte order mark. Only texts with either need the
    // strict decoder, which keeps the mark and reports bad sequences.
    if (!bytes.startsWith(kUtf8ByteOrderMark)) {
        // A text that really contains U+FFFD also falls through to the strict decoder, which
        // accepts it.
        QString text = QString::fromUtf8(bytes);
        if (!text.contains(QChar::ReplacementCharacter))
            return text;
    }
    return strictUtf8(bytes);
}

void writeValue(ByteWriter& out, const Value& value, const AdapterRegistry& adapters)
{
    Encoder(out, adapters).value(value);
}

Value readValue(ByteReader& in, const AdapterRegistry& adapters)
{
    return Decoder(in, adapters).value();
}

void writeKey(ByteWriter& out, const BoxKey& key)
{
    // The first byte tells the kinds apart: integer 7 becomes 00 07 00 00 00, and text "ab"
    // becomes 01 02 61 62.
    if (key.isInteger()) {
        out.u8(0);
        out.u32(key.integer());
        return;
    }
    const QByteArray bytes = key.text().toUtf8();
    // The limit applies to encoded bytes, not characters: 128 letters of two bytes each make 256
    // and are refused before anything of the key is written.
    if (bytes.size() > kMaxTextKeyBytes) {
        throw StoreError(QStringLiteral("Key \"%1…\" is %2 bytes long; text keys hold at most %3 bytes.")
                             .arg(key.text().left(40))
                             .arg(bytes.size())
                             .arg(kMaxTextKeyBytes));
    }
    out.u8(1);
    out.u8(quint8(bytes.size()));
    out.bytes(bytes);
}

BoxKey readKey(ByteReader& in)
{
    switch (in.u8()) {
    case 0:
        return BoxKey(in.u32());
    case 1:
        return BoxKey(in.utf8(in.u8()));
    default:
        throw StoreError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
    }
}

} // namespace kinelo::store

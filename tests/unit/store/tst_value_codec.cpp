// The value encoding of box files: tags, record bodies, and the errors of reading and writing.

#include "store/codec.h"
#include "store/local_box.h"
#include "support/store_test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kinelo;
using namespace kinelo::store;
using kinelo::test::recordAdapters;
using kinelo::test::sampleMovie;

namespace {

// A record type that no adapter knows.
struct Unregistered
{
    int x = 0;
    friend bool operator==(const Unregistered&, const Unregistered&) = default;
};

// The static is built on the first call and lives until the program ends, so the pointer kept in
// writeErrors() stays valid.
const AdapterRegistry& emptyRegistry()
{
    static const AdapterRegistry registry;
    return registry;
}

// Knows SeriesNewsItem but not the Movie inside it.
const AdapterRegistry& newsItemOnlyRegistry()
{
    static const AdapterRegistry registry = [] {
        AdapterRegistry r;
        // Leaving Movie out makes writing fail in the middle: the outer record finds its adapter,
        // and the error arises only at its third field.
        r.registerAdapter<SeriesNewsItemAdapter>();
        return r;
    }();
    return registry;
}

// Gives the bare value, its tag followed by its content, without the length, key and checksum that
// a frame adds. A type that the registry does not know raises StoreError.
QByteArray encode(const Value& value, const AdapterRegistry& adapters = recordAdapters())
{
    ByteWriter out;
    writeValue(out, value, adapters);
    return out.take();
}

// A record body written by hand, so that fields can be left out or given the wrong type.
QByteArray recordBytes(quint8 tag, const FieldList& fields)
{
    // Writes the tag, a one-byte field count, then for each field its number and a complete tagged
    // value. For tag 32 with fields 1 and 2 the bytes begin 20 02 01, followed by the first value.
    // The count is cut to one byte, so a list may hold at most 255 fields.
    ByteWriter out;
    out.u8(tag);
    out.u8(quint8(fields.size()));
    for (const auto& [number, value] : fields) {
        out.u8(number);
        writeValue(out, value, recordAdapters());
    }
    return out.take();
}

// The error that reading bytes as one value raises, or an empty text when it succeeds.
QString readError(QByteArrayView bytes, const AdapterRegistry& adapters = recordAdapters())
{
    try {
        ByteReader in(bytes);
        // The value is dropped and leftover bytes are not looked at; only the error matters here.
        // Exceptions other than StoreError pass through to the test.
        readValue(in, adapters);
    } catch (const StoreError& error) {
        return error.message();
    }
    return {};
}

QString unknownTypeIdError(int tag)
{
    // The tag is shown in decimal: byte 0x28 is reported as 40.
    return QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?")
        .arg(tag);
}

Category sampleCategory()
{
    return {7, QStringLiteral("اکشن"), 12};
}

SeriesNewsItem sampleNewsItem()
{
    return {QStringLiteral("فصل دوم منتشر شد"), QStringLiteral("2024-03-01 18:30"), sampleMovie(3)};
}

// The film is passed by value and moved into the request; std::nullopt gives a request without
// one.
MovieRequest sampleRequest(std::optional<Movie> film)
{
    return {41, 2, QStringLiteral("پدرخوانده"), QStringLiteral("1402/12/01"), std::move(film)};
}

// One row for the tests that go through all the tags. A new kind of value added to
// valuesOfEveryTag() is covered by both roundTrip() and everyPrefixIsNotEnoughBytes().
struct TaggedValue
{
    const char* name;
    Value value;
    int tag; // the tag it is written with
};

// One value of every tag, records included.
QList<TaggedValue> valuesOfEveryTag()
{
    // Qt's UTF-8 decoding drops a leading byte order mark by default, so this text comes back one
    // character short unless the codec takes care to keep it.
    const QString persianWithBom = QChar(0xFEFF) + QStringLiteral("سلام دنیا");
    // Mixes text, integer, none, list, boolean and real in one map, so the codec cannot rely on a
    // common element type.
    const ValueMap map{{Value("type"), Value(3), Value()},
                       {Value(QStringList{QStringLiteral("ژانر")}), Value(true), Value(2.5)}};
    // The two ends of the 32-bit integer key range and a text key, since the two kinds of key are
    // told apart by a type byte.
    const KeyRefs refs{QStringLiteral("save_movies"),
                       {BoxKey(0u), BoxKey(0xFFFFFFFFu), BoxKey(QStringLiteral("پیوند"))}};
    const UserComment comment{
        9, QStringLiteral("عالی بود"), QStringLiteral("دیروز"), true, sampleMovie(8), false};
    const DownloadRecord download{sampleMovie(6),
                                  "https://f.test/a.mkv",
                                  7340032,
                                  "/home/u/a.mkv",
                                  false,
                                  0.25,
                                  true,
                                  false,
                                  77,
                                  QStringLiteral("قسمت ۳")};
    const Banner banner{2, "https://i.test/b.jpg", "https://i.test/B.jpg", "https://l.test"};
    const DrovaneEntry entry{"https://t.test/1.jpg", QStringLiteral("عنوان - file.mkv (1.5Gb)"),
                             "https://d.test/file.mkv"};
    // Several rows are edge cases. 2^53 in the integer list is still exact, while one more would
    // be rounded, as integersBeyond2To53AreRounded() shows. Real U+FFFD characters must survive,
    // so invalid UTF-8 cannot be detected by searching the decoded text for them. The byte list
    // holds zero and values above 0x7f, and its explicit size of 4 keeps the leading zero from
    // ending it. Every value must equal itself after decoding, so NaN would not fit here.
    return {
        {"none", Value(), 0},
        {"integer", Value(qint64(1) << 40), 1},
        {"negative integer", Value(-42), 1},
        {"real", Value(3.25), 2},
        {"negative real", Value(-0.001), 2},
        {"true", Value(true), 3},
        {"false", Value(false), 3},
        {"ascii text", Value("version"), 4},
        {"persian text with initial BOM", Value(persianWithBom), 4},
        {"empty text", Value(QString()), 4},
        {"text holding a real replacement character",
         Value(QStringLiteral("فیلم ") + QChar(0xFFFD) + QStringLiteral(" دوبله")), 4},
        {"byte list", Value(QByteArray("\x00\x7f\x80\xff", 4)), 5},
        {"integer list", Value(QList<qint64>{0, -1, qint64(1) << 53}), 6},
        {"real list", Value(QList<double>{0.5, -2.75}), 7},
        {"boolean list", Value(QList<bool>{true, false, true}), 8},
        {"text list", Value(QStringList{QStringLiteral("کمدی"), QString(), "drama"}), 9},
        {"list holding a none", Value(ValueList{Value(1), Value(), Value("x")}), 10},
        {"empty list", Value(ValueList{}), 10},
        {"map", Value(map), 11},
        {"key refs", Value(refs), 12},
        {"Category", Value::record(sampleCategory()), 32},
        {"Movie", Value::record(sampleMovie(12)), 33},
        {"SeriesNewsItem", Value::record(sampleNewsItem()), 35},
        {"MovieRequest with film", Value::record(sampleRequest(sampleMovie(5))), 37},
        {"MovieRequest without film", Value::record(sampleRequest(std::nullopt)), 37},
        {"UserComment", Value::record(comment), 38},
        {"DownloadRecord", Value::record(download), 39},
        {"Banner", Value::record(banner), 42},
        {"DrovaneEntry", Value::record(entry), 43},
        {"PlaybackMark", Value::record(PlaybackMark{90.5, 180.0, -300}), 44},
    };
}

} // namespace

// Pins the encoding from three sides: exact bytes for chosen values, a round trip for every tag,
// and the errors for bytes or types that cannot be handled. Qt Test calls each slot ending in
// _data first and then runs the slot of the same name once per row.
class TestValueCodec : public QObject
{
    Q_OBJECT

private slots:
    void versionSettingIsOneFrame();
    void roundTrip_data();
    void roundTrip();
    void categoryHasFieldsOneToThree();
    void nestedMovieIsWrittenAsTag33();
    void requestWithoutFilmReadsFilmAbsent_data();
    void requestWithoutFilmReadsFilmAbsent();
    void integersBeyond2To53AreRounded_data();
    void integersBeyond2To53AreRounded();
    void readErrors_data();
    void readErrors();
    void everyPrefixIsNotEnoughBytes();
    void invalidUtf8Fails_data();
    void invalidUtf8Fails();
    void unreadableRecords_data();
    void unreadableRecords();
    void writeErrors_data();
    void writeErrors();
};

void TestValueCodec::versionSettingIsOneFrame()
{
    QTemporaryDir dir;
    LocalBox box(dir.path(), QStringLiteral("setting"), recordAdapters());
    // The length of 25 counts the whole frame, itself and the checksum included: 4 for the length,
    // 9 for the key, 8 for the value and 4 for the CRC. Numbers are little-endian, so 25 is
    // written 19 00 00 00.
    QVERIFY(box.put(QStringLiteral("version"), Value("abc")).ok());

    // length 25, key type 1, key length 7, "version", tag 4, count 3, "abc", CRC-32 of the rest
    const QByteArray expected =
        QByteArray::fromHex("19000000 01 07 76657273696f6e 04 03000000 616263 a93a208f");
    // The box is still open, so put() must have handed its bytes to the file before returning.
    // Comparing the whole file also shows that nothing stands before or after the frame.
    QCOMPARE(test::readFile(box.paths().data), expected);
}

void TestValueCodec::roundTrip_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<int>("tag");

    for (const TaggedValue& v : valuesOfEveryTag())
        QTest::newRow(v.name) << v.value << v.tag;
}

void TestValueCodec::roundTrip()
{
    QFETCH(Value, value);
    QFETCH(int, tag);

    const QByteArray bytes = encode(value);
    QCOMPARE(int(quint8(bytes.at(0))), tag);

    ByteReader in(bytes);
    const Value decoded = readValue(in, recordAdapters());
    // Leftover bytes would mean that the reader took less than the writer wrote, and the next
    // value in a list or record would then start at the wrong place.
    QCOMPARE(in.remaining(), 0);
    QVERIFY(decoded == value);
    // Encoding again also catches a difference that operator== overlooks.
    QCOMPARE(encode(decoded), bytes);
}

void TestValueCodec::categoryHasFieldsOneToThree()
{
    const Category category = sampleCategory();
    const QByteArray bytes = encode(Value::record(category));
    ByteReader in(bytes);

    QCOMPARE(in.u8(), 32);
    QCOMPARE(in.u8(), 3);
    const QList<Value> fields = {Value(category.id), Value(category.name),
                                 Value(category.count_movie)};
    // Category numbers its fields from 1, while SeriesNewsItem starts at 0. Field number n is
    // therefore compared with index n - 1.
    for (int number = 1; number <= 3; ++number) {
        QCOMPARE(in.u8(), number);
        QVERIFY(readValue(in, recordAdapters()) == fields[number - 1]);
    }
    QCOMPARE(in.remaining(), 0);
}

void TestValueCodec::nestedMovieIsWrittenAsTag33()
{
    const SeriesNewsItem item = sampleNewsItem();
    const QByteArray bytes = encode(Value::record(item));
    ByteReader in(bytes);

    QCOMPARE(in.u8(), 35);
    QCOMPARE(in.u8(), 3);
    QCOMPARE(in.u8(), 0);
    QVERIFY(readValue(in, recordAdapters()) == Value(item.title));
    QCOMPARE(in.u8(), 1);
    QVERIFY(readValue(in, recordAdapters()) == Value(item.time_created));
    QCOMPARE(in.u8(), 2);
    // Looks at the tag through position() without consuming it, because readValue() needs to read
    // that byte itself.
    QCOMPARE(quint8(bytes.at(in.position())), 33);
    QVERIFY(readValue(in, recordAdapters()) == Value::record(item.movie));
    QCOMPARE(in.remaining(), 0);
}

void TestValueCodec::requestWithoutFilmReadsFilmAbsent_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const MovieRequest request = sampleRequest(std::nullopt);
    QTest::newRow("film written as none") << encode(Value::record(request));
    // The count byte says 4 and field 4, the film, is absent. The reader has to take the missing
    // field as no film, with the same result as the row above, where none is written out.
    QTest::newRow("film field left out") << recordBytes(
        37,
        {{0, request.id}, {1, request.status}, {2, request.movie_name}, {3, request.created_at}});
}

void TestValueCodec::requestWithoutFilmReadsFilmAbsent()
{
    QFETCH(QByteArray, bytes);

    ByteReader in(bytes);
    const Value value = readValue(in, recordAdapters());
    const MovieRequest* request = value.recordAs<MovieRequest>();
    // Stops the test before a null pointer is dereferenced in the lines below.
    QVERIFY(request);
    QCOMPARE(*request, sampleRequest(std::nullopt));
    QVERIFY(!request->movie.has_value());
}

void TestValueCodec::integersBeyond2To53AreRounded_data()
{
    QTest::addColumn<Value>("written");
    QTest::addColumn<Value>("read");

    const qint64 p53 = qint64(1) << 53;
    // Rounding is that of a double, which has 53 significant bits: 9007199254740993 lies halfway
    // between 9007199254740992 and 9007199254740994 and goes to the even neighbour, 2^53.
    QTest::newRow("2^53 + 1") << Value(p53 + 1) << Value(p53);
    QTest::newRow("-(2^53 + 1)") << Value(-p53 - 1) << Value(-p53);
    // Elements of a list follow the same rule one by one; the 5 next to the large number is
    // unchanged.
    QTest::newRow("in an integer list")
        << Value(QList<qint64>{p53 + 1, 5}) << Value(QList<qint64>{p53, 5});
}

void TestValueCodec::integersBeyond2To53AreRounded()
{
    QFETCH(Value, written);
    QFETCH(Value, read);

    const QByteArray bytes = encode(written);
    ByteReader in(bytes);
    QVERIFY(readValue(in, recordAdapters()) == read);
}

void TestValueCodec::readErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withAdapters");
    QTest::addColumn<QString>("error");

    const QString notEnough = QStringLiteral("Not enough bytes available.");
    // A readable record that the rows below damage in one place each, so that only the damage can
    // cause the error.
    const QByteArray category = encode(Value::record(sampleCategory()));

    QTest::newRow("nothing") << QByteArray() << true << notEnough;
    QTest::newRow("integer cut short") << QByteArray::fromHex("01000000") << true << notEnough;
    QTest::newRow("text shorter than its count")
        << QByteArray::fromHex("0405000000 616263") << true << notEnough;
    // The count claims 4294967295 elements with a single byte behind it. The reader must report
    // the shortage and not fail while making room for that many.
    QTest::newRow("list count beyond the bytes")
        << QByteArray::fromHex("06 ffffffff 00") << true << notEnough;
    QTest::newRow("record cut short") << category.chopped(1) << true << notEnough;
    // Byte 1 is the field count. Changing it from 3 to 4 in a copy makes the reader look for a
    // fourth field after the last byte.
    QTest::newRow("record with fewer fields than its count")
        << QByteArray(category).replace(1, 1, "\x04") << true << notEnough;
    QTest::newRow("tag 40 has no adapter")
        << QByteArray::fromHex("2800") << true << unknownTypeIdError(40);
    // Encoded with all the adapters but read with none, so the bytes are sound and only the
    // registry is at fault.
    QTest::newRow("Movie with no adapters registered")
        << encode(Value::record(sampleMovie(1))) << false << unknownTypeIdError(33);
    // Tag 12, a count of one key, the one-letter box name "x", then key type 2 where a known type
    // is expected.
    QTest::newRow("key refs with key type 2")
        << QByteArray::fromHex("0c01000000 0178 0200000000") << true
        << QStringLiteral("Unsupported key type. Frame might be corrupted.");
}

void TestValueCodec::readErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withAdapters);
    QFETCH(QString, error);

    QCOMPARE(readError(bytes, withAdapters ? recordAdapters() : emptyRegistry()), error);
}

// Values carry their own sizes, so no strict prefix of an encoding can be read as a value.
void TestValueCodec::everyPrefixIsNotEnoughBytes()
{
    // All the values go into one list, so the cuts fall inside every kind of value and on every
    // border between two.
    ValueList all;
    for (const TaggedValue& v : valuesOfEveryTag())
        all.push_back(v.value);
    const QByteArray bytes = encode(Value(all));

    // Starts with no bytes at all and stops one short of the full encoding, which would be
    // readable.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const QString error = readError(QByteArrayView(bytes).first(length));
        // Also catches a prefix that was read without error, since readError() then returns an
        // empty text. The failure names the length of the prefix.
        if (error != QLatin1String("Not enough bytes available."))
            QFAIL(qPrintable(QStringLiteral("prefix of %1 bytes: \"%2\"").arg(length).arg(error)));
    }
}

void TestValueCodec::invalidUtf8Fails_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // In all these rows the counts agree with the bytes present, so the text itself is the only
    // reason to fail.
    QTest::newRow("lone continuation byte") << QByteArray::fromHex("0401000000 80");
    QTest::newRow("byte 0xff") << QByteArray::fromHex("0403000000 61ff62");
    // d8 opens a two-byte sequence, but the text ends before its second byte.
    QTest::newRow("sequence cut at the end") << QByteArray::fromHex("0402000000 61d8");
    // Two bytes for a slash, which UTF-8 allows only as the single byte 2f.
    QTest::newRow("overlong slash") << QByteArray::fromHex("0402000000 c0af");
    // The bytes decode to U+D800, half of a surrogate pair, which UTF-8 does not permit.
    QTest::newRow("surrogate") << QByteArray::fromHex("0403000000 eda080");
    QTest::newRow("in a text list") << QByteArray::fromHex("0901000000 0100000080");
    QTest::newRow("in a text key") << QByteArray::fromHex("0c01000000 0178 010180");
    // The key count is zero, so the bad name must be noticed even when no key follows.
    QTest::newRow("in a referenced box name") << QByteArray::fromHex("0c00000000 0180");
}

void TestValueCodec::invalidUtf8Fails()
{
    QFETCH(QByteArray, bytes);

    ByteReader in(bytes);
    QVERIFY_THROWS_EXCEPTION(StoreError, readValue(in, recordAdapters()));
}

void TestValueCodec::unreadableRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // These bodies are well formed and end where they should, but their fields do not fit the
    // type. Category needs its count, unlike the film of a MovieRequest, which may be left out.
    QTest::newRow("Category without its count") << recordBytes(32, {{1, 7}, {2, "name"}});
    QTest::newRow("Category with a none count")
        << recordBytes(32, {{1, 7}, {2, "name"}, {3, Value()}});
    // Text is not converted to a number, even when it consists of digits.
    QTest::newRow("Category with a text id") << recordBytes(32, {{1, "7"}, {2, "name"}, {3, 12}});
    // Shifted by one, so field 3 is missing and field 1 holds text where the id belongs.
    QTest::newRow("Category written from field 0")
        << recordBytes(32, {{0, 7}, {1, "name"}, {2, 12}});
    QTest::newRow("SeriesNewsItem without its film")
        << recordBytes(35, {{0, "title"}, {1, "time"}});
    QTest::newRow("SeriesNewsItem with a none film")
        << recordBytes(35, {{0, "title"}, {1, "time"}, {2, Value()}});
    QTest::newRow("MovieRequest whose film is a Category") << recordBytes(
        37, {{0, 1}, {1, 0}, {2, "n"}, {3, "t"}, {4, Value::record(sampleCategory())}});
}

void TestValueCodec::unreadableRecords()
{
    QFETCH(QByteArray, bytes);

    // Only the presence of an error is checked, so the wording for these cases is free to change.
    QVERIFY(!readError(bytes).isEmpty());
}

void TestValueCodec::writeErrors_data()
{
    QTest::addColumn<Value>("value");
    // An index into the array in writeErrors(): 0 is the full registry, 1 the empty one, 2 the one
    // without Movie. The order there must match these numbers.
    QTest::addColumn<int>("registry");
    QTest::addColumn<QString>("error");

    // The message gives the type name without its namespace.
    const auto cannotWrite = [](const char* type) {
        return QStringLiteral(
                   "Cannot write, unknown type: %1. Did you forget to register an adapter?")
            .arg(QLatin1String(type));
    };
    QTest::newRow("record type without adapter")
        << Value::record(Unregistered{1}) << 0 << cannotWrite("Unregistered");
    QTest::newRow("inside a list") << Value(ValueList{Value(1), Value::record(Unregistered{})}) << 0
                                   << cannotWrite("Unregistered");
    QTest::newRow("Category with no adapters registered")
        << Value::record(sampleCategory()) << 1 << cannotWrite("Category");
    // The error names the inner type that lacks an adapter, not the record that holds it.
    QTest::newRow("Movie inside a SeriesNewsItem, no Movie adapter")
        << Value::record(sampleNewsItem()) << 2 << cannotWrite("Movie");
}

void TestValueCodec::writeErrors()
{
    QFETCH(Value, value);
    QFETCH(int, registry);
    QFETCH(QString, error);

    const AdapterRegistry* registries[] = {&recordAdapters(), &emptyRegistry(),
                                           &newsItemOnlyRegistry()};
    // An earlier frame stands in the buffer, so the last check can tell an untouched buffer from
    // one that was emptied.
    QByteArray frames = test::frameOf(1u, Value("earlier frame"));
    const QByteArray before = frames;
    try {
        appendFrame(frames, 2u, &value, *registries[registry]);
        QFAIL("the value was written");
    } catch (const StoreError& e) {
        QCOMPARE(e.message(), error);
    }
    // A failed append must leave no partial frame behind. The SeriesNewsItem row matters most,
    // since its error comes after the outer record has been started.
    QCOMPARE(frames, before);
}

QTEST_GUILESS_MAIN(TestValueCodec)
#include "tst_value_codec.moc"

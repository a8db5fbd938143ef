/*
 * Checks the dump command for box files by running the built kinelo-tool as a process of its own.
 * The tests write boxes through LocalBox, or craft the bytes themselves, then compare the tool's
 * standard output, error output and exit code with fixed texts. The codes expected are 0 for a
 * dump, 1 for a file that cannot be read or decoded and 2 for wrong arguments. The test functions
 * share one temporary folder and one adapter registry, so each box or file needs a name of its
 * own.
 */
#include "store/frame.h"
#include "store/local_box.h"
#include "store/record_adapters.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace kinelo;
using namespace kinelo::store;

namespace {

// The default exit code of -1 marks a run without a normal end; it matches none of the codes the
// tests expect, so such a run fails its test.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to 30 seconds. A tool that does not start, hangs or crashes yields the default ToolRun,
// and whatever it had printed is dropped.
ToolRun runTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KINELO_TOOL_PATH), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The check macros return from this helper only: after a failure the test is marked as failed, but
// its caller still runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every value set here appears in kSampleMovieJson, so the two must change together. The
// description holds a real line break to exercise escaping inside a nested record.
Movie sampleMovie()
{
    Movie m;
    m.id = 7;
    m.cat_id = 2;
    m.time = 118;
    m.country_creator = QStringLiteral("ایران");
    m.is_irani = true;
    m.year_created = 1399;
    m.seen = 5;
    m.imdb_rate = 7.5;
    m.name_fa = QStringLiteral("درباره الی");
    m.name_en = QStringLiteral("About Elly");
    m.description = QStringLiteral("خط اول\nخط دوم");
    m.image = QStringLiteral("posters/7.jpg");
    m.trailer = QStringLiteral("trailers/7.mp4");
    m.server_address = QStringLiteral("https://files.example");
    return m;
}

// The dump of sampleMovie(), with field numbers as names. Being raw text, the \n in field 14 is a
// backslash and an n, which is the escaped form the tool prints. Fields 6 to 9 and 18 are not set
// by sampleMovie() and are expected as false.
const char* const kSampleMovieJson =
    R"({"type": 1, "fields": {"0": 7, "1": 2, "2": 118, "3": "ایران", "4": true, )"
    R"("5": 1399, "6": false, "7": false, "8": false, "9": false, "10": 5, "11": 7.5, )"
    R"("12": "درباره الی", "13": "About Elly", "14": "خط اول\nخط دوم", )"
    R"("15": "posters/7.jpg", "16": "trailers/7.mp4", "17": "https://files.example", )"
    R"("18": false}})";

} // namespace

class BoxDumpTest : public QObject
{
    Q_OBJECT

private:
    // Gives a box's data file without opening the box, so a test can name the file after its
    // LocalBox is gone.
    QString dataFile(const QString& box) const { return BoxPaths::of(m_dir.path(), box).data; }

    QTemporaryDir m_dir;
    AdapterRegistry m_adapters;

private slots:
    // Runs once before the other tests. The record rows need the adapters registered before their
    // boxes are written.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        registerRecordAdapters(m_adapters);
    }

    void printsEachKindOfValue_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QByteArray>("json");

        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("none") << Value() << QByteArray("null");
        QTest::newRow("integer") << Value(-42) << QByteArray("-42");
        // The expected number is one less than the value stored: 2^53 + 1 has no double of its
        // own, and the output holds the neighbour that a double can represent.
        QTest::newRow("integer beyond 2^53")
            << Value(qint64(9007199254740993)) << QByteArray("9007199254740992");
        // The ".0" keeps a whole real apart from the integer 14.
        QTest::newRow("whole real") << Value(14.0) << QByteArray("14.0");
        QTest::newRow("negative zero") << Value(-0.0) << QByteArray("-0.0");
        QTest::newRow("shortest digits") << Value(0.1) << QByteArray("0.1");
        QTest::newRow("large real") << Value(1e300) << QByteArray("1e+300");
        QTest::newRow("small real") << Value(2.5e-8) << QByteArray("2.5e-08");
        // JSON has no number for NaN or the infinities, so they are expected as strings.
        QTest::newRow("NaN") << Value(std::nan("")) << QByteArray(R"("NaN")");
        QTest::newRow("infinity") << Value(inf) << QByteArray(R"("Infinity")");
        QTest::newRow("minus infinity") << Value(-inf) << QByteArray(R"("-Infinity")");
        QTest::newRow("true") << Value(true) << QByteArray("true");
        QTest::newRow("false") << Value(false) << QByteArray("false");
        // Not a raw string: moc's scanner loses track of the escaped quotes in one.
        QTest::newRow("text escapes")
            << Value(QStringLiteral("a\"b\\c\n\t\r\b\f\x01\x1f/"))
            << QByteArray("\"a\\\"b\\\\c\\n\\t\\r\\b\\f\\u0001\\u001f/\"");
        QTest::newRow("text Persian")
            << Value(QStringLiteral("سلام دنیا")) << QByteArray(R"("سلام دنیا")");
        // The length is given because the data starts with a zero byte, which would otherwise end
        // the literal. The bytes 00 01 ff split into the 6-bit groups 0, 0, 7 and 63, which Base64
        // writes as AAH/.
        QTest::newRow("byte list")
            << Value(QByteArray("\x00\x01\xff", 3)) << QByteArray(R"({"bytes": "AAH/"})");
        QTest::newRow("integer list") << Value(QList<qint64>{3, -1}) << QByteArray("[3, -1]");
        QTest::newRow("empty integer list") << Value(QList<qint64>{}) << QByteArray("[]");
        QTest::newRow("real list") << Value(QList<double>{1.0, 0.5}) << QByteArray("[1.0, 0.5]");
        QTest::newRow("boolean list")
            << Value(QList<bool>{true, false}) << QByteArray("[true, false]");
        QTest::newRow("text list") << Value(QStringList{QStringLiteral("x"), QStringLiteral("ی")})
                                   << QByteArray(R"(["x", "ی"])");
        QTest::newRow("other list")
            << Value(ValueList{Value(), Value(1), Value("a")}) << QByteArray(R"([null, 1, "a"])");
        // Names in a JSON object must be strings, so a map is printed as pairs, which keep the
        // integer key 2 apart from a text "2". The first key belongs to the first value, and so
        // on.
        QTest::newRow("map") << Value(ValueMap{/*keys*/ {Value("a"), Value(2)},
                                               /*values*/ {Value(1), Value(true)}})
                             << QByteArray(R"({"map": [["a", 1], [2, true]]})");
        QTest::newRow("references")
            << Value(KeyRefs{QStringLiteral("movies"), {BoxKey(3), BoxKey("k")}})
            << QByteArray(R"({"refs": "movies", "keys": [3, "k"]})");
        QTest::newRow("record") << Value::record(Category{4, QStringLiteral("اکشن"), 12})
                                << QByteArray(
                                       R"({"type": 0, "fields": {"1": 4, "2": "اکشن", "3": 12}})");
        // The nested record is printed in the same form as one on its own; the final braces close
        // the outer fields and the outer record.
        QTest::newRow("record with a nested Movie")
            << Value::record(SeriesNewsItem{QStringLiteral("فصل جدید"), QStringLiteral("1402"),
                                            sampleMovie()})
            << QByteArray(R"({"type": 3, "fields": {"0": "فصل جدید", "1": "1402", "2": )") +
                   kSampleMovieJson + "}}";
    }

    void printsEachKindOfValue()
    {
        QFETCH(Value, value);
        QFETCH(QByteArray, json);
        const QString box = QStringLiteral("value_%1").arg(QTest::currentDataTag());
        {
            // The inner scope closes the box before the tool reads its file.
            LocalBox localBox(m_dir.path(), box, m_adapters);
            QVERIFY(localBox.put(0u, value).ok());
        }
        const ToolRun run = runTool({"box", "dump", dataFile(box)});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, R"({"key": 0, "value": )" + json + "}\n");
    }

    // Integer keys come before text keys, each kind in ascending order, whatever the order of
    // writing. Of the six changes, key 10 is removed and "b" is overwritten, which leaves 2, "a"
    // and "b" with the values 4, 3 and 5.
    void printsLiveKeysInKeyOrder()
    {
        LocalBox box(m_dir.path(), QStringLiteral("order"), m_adapters);
        QVERIFY(box.put("b", 1).ok());
        QVERIFY(box.put(10, 2).ok());
        QVERIFY(box.put("a", 3).ok());
        QVERIFY(box.put(2, 4).ok());
        QVERIFY(box.remove(10).ok());
        QVERIFY(box.put("b", 5).ok());

        // The box stays open: the tool must neither wait for nor take its lock.
        const ToolRun run = runTool({"box", "dump", box.paths().data});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray(R"({"key": 2, "value": 4})"
                                     "\n"
                                     R"({"key": "a", "value": 3})"
                                     "\n"
                                     R"({"key": "b", "value": 5})"
                                     "\n"));
    }

    // A frame ends in a four-byte checksum, so chopping three bytes leaves the second frame
    // incomplete while the first stays whole. The dump still counts as a success: the intact entry
    // is printed and the loss is told on the error output only.
    void reportsACutTailWithoutChangingTheFile()
    {
        const QString path = dataFile(QStringLiteral("cut"));
        {
            LocalBox box(m_dir.path(), QStringLiteral("cut"), m_adapters);
            QVERIFY(box.put(0u, "kept").ok());
            QVERIFY(box.put(1u, "cut short").ok());
        }
        QByteArray bytes = readFile(path);
        bytes.chop(3);
        writeFile(path, bytes);

        const ToolRun run = runTool({"box", "dump", path});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray("Recovering corrupted box.\n"));
        QCOMPARE(run.out, QByteArray(R"({"key": 0, "value": "kept"})"
                                     "\n"));
        // Recovery here must not truncate the file, as dumping is a read-only act.
        QCOMPARE(readFile(path), bytes);
    }

    void failsOnAFileItCannotReadOrDecode_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("error");

        // A frame whose checksum holds but whose value tag means nothing.
        QByteArray frame = QByteArray::fromHex("0e000000"
                                               "00"
                                               "05000000"
                                               "0d");
        // Room for the checksum. With it the frame has 4 + 1 + 4 + 1 + 4 = 14 bytes, the 0x0e in
        // its first field, so the length counts itself and the checksum too.
        frame += QByteArray(4, '\0');
        // The checksum covers everything before itself and is stored little-endian. It has to be
        // right, or the frame would look damaged and never reach the value tag 0x0d, the 13 in the
        // expected error.
        qToLittleEndian(crc32(frame.first(frame.size() - 4)), frame.data() + frame.size() - 4);
        const QString undecodable = m_dir.filePath(QStringLiteral("undecodable.box"));
        writeFile(undecodable, frame);

        QTest::newRow("missing") << m_dir.filePath(QStringLiteral("missing.box"))
                                 << QByteArray("No such file");
        QTest::newRow("directory") << m_dir.path() << QByteArray("directory");
        QTest::newRow("undecodable") << undecodable << QByteArray("Unknown value tag 13");
    }

    void failsOnAFileItCannotReadOrDecode()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, error);
        const ToolRun run = runTool({"box", "dump", path});
        QCOMPARE(run.exitCode, 1);
        // Only a part of the message is compared, as the rows fix just the reason.
        QVERIFY2(run.err.contains(error), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    void printsUsageForOtherArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("unknown command") << QStringList{"frobnicate"};
        QTest::newRow("box alone") << QStringList{"box"};
        QTest::newRow("dump without file") << QStringList{"box", "dump"};
        QTest::newRow("unknown box action") << QStringList{"box", "list", "x"};
        QTest::newRow("two files") << QStringList{"box", "dump", "a", "b"};
    }

    // Exit code 2 tells wrong arguments from the 1 of a failed dump. The file names in the rows
    // need not exist.
    void printsUsageForOtherArguments()
    {
        QFETCH(QStringList, arguments);
        const ToolRun run = runTool(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith("Usage:"), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(BoxDumpTest)
#include "tst_box_dump.moc"

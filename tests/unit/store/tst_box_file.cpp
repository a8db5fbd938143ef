// Box files on disk: their names, recovery from crashes, replay and writes that are refused.

#include "store/local_box.h"
#include "support/disk_full.h"
#include "support/store_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <memory>

using namespace kinelo;
using namespace kinelo::store;
using kinelo::test::frameOf;
using kinelo::test::readFile;
using kinelo::test::recordAdapters;
using kinelo::test::writeFile;

using BoxWrite = std::function<WriteStatus(LocalBox&)>;
// Lets a write travel as a test value: addColumn and QFETCH pass their data through Qt's meta-type
// system. The macro has to stand outside any namespace and before the first use of the type there.
Q_DECLARE_METATYPE(BoxWrite)

namespace {

const QString kBox = QStringLiteral("history");

// Local to this file, so the adapters from recordAdapters() cannot cover it; a record of this type
// is what the "record without adapter" row tries to store.
struct Unregistered
{
    friend bool operator==(const Unregistered&, const Unregistered&) = default;
};

// Returns a pointer so that a test can close the box with reset() and open it again. The reset()
// has to come first: in a bare "box = openBox(dir)" the new box would be built while the old one
// still holds the lock, and opening would throw.
std::unique_ptr<LocalBox> openBox(const QTemporaryDir& dir)
{
    return std::make_unique<LocalBox>(dir.path(), kBox, recordAdapters());
}

// Works out the path without opening a box, so a test can put bytes on disk before the box first
// reads them.
QString dataPath(const QTemporaryDir& dir)
{
    return BoxPaths::of(dir.path(), kBox).data;
}

// Keys as "1" for integers and "\"title\"" for texts, so that failures print readably.
QStringList keysOf(const LocalBox& box)
{
    QStringList keys;
    // The order is that of box.keys(): integers ascending, then texts. Keys 1, "title" and 3 print
    // as 1, 3, "title", whatever order they were written in.
    for (const BoxKey& key : box.keys())
        keys.append(key.isInteger() ? key.toDisplayString() : u'"' + key.text() + u'"');
    return keys;
}

// A frame with a valid checksum around any body (key and value bytes).
QByteArray rawFrame(const QByteArray& body)
{
    // Four bytes are reserved for the length, which counts itself, the body and the checksum: a
    // body of 7 bytes gives 7 + 8 = 15.
    QByteArray frame(4, '\0');
    qToLittleEndian(quint32(body.size() + 8), frame.data());
    frame += body;
    // The checksum covers the length field as well as the body, so it can be taken only after both
    // are in place. It is turned to little-endian first because its bytes are then copied as they
    // lie in memory.
    const quint32 crc = qToLittleEndian(crc32(frame));
    return frame + QByteArray(reinterpret_cast<const char*>(&crc), 4);
}

// Three frames: integer key 1, text key "title" holding a record, integer key 2.
struct ThreeFrames
{
    QByteArray first = frameOf(1u, Value("first"));
    QByteArray middle = frameOf(QStringLiteral("title"), Value::record(test::sampleMovie(4)));
    QByteArray last = frameOf(2u, Value(QList<qint64>{10, 20, 30}));
    QByteArray all() const { return first + middle + last; }
};

} // namespace

// Each slot ending in _data fills the rows for the slot of the same name. The tests share no
// state: each makes its own folder, declared before the box so that the box is closed before the
// folder is removed. The debug lines switched on in initTestCase matter, since an expected message
// that does not arrive fails the test.
class TestBoxFile : public QObject
{
    Q_OBJECT

private slots:
    // The store's debug lines, off by default, tell of the recoveries these tests check.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kinelo.store.debug=true")); }
    void dataFileIsNamedAfterTheBoxInLowerCase();
    void lastFrameCutShort_data();
    void lastFrameCutShort();
    void changedByteDropsFrameAndRest_data();
    void changedByteDropsFrameAndRest();
    void interruptedCompactionIsSettled_data();
    void interruptedCompactionIsSettled();
    void undecodableFrameFailsOpening_data();
    void undecodableFrameFailsOpening();
    void deletionsOfAbsentKeysReadAsEmpty();
    void autoIncrementKeysAreNeverReused();
    void addFailsWhenIntegerKeysRunOut();
    void refusedWriteChangesNothing_data();
    void refusedWriteChangesNothing();
    void writeThatCannotReachTheDisk_data();
    void writeThatCannotReachTheDisk();
    void longestTextKeyIsKept();
};

void TestBoxFile::dataFileIsNamedAfterTheBoxInLowerCase()
{
    QTemporaryDir dir;
    LocalBox box(dir.path(), QStringLiteral("movieActive"), recordAdapters());
    QVERIFY(box.put(0u, Value::record(test::sampleMovie(1))).ok());

    QVERIFY(QFileInfo(box.paths().data).fileName().startsWith(QLatin1String("movieactive.")));
    QVERIFY(QFileInfo::exists(box.paths().data));
    // Looks at every file listed in the folder, so a companion file that kept the capital A of the
    // given name would fail here too.
    for (const QString& file : QDir(dir.path()).entryList(QDir::Files))
        QVERIFY2(file.startsWith(QLatin1String("movieactive.")), qPrintable(file));
}

void TestBoxFile::lastFrameCutShort_data()
{
    QTest::addColumn<int>("kept");

    const ThreeFrames frames;
    // Runs from 1 to one byte less than the frame. With 0 or with all the bytes the file would end
    // on a frame boundary and there would be nothing to recover. Cuts at 1, 2 and 3 fall inside
    // the four-byte length field.
    for (int kept = 1; kept < frames.last.size(); ++kept)
        QTest::addRow("%d of %d bytes of the last frame", kept, int(frames.last.size())) << kept;
}

// Every cut is damage, a length field cut short included: if a tail were left behind, the
// next frame appended after it would be unreadable at the following opening.
void TestBoxFile::lastFrameCutShort()
{
    QFETCH(int, kept);

    const ThreeFrames frames;
    const QByteArray whole = frames.first + frames.middle;
    QTemporaryDir dir;
    writeFile(dataPath(dir), whole + frames.last.first(kept));

    // The message has to be announced before the box is opened, because recovery takes place
    // during opening.
    QTest::ignoreMessage(QtDebugMsg, "Recovering corrupted box.");
    auto box = openBox(dir);
    QCOMPARE(keysOf(*box), QStringList({"1", "\"title\""}));
    QVERIFY(box->get(1u) == Value("first"));
    QVERIFY(box->get(QStringLiteral("title")) == Value::record(test::sampleMovie(4)));
    // The tail is already gone from the disk after opening, before any write has been made.
    QCOMPARE(readFile(dataPath(dir)), whole);

    QVERIFY(box->put(3u, Value("after")).ok());
    box.reset();
    box = openBox(dir);
    QCOMPARE(keysOf(*box), QStringList({"1", "3", "\"title\""}));
    // The exact bytes show that the new frame directly follows the last whole one and that the
    // second opening changed nothing.
    QCOMPARE(readFile(dataPath(dir)), whole + frameOf(3u, Value("after")));
}

void TestBoxFile::changedByteDropsFrameAndRest_data()
{
    QTest::addColumn<int>("at");

    // Offsets follow the layout of the "title" frame: length in bytes 0 to 3, key type in 4, key
    // length in 5, the five letters in 6 to 10, the value tag in 11, and the checksum in the last
    // four bytes. A change to the frame format has to be followed here.
    const int size = int(ThreeFrames().middle.size());
    QTest::newRow("length, low byte") << 0;
    QTest::newRow("length, high byte") << 3;
    QTest::newRow("key type") << 4;
    QTest::newRow("key length") << 5;
    QTest::newRow("key text") << 7;
    QTest::newRow("value tag") << 11;
    QTest::newRow("value body") << size / 2;
    QTest::newRow("checksum") << size - 2;
}

void TestBoxFile::changedByteDropsFrameAndRest()
{
    QFETCH(int, at);

    const ThreeFrames frames;
    QByteArray middle = frames.middle;
    // Flipping one bit guarantees a different byte whatever was there before; writing a fixed
    // value could happen to leave the frame intact.
    middle[at] = char(middle[at] ^ 0x01);
    QTemporaryDir dir;
    writeFile(dataPath(dir), frames.first + middle + frames.last);

    QTest::ignoreMessage(QtDebugMsg, "Recovering corrupted box.");
    auto box = openBox(dir);
    // The last frame is undamaged, yet key 2 is missing: replay stops at the first bad frame and
    // gives up everything behind it.
    QCOMPARE(keysOf(*box), QStringList({"1"}));

    // The next write lands where the damage began, not after it.
    QVERIFY(box->put(5u, Value("after")).ok());
    // Both the changed frame and the intact one after it have been cut from the file, so key 5
    // comes straight after key 1.
    QCOMPARE(readFile(dataPath(dir)), frames.first + frameOf(5u, Value("after")));
    box.reset();
    box = openBox(dir);
    QCOMPARE(keysOf(*box), QStringList({"1", "5"}));
}

void TestBoxFile::interruptedCompactionIsSettled_data()
{
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<bool>("hasCompaction");
    QTest::addColumn<Value>("expected");

    // The data file decides: if it exists it wins, and the compaction file is used just when it
    // stands alone. With neither, key 1 reads as the empty Value.
    QTest::newRow("compaction file only: restored") << false << true << Value("compacted");
    QTest::newRow("both: compaction file deleted") << true << true << Value("data");
    QTest::newRow("neither: empty box") << false << false << Value();
}

void TestBoxFile::interruptedCompactionIsSettled()
{
    QFETCH(bool, hasData);
    QFETCH(bool, hasCompaction);
    QFETCH(Value, expected);

    QTemporaryDir dir;
    const BoxPaths paths = BoxPaths::of(dir.path(), kBox);
    const QByteArray compacted = frameOf(1u, Value("compacted"));
    // Two frames for the same key: replay has to let the later one win, so "data" is expected and
    // not "old". It also differs from "compacted", which tells which file was read.
    if (hasData)
        writeFile(paths.data, frameOf(1u, Value("old")) + frameOf(1u, Value("data")));
    if (hasCompaction)
        writeFile(paths.compaction, compacted);

    // The message may be announced for this row alone, since the others do not restore and a
    // message that stays away fails the test.
    const bool restoring = hasCompaction && !hasData;
    if (restoring)
        QTest::ignoreMessage(QtDebugMsg, "Restoring compacted file.");
    auto box = openBox(dir);
    QVERIFY(box->get(1u) == expected);
    // Holds for each row: once opened, no compaction file is left and a data file exists, even
    // when the folder began empty.
    QVERIFY(!QFileInfo::exists(paths.compaction));
    QVERIFY(QFileInfo::exists(paths.data));
    // Restoring takes the compaction file over byte for byte rather than writing its values anew.
    if (restoring)
        QCOMPARE(readFile(paths.data), compacted);
}

void TestBoxFile::undecodableFrameFailsOpening_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");

    // Each body is a key followed by a value, parted by a space that fromHex skips. In this row
    // the key is type 0 with the integer 1 in four little-endian bytes, and the value starts with
    // tag 0x28, which is the 40 in the message.
    QTest::newRow("tag 40")
        << QByteArray::fromHex("0001000000 2800")
        << "Cannot read, unknown typeId: 40. Did you forget to register an adapter?";
    QTest::newRow("key type 2") << QByteArray::fromHex("0201000000 00")
                                << "Unsupported key type. Frame might be corrupted.";
    // No text is given for this row, so the test asks just for a StoreError and leaves its wording
    // open.
    QTest::newRow("text that is not UTF-8")
        << QByteArray::fromHex("0001000000 0401000000 ff") << QString();
}

// A frame whose checksum holds was written like that: it is not cut away but reported.
void TestBoxFile::undecodableFrameFailsOpening()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);

    QTemporaryDir dir;
    // A good frame comes first, so opening fails in the middle of replay and not at the start of
    // the file.
    const QByteArray bytes = frameOf(1u, Value("good")) + rawFrame(body);
    writeFile(dataPath(dir), bytes);

    // If the failed opening kept the lock, the second attempt would throw an error about the lock,
    // and its text would not match in the rows that give one.
    for (int attempt = 0; attempt < 2; ++attempt) { // the second shows the lock was let go
        try {
            openBox(dir);
            QFAIL("the box opened");
        } catch (const StoreError& e) {
            if (!error.isEmpty())
                QCOMPARE(e.message(), error);
        }
    }
    // Neither attempt cut the file: the good frame and the undecodable one are both still there.
    QCOMPARE(readFile(dataPath(dir)), bytes);
}

void TestBoxFile::deletionsOfAbsentKeysReadAsEmpty()
{
    QTemporaryDir dir;
    // A frame with a null value is a deletion. None of these three keys was ever put, so each
    // deletion has nothing to remove.
    const QByteArray deletions =
        frameOf(1u, nullptr) + frameOf(QStringLiteral("x"), nullptr) + frameOf(7u, nullptr);
    writeFile(dataPath(dir), deletions);

    auto box = openBox(dir);
    QVERIFY(box->isEmpty());
    // A deletion that removed nothing is not counted as a dead frame, and the file is left as it
    // was.
    QCOMPARE(box->deadFrames(), 0);
    QCOMPARE(readFile(dataPath(dir)), deletions);
    QCOMPARE(box->add(Value("first")).key, 0u); // deleting 7 set no key
}

void TestBoxFile::autoIncrementKeysAreNeverReused()
{
    QTemporaryDir dir;
    // Key 7 was put and then deleted, so it still counts as used. Key 20 appears just in a
    // deletion and does not count, nor does the text key. The highest used integer is therefore 7
    // and the next add gets 8.
    writeFile(dataPath(dir), frameOf(3u, Value("a")) + frameOf(7u, Value("b")) +
                                 frameOf(7u, nullptr) + frameOf(QStringLiteral("z"), Value("c")) +
                                 frameOf(20u, nullptr));

    auto box = openBox(dir);
    QCOMPARE(box->add(Value("d")).key, 8u);
    QVERIFY(box->remove(8u).ok());
    QCOMPARE(box->add(Value("e")).key, 9u);
    // Clearing empties the box but not its counter: 8 and 9 have been given out, so the next key
    // is 10 and not 0.
    QVERIFY(box->clear().ok());
    QCOMPARE(box->add(Value("f")).key, 10u);

    box.reset();
    box = openBox(dir);
    QCOMPARE(keysOf(*box), QStringList({"10"}));
    // After reopening the counter has to come from the file, which holds key 10, so 11 follows.
    QCOMPARE(box->add(Value("g")).key, 11u);
}

void TestBoxFile::addFailsWhenIntegerKeysRunOut()
{
    QTemporaryDir dir;
    auto box = openBox(dir);
    // 0xFFFFFFFF is the largest 32-bit key, so the next one would be 4294967296 and no longer fit.
    // The free keys below it are not used instead: add reports an error, returns no key and stores
    // nothing.
    QVERIFY(box->put(0xFFFFFFFFu, Value("last")).ok());

    const AddResult result = box->add(Value("one more"));
    QVERIFY(!result.key);
    QVERIFY(!result.status.ok());
    QCOMPARE(box->size(), 1);
}

void TestBoxFile::refusedWriteChangesNothing_data()
{
    QTest::addColumn<BoxWrite>("write");
    QTest::addColumn<QString>("errorMentions");

    // One byte over the limit of 255. This key and the Persian one fail alike, which shows that
    // the limit counts UTF-8 bytes and not letters.
    const QString asciiKey(256, u'k');
    const QString persianKey(128, QChar(0x0628)); // 128 letters, 256 bytes of UTF-8
    QTest::newRow("text key of 256 ASCII bytes")
        << BoxWrite([=](LocalBox& box) { return box.put(asciiKey, Value("v")); }) << "255";
    // The key is captured by value because the row is run after this function has returned and its
    // locals are gone.
    QTest::newRow("text key of 128 Persian letters")
        << BoxWrite([=](LocalBox& box) { return box.put(persianKey, Value("v")); }) << "255";
    // The bad key stands between two good pairs. Key 5 must not be stored either, so putAll has to
    // check the whole list before it changes anything.
    QTest::newRow("long key among good pairs") << BoxWrite([=](LocalBox& box) {
        return box.putAll({{5u, Value("fine")}, {persianKey, Value("v")}, {"k", Value(1)}});
    }) << "255";
    QTest::newRow("record without adapter")
        << BoxWrite([](LocalBox& box) { return box.put(5u, Value::record(Unregistered{})); })
        << "Unregistered";
}

void TestBoxFile::refusedWriteChangesNothing()
{
    QFETCH(BoxWrite, write);
    QFETCH(QString, errorMentions);

    QTemporaryDir dir;
    auto box = openBox(dir);
    QVERIFY(box->put(1u, Value("kept")).ok());
    const QByteArray before = readFile(dataPath(dir));
    // Created after the first put, so it counts signals from the refused write alone.
    QSignalSpy changed(box.get(), &LocalBox::changed);

    const WriteStatus status = write(*box);
    QVERIFY2(status.error.contains(errorMentions), qPrintable(status.error));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(keysOf(*box), QStringList({"1"}));
    QCOMPARE(readFile(dataPath(dir)), before);

    // The box stays usable after a refusal, and reopening shows that the refused write left
    // nothing behind in the file that would spoil the frame after it.
    QVERIFY(box->put(2u, Value("next")).ok());
    box.reset();
    box = openBox(dir);
    QCOMPARE(keysOf(*box), QStringList({"1", "2"}));
}

// The file keeps what it held. A change to be undone leaves memory as the file has it; any other
// stays in memory for the run and reaches the file with the next write that can be made.
void TestBoxFile::writeThatCannotReachTheDisk_data()
{
    using store::OnWriteFailure;
    QTest::addColumn<BoxWrite>("write");
    QTest::addColumn<QStringList>("keysInMemory");
    QTest::addColumn<QStringList>("keysKept");  // after one more write, once the disk has room

    // Without OnWriteFailure::Undo the change stays in memory although the write failed: key 3 is
    // there at once and is on disk after the put of key 9.
    QTest::newRow("put") << BoxWrite([](LocalBox& box) { return box.put(3u, Value("three")); })
                         << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3", "9"};
    QTest::newRow("put, undone")
        << BoxWrite([](LocalBox& box) { return box.put(3u, Value("three"), OnWriteFailure::Undo); })
        << QStringList{"1", "2"} << QStringList{"1", "2", "9"};
    // The keys are the same whether or not the change is undone; what tells the difference is the
    // value of key 1, which the test compares with "one".
    QTest::newRow("put over a value, undone")
        << BoxWrite([](LocalBox& box) { return box.put(1u, Value("changed"), OnWriteFailure::Undo); })
        << QStringList{"1", "2"} << QStringList{"1", "2", "9"};
    // Adding returns a key along with the status; the status alone is passed on to fit the
    // BoxWrite signature.
    QTest::newRow("add, undone")
        << BoxWrite([](LocalBox& box) { return box.add(Value("three"), OnWriteFailure::Undo).status; })
        << QStringList{"1", "2"} << QStringList{"1", "2", "9"};
    // The deletion is kept in memory and written later, so key 1 must not come back when the box
    // is reopened.
    QTest::newRow("remove") << BoxWrite([](LocalBox& box) { return box.remove(1u); }) << QStringList{"2"}
                            << QStringList{"2", "9"};
    QTest::newRow("remove, undone")
        << BoxWrite([](LocalBox& box) { return box.remove(1u, OnWriteFailure::Undo); })
        << QStringList{"1", "2"} << QStringList{"1", "2", "9"};
}

void TestBoxFile::writeThatCannotReachTheDisk()
{
    QFETCH(BoxWrite, write);
    QFETCH(QStringList, keysInMemory);
    QFETCH(QStringList, keysKept);

    QTemporaryDir dir;
    auto box = openBox(dir);
    QVERIFY(box->putAll({{1u, Value("one")}, {2u, Value("two")}}).ok());
    const QByteArray before = readFile(dataPath(dir));
    {
        // The braces limit how long the disk counts as full: the write inside has to fail, while
        // the put of key 9 further down needs the room back.
        const test::DiskFull full;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("File too large")));
        QVERIFY(!write(*box).ok());
    }
    QCOMPARE(keysOf(*box), keysInMemory);
    QCOMPARE(box->get(1u, Value()), keysInMemory.contains("1") ? Value("one") : Value());
    // Not even part of a frame may have reached the file.
    QCOMPARE(readFile(dataPath(dir)), before);

    // This write also carries any change still held in memory. In the "put" row the file goes from
    // keys 1, 2 to 1, 2, 3, 9; in the undone rows just 9 is added.
    QVERIFY(box->put(9u, Value("nine")).ok());
    box.reset();
    box = openBox(dir);
    QCOMPARE(keysOf(*box), keysKept);
    QCOMPARE(box->get(1u, Value()), keysKept.contains("1") ? Value("one") : Value());
}

void TestBoxFile::longestTextKeyIsKept()
{
    // One byte for the Latin letter and two for each of the 127 others make 1 + 254 = 255, the
    // longest key accepted; the refused keys above are one byte longer.
    const QString key = u'a' + QString(127, QChar(0x0628)); // 255 bytes of UTF-8
    QTemporaryDir dir;
    auto box = openBox(dir);
    QVERIFY(box->put(key, Value("seen")).ok());

    box.reset();
    box = openBox(dir);
    QVERIFY(box->get(key) == Value("seen"));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBoxFile)
#include "tst_box_file.moc"

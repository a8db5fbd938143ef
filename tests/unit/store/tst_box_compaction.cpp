// Rewriting a box file without its dead frames, and clearing it.

#include "store/local_box.h"
#include "support/store_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

using namespace kinelo;
using namespace kinelo::store;
using kinelo::test::frameOf;
using kinelo::test::readFile;
using kinelo::test::recordAdapters;

namespace {

const QString kBox = QStringLiteral("downloads");

using Model = std::map<BoxKey, Value>;

// Returns a pointer so that a test can close the box with reset() before it opens the same
// directory again; while the first box lives, a second opening is refused.
std::unique_ptr<LocalBox> openBox(const QString& directory)
{
    return std::make_unique<LocalBox>(directory, kBox, recordAdapters());
}

QString dataPath(const QString& directory)
{
    return BoxPaths::of(directory, kBox).data;
}

// The size of a file that holds exactly one frame for each live pair. When the real file has this
// size, no dead frame is left in it.
qsizetype frameBytes(const Model& model)
{
    qsizetype total = 0;
    for (const auto& [key, value] : model)
        total += frameOf(key, value).size();
    return total;
}

// QCOMPARE and QVERIFY2 return from this helper only, not from the test that called it. A caller
// that goes on afterwards has to ask QTest::currentTestFailed().
void compareWithModel(const LocalBox& box, const Model& model)
{
    QCOMPARE(box.size(), qsizetype(model.size()));
    for (const auto& [key, value] : model)
        QVERIFY2(box.get(key) == value, qPrintable(key.toDisplayString()));
}

// Random puts and deletions over a few integer and text keys, with values of varying length so
// that every frame has its own size.
class RandomWrites
{
public:
    // Keeps references, so the box and the model must outlive this object. After the test closes
    // the box, no further writes may go through it.
    explicit RandomWrites(LocalBox& box, Model& model) : m_box(box), m_model(model) {}

    // Writes until the box has compacted its file `count` more times.
    void untilCompactions(int count)
    {
        // A put or removal that does not compact never lowers the dead-frame count, so a drop
        // marks one compaction. The check for a failed test ends the loop when writes are refused
        // and the count would never drop.
        for (int done = 0; done < count && !QTest::currentTestFailed();) {
            const int deadBefore = m_box.deadFrames();
            writeOne();
            if (m_box.deadFrames() < deadBefore)
                ++done;
        }
    }

    void times(int count)
    {
        for (int i = 0; i < count; ++i)
            writeOne();
    }

private:
    void writeOne()
    {
        // Values 0 to 29 become integer keys and 30 to 39 become text keys. With only 40 keys,
        // overwrites are frequent and dead frames build up fast.
        const quint32 n = m_random.bounded(40u);
        const BoxKey key = n < 30 ? BoxKey(n) : BoxKey(QStringLiteral("کلید%1").arg(n));
        // About one write in four is a deletion. It may hit a key that is absent, which must
        // succeed too and leaves the model as it was.
        if (m_random.bounded(4) == 0) {
            QVERIFY(m_box.remove(key).ok());
            m_model.erase(key);
            return;
        }
        // Zero to 199 copies of one Latin letter, then a Persian letter. The text is therefore
        // never empty and always holds a character of more than one byte in UTF-8.
        const Value value(QString(int(m_random.bounded(200u)), QChar(u'a' + m_random.bounded(26))) +
                          QStringLiteral("ی"));
        QVERIFY(m_box.put(key, value).ok());
        m_model.insert_or_assign(key, value);
    }

    LocalBox& m_box;
    Model& m_model;
    // The fixed seed repeats the same sequence of writes in each run, so a failure can be
    // reproduced.
    QRandomGenerator m_random{20240301};
};

} // namespace

class TestBoxCompaction : public QObject
{
    Q_OBJECT

private slots:
    void repeatedPutsOfOneKeyLeaveOneFrame();
    void compactionRule_data();
    void compactionRule();
    void offsetsStayRightAcrossCompactions();
    void failedCompactionLosesNothing_data();
    void failedCompactionLosesNothing();
    void clearCutsTheFile();
};

void TestBoxCompaction::repeatedPutsOfOneKeyLeaveOneFrame()
{
    QTemporaryDir dir;
    auto box = openBox(dir.path());
    const QString key = QStringLiteral("progress");
    // The first put is live and each of the next 60 kills the frame before it, which gives 60 dead
    // frames among 61. That is the highest count that does not yet compact.
    for (int i = 0; i < 61; ++i)
        QVERIFY(box->put(key, Value(i)).ok());
    QCOMPARE(box->deadFrames(), 60);
    QCOMPARE(readFile(dataPath(dir.path())).size(), 61 * frameOf(key, Value(0)).size());

    // The 61st dead frame starts the compaction within this put, so the file shrinks from 62
    // frames to the newest one.
    QVERIFY(box->put(key, Value(61)).ok());
    QCOMPARE(box->deadFrames(), 0);
    QCOMPARE(readFile(dataPath(dir.path())), frameOf(key, Value(61)));

    QVERIFY(box->put(key, Value(62)).ok()); // appends after the compacted frame
    box.reset();
    box = openBox(dir.path());
    QVERIFY(box->get(key) == Value(62));
    // The count is rebuilt while the file is replayed: the frame with 62 replaces the compacted
    // one with 61, which leaves one dead.
    QCOMPARE(box->deadFrames(), 1);
}

// The rows pin down two conditions that must both hold: more than 60 dead frames, and more than 15
// % as many dead frames as live keys. With 100 live keys the count decides; with 500 the share
// does, since 75 / 500 is exactly 15 % and 76 / 500 is 15.2 %.
void TestBoxCompaction::compactionRule_data()
{
    QTest::addColumn<int>("liveKeys");
    QTest::addColumn<int>("overwrites");
    QTest::addColumn<int>("deletions");
    QTest::addColumn<bool>("compacted");

    QTest::newRow("60 dead frames: not yet") << 100 << 60 << 0 << false;
    QTest::newRow("61 dead frames") << 100 << 61 << 0 << true;
    QTest::newRow("deletions count as dead frames") << 100 << 31 << 30 << true;
    QTest::newRow("75 dead among 500 live, exactly 15 %") << 500 << 75 << 0 << false;
    QTest::newRow("76 dead among 500 live") << 500 << 76 << 0 << true;
}

void TestBoxCompaction::compactionRule()
{
    QFETCH(int, liveKeys);
    QFETCH(int, overwrites);
    QFETCH(int, deletions);
    QFETCH(bool, compacted);

    QTemporaryDir dir;
    auto box = openBox(dir.path());
    Model model;
    auto put = [&](quint32 key, const Value& value) {
        QVERIFY(box->put(key, value).ok());
        model.insert_or_assign(key, value);
    };
    for (int i = 0; i < liveKeys; ++i)
        put(quint32(i), Value(QStringLiteral("first %1").arg(i)));
    for (int i = 0; i < overwrites; ++i)
        put(quint32(i), Value(QStringLiteral("second")));
    // Deletes from the highest key down while the overwrites went from 0 up, so no key gets both.
    // In the row with 31 and 30, keys 0 to 30 are overwritten and 99 to 70 deleted, and the last
    // deletion makes the 61st dead frame.
    for (int i = 0; i < deletions; ++i) {
        const quint32 key = quint32(liveKeys - 1 - i);
        QVERIFY(box->remove(key).ok());
        model.erase(key);
    }

    QCOMPARE(box->deadFrames(), compacted ? 0 : overwrites + deletions);
    // Without a compaction the file still holds the dead frames, so its size is compared in this
    // case only.
    if (compacted)
        QCOMPARE(readFile(dataPath(dir.path())).size(), frameBytes(model));
    box.reset();
    box = openBox(dir.path());
    compareWithModel(*box, model);
}

// The first compaction must leave every frame's offset right, or the second one copies the
// wrong bytes. A copy of the file taken between the two shows the first result on its own.
void TestBoxCompaction::offsetsStayRightAcrossCompactions()
{
    QTemporaryDir dir;
    QTemporaryDir copyDir;
    auto box = openBox(dir.path());
    Model model;
    RandomWrites writes(*box, model);

    writes.untilCompactions(1);
    QVERIFY(!QTest::currentTestFailed());
    // untilCompactions() returns right after the write that compacted, so nothing has been
    // appended yet and the size must match exactly.
    QCOMPARE(readFile(dataPath(dir.path())).size(), frameBytes(model));
    QVERIFY(QFile::copy(dataPath(dir.path()), dataPath(copyDir.path())));
    // The copy lies in its own directory, so it can be opened while the original box stays open.
    compareWithModel(*openBox(copyDir.path()), model);
    QVERIFY(!QTest::currentTestFailed());

    writes.untilCompactions(1);
    writes.times(50);
    QVERIFY(!QTest::currentTestFailed());
    compareWithModel(*box, model);
    QVERIFY(!QTest::currentTestFailed());

    // Taken before the box is closed. Opening truncates a file at the first damaged frame, so
    // equal bytes afterwards show that each frame was read as intact.
    const QByteArray bytes = readFile(dataPath(dir.path()));
    box.reset();
    box = openBox(dir.path());
    compareWithModel(*box, model);
    QCOMPARE(readFile(dataPath(dir.path())), bytes); // nothing was cut as damage
}

void TestBoxCompaction::failedCompactionLosesNothing_data()
{
    QTest::addColumn<QString>("device");

    // Its buffer fills for the first time inside the second live frame: the data file is left
    // positioned there when writing fails.
    QTest::newRow("the copy cannot be written") << QStringLiteral("/dev/full");
    // Takes every byte and cannot be flushed, like a disk that has not written them yet.
    QTest::newRow("the copy cannot be flushed") << QStringLiteral("/dev/null");
}

// The compaction file is made a link to a device: the compaction fails, and the box goes on
// with its old file, the writes after the failure included.
void TestBoxCompaction::failedCompactionLosesNothing()
{
    QFETCH(QString, device);
    if (!QFileInfo::exists(device))
        QSKIP("the device is missing here");
    QTemporaryDir dir;
    auto box = openBox(dir.path());
    const Value first(QString(40000, u'a'));
    const Value second(QString(40000, u'b'));
    QVERIFY(box->put(1u, first).ok());
    QVERIFY(box->put(2u, second).ok());
    QVERIFY(QFile::link(device, BoxPaths::of(dir.path(), kBox).compaction));
    for (int i = 0; i < 61; ++i) {
        QVERIFY(box->put(3u, Value(i)).ok());
        QVERIFY(box->remove(3u).ok());
    }
    QCOMPARE(box->deadFrames(), 61); // the compaction was due and did not happen

    const Value third(QStringLiteral("سوم"));
    QVERIFY(box->put(4u, third).ok());
    box.reset();
    box = openBox(dir.path());
    QCOMPARE(box->keys(), (QList<BoxKey>{1u, 2u, 4u}));
    QVERIFY(box->get(1u) == first);
    QVERIFY(box->get(2u) == second);
    QVERIFY(box->get(4u) == third);
}

void TestBoxCompaction::clearCutsTheFile()
{
    QTemporaryDir dir;
    auto box = openBox(dir.path());
    // Ten puts to one key leave nine dead frames, so the later check for zero shows that clear()
    // resets the count.
    for (int i = 0; i < 10; ++i)
        QVERIFY(box->put(1u, Value(i)).ok());
    QSignalSpy changed(box.get(), &LocalBox::changed);

    QVERIFY(box->clear().ok());
    // Clearing emits one change signal for the whole box.
    QCOMPARE(changed.count(), 1);
    QVERIFY(box->isEmpty());
    QCOMPARE(box->deadFrames(), 0);
    QCOMPARE(readFile(dataPath(dir.path())).size(), 0);

    QVERIFY(box->put(QStringLiteral("after"), Value(true)).ok());
    // The next frame must start at offset 0. A write position kept from before the clearing would
    // put it elsewhere, and the file would not equal this single frame.
    QCOMPARE(readFile(dataPath(dir.path())), frameOf(QStringLiteral("after"), Value(true)));
}

QTEST_GUILESS_MAIN(TestBoxCompaction)
#include "tst_box_compaction.moc"

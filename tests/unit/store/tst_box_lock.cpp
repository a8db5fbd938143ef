// A box is open in one place at a time: a second opener, in any process, is refused.

#include "store/local_box.h"
#include "support/store_test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

using namespace kinelo;
using namespace kinelo::store;
using kinelo::test::recordAdapters;

namespace {

const QString kBox = QStringLiteral("save_movies");

// An exit code of -1 means that the probe gave no answer. It differs from 0, the box was opened,
// and from 1, the box was refused, so a probe that failed to run cannot pass for either.
struct ProbeResult
{
    int exitCode = -1;
    QString error;
};

// Runs the probe program, which opens the box from a second process.
ProbeResult openFromAnotherProcess(const QString& directory, const QString& boxName)
{
    QProcess probe;
    // The macro has to expand to a string literal that names the program, as QStringLiteral
    // accepts nothing else.
    probe.start(QStringLiteral(KINELO_BOX_LOCK_PROBE), {directory, boxName});
    // A probe that cannot start, takes longer than 60 seconds or crashes ends here with the
    // default result.
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit)
        return {};
    return {probe.exitCode(), QString::fromLocal8Bit(probe.readAllStandardError()).trimmed()};
}

// Every file of the directory with its bytes.
std::map<QString, QByteArray> snapshot(const QString& directory)
{
    std::map<QString, QByteArray> files;
    // Comparing two such maps reveals a file that was added, removed or changed in content.
    for (const QString& name : QDir(directory).entryList(QDir::Files))
        files[name] = test::readFile(QDir(directory).filePath(name));
    return files;
}

} // namespace

// Each test holds a box open here, has another opener refused, checks that the holder can still
// write, then closes the box and opens it again to see that the lock was released and the data
// kept.
class TestBoxLock : public QObject
{
    Q_OBJECT

private slots:
    void anotherProcessIsRefused();
    void secondOpeningInThisProcessIsRefused_data();
    void secondOpeningInThisProcessIsRefused();
};

void TestBoxLock::anotherProcessIsRefused()
{
    QTemporaryDir dir;
    auto box = std::make_unique<LocalBox>(dir.path(), kBox, recordAdapters());
    QVERIFY(box->put(4u, Value::record(test::sampleMovie(4))).ok());
    QVERIFY(box->put(9u, Value::record(test::sampleMovie(9))).ok());
    // As during a compaction: an opener that did not wait for the lock would delete this file.
    test::writeFile(box->paths().compaction, test::readFile(box->paths().data));
    // Taken after the compaction file is in place, so that the deletion of that file would show up
    // in the comparison.
    const auto before = snapshot(dir.path());

    const ProbeResult refused = openFromAnotherProcess(dir.path(), kBox);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.error.contains(QLatin1String("already open")), qPrintable(refused.error));
    QVERIFY(snapshot(dir.path()) == before);

    QVERIFY(QFile::remove(box->paths().compaction));
    QVERIFY(box->remove(4u).ok());
    QVERIFY(box->put(12u, Value::record(test::sampleMovie(12))).ok());
    // Closing the box releases the lock; without this the second probe would be refused like the
    // first.
    box.reset();

    const ProbeResult opened = openFromAnotherProcess(dir.path(), kBox);
    QVERIFY2(opened.exitCode == 0, qPrintable(opened.error));
    box = std::make_unique<LocalBox>(dir.path(), kBox, recordAdapters());
    // Key 4 was removed and 12 added after the refusal, and the records come back in key order: 9,
    // 12.
    QCOMPARE(box->records<Movie>(), QList<Movie>({test::sampleMovie(9), test::sampleMovie(12)}));
}

void TestBoxLock::secondOpeningInThisProcessIsRefused_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("same name") << "save_movies"
                               << "save_movies";
    // File names are lower-cased, so both spellings lead to the same file and have to meet the
    // same lock.
    QTest::newRow("name in other case") << "movieActive"
                                        << "MOVIEACTIVE";
}

void TestBoxLock::secondOpeningInThisProcessIsRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);

    QTemporaryDir dir;
    auto box = std::make_unique<LocalBox>(dir.path(), first, recordAdapters());
    QVERIFY(box->put(0u, Value("kept")).ok());

    // The constructor itself throws, so no second box comes into being.
    QVERIFY_THROWS_EXCEPTION(StoreError, LocalBox(dir.path(), second, recordAdapters()));
    QVERIFY(box->put(1u, Value("still writes")).ok());
    box.reset();

    // Opened by the second spelling: finding both values under it shows that the two names share
    // one file.
    const LocalBox reopened(dir.path(), second, recordAdapters());
    QCOMPARE(reopened.size(), 2);
    QVERIFY(reopened.get(0u) == Value("kept"));
}

QTEST_GUILESS_MAIN(TestBoxLock)
#include "tst_box_lock.moc"

/*
 * Runs the tool's download command as a process against a local service and compares the saved
 * file, both output streams, the exit code and the service's request log with what is expected.
 * The setup picks one film file through the service's API and keeps its hash and size as the
 * reference. Before a test or data row runs, the faults are cleared and a new temporary folder is
 * made. The log shows what the saved file can't: whether a run asked for anything, and for how
 * much.
 */
#include "support/devserver_fixture.h"
#include "support/tool_run.h"

#include <QRegularExpression>
#include <QtTest>
#include <csignal>

using kinelo::test::runTool;
using kinelo::test::ToolRun;

namespace {

// The status and length the service logged for its answers to GETs of path, in order.
QList<std::pair<int, qint64>> answersTo(const QList<QByteArray>& log, const QString& path)
{
    // "GET /files/a?dl -> 206 1200 bytes" yields {206, 1200}. The anchors make other log lines
    // fail to match, and the path is compared whole below, query included.
    static const QRegularExpression line(QStringLiteral("^GET (\\S+) -> (\\d+) (\\d+) bytes$"));
    QList<std::pair<int, qint64>> answers;
    for (const QByteArray& entry : log) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(entry));
        if (match.hasMatch() && match.captured(1) == path)
            answers.append({match.captured(2).toInt(), match.captured(3).toLongLong()});
    }
    return answers;
}

} // namespace

// kinelo-tool download: the program's download engine from the command line, against the
// development service and its faults.
class DownloadToolTest : public QObject
{
    Q_OBJECT

private:
    DevServer m_service;
    QString m_url;      // the largest film file of the service, as the program asks for it
    QString m_fileName; // the name the program gives it
    QByteArray m_servedHash;
    qint64 m_servedSize = 0;
    // Replaced by init() before a test or row runs, which deletes the previous folder with its
    // files. The _data functions run before init(), so their rows hold plain names and the tests
    // call folder() themselves.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder(const QString& name) const { return m_dir->filePath(name); }
    // The path as the service logs it. QUrl::path() drops the query, so it is put back; without it
    // answersTo() would match nothing.
    QString servedPath() const { return QUrl(m_url).path() + QStringLiteral("?dl"); }
    void faults(const QJsonObject& switches)
    {
        // A failed comparison returns from this helper only: the calling test is marked failed but
        // runs on.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    QList<std::pair<int, qint64>> answers() const
    {
        return answersTo(m_service.requestLog(), servedPath());
    }

    // The service's single films name their file-server paths with a Base64 last segment.
    bool findLargestFile()
    {
        const QJsonArray films = m_service.api(QStringLiteral("/api/basic_data"))
                                     .value("result")
                                     .toObject()
                                     .value("movies")
                                     .toArray();
        // The first link that fits, in the service's own order, ends the search and sets both
        // m_url and m_fileName. If none fits, they stay empty and initTestCase() fails on the
        // false result.
        for (const QJsonValue& film : films) {
            if (film["is_serial"].toBool())
                continue;
            const QJsonArray links =
                m_service
                    .api(QStringLiteral("/api/get_full_information/%1").arg(film["id"].toInteger()))
                    .value("result")
                    .toObject()
                    .value("links")
                    .toArray();
            for (const QJsonValue& link : links) {
                const QString file = link["file"].toString();
                // A path ending in /ZmlsbS5ta3Y= gives "film.mkv". The decoded name is the one the
                // tool is expected to save under.
                const QByteArray name = QByteArray::fromBase64(file.section('/', -1).toLatin1());
                if (!name.endsWith(".mkv"))
                    continue;
                m_url =
                    m_service.baseUrl() + QStringLiteral("/files/") + file + QStringLiteral("?dl");
                m_fileName = QString::fromUtf8(name);
                return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        m_service.keepRequestLog();
        QVERIFY(m_service.start());
        QVERIFY(findLargestFile());
        // This request is logged too, under the same path as the tool's own, so the tests count
        // answers from a number taken beforehand and not from zero.
        const QByteArray served = m_service.get(servedPath()).body;
        // The fault tests rely on this size: the connection drops after 100,000 bytes and the
        // killed run is stopped from 300,000 on, both of which must fall inside the file.
        QVERIFY(served.size() > 1000000);
        m_servedHash = QCryptographicHash::hash(served, QCryptographicHash::Sha256).toHex();
        m_servedSize = served.size();
    }

    void init()
    {
        // Lifts whatever fault the previous row left on, such as the server error, since the tests
        // that set one needn't reset it.
        faults({});
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void savesTheServedFileAndItsRecord_data()
    {
        QTest::addColumn<QString>("boxFolder"); // given by --box-dir unless empty
        QTest::newRow("record beside the file") << "";
        QTest::newRow("record in a folder of its own") << "records";
    }
    void savesTheServedFileAndItsRecord()
    {
        QFETCH(QString, boxFolder);
        // An empty name means no option at all, and the record is then looked for beside the saved
        // file.
        const QStringList boxOption =
            boxFolder.isEmpty() ? QStringList() : QStringList{"--box-dir", folder(boxFolder)};
        const QString path = folder("files") + "/" + m_fileName;
        const qsizetype before = answers().size();
        const ToolRun run =
            runTool(QStringList{"download", m_url, "--to", folder("files")} + boxOption, {});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, path.toUtf8() + "\n");
        QCOMPARE(fileHash(path), m_servedHash);
        // The size is in whole millions of bytes, rounded down: 2,500,000 bytes read as "2Mb". The
        // progress text starts with a carriage return, so it overwrites itself, and ends with a
        // line feed at 100 %.
        const QByteArray lastProgress =
            "\r100.0 % of " + QByteArray::number(m_servedSize / 1000000) + "Mb\n";
        QVERIFY2(run.err.startsWith('\r') && run.err.endsWith(lastProgress), run.err.constData());
        QVERIFY(QFileInfo::exists(folder(boxFolder.isEmpty() ? "files" : boxFolder) +
                                  "/downloads.box"));

        // The stored record is complete: a second run asks the service for nothing. The service
        // logs an answer once it has sent it, which can be after the tool has read it and ended.
        QTRY_VERIFY(answers().size() > before);
        const qsizetype requests = answers().size();
        const ToolRun again =
            runTool(QStringList{"download", m_url, "--to", folder("files")} + boxOption, {});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out, path.toUtf8() + "\n");
        QCOMPARE(answers().size(), requests);
    }

    void failsWithTheReason_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("server error") << QJsonObject{{"http_500", QJsonObject{}}}
                                      << QByteArray("Download failed: status 500\n");
        // The break comes in the middle of the body, after the download has begun. Only the start
        // of the message is fixed here, unlike the row above, which expects the status as well.
        QTest::newRow("connection dropped")
            << QJsonObject{{"drop_after", QJsonObject{{"bytes", 100000}}}}
            << QByteArray("Download failed: ");
    }
    void failsWithTheReason()
    {
        QFETCH(QJsonObject, switches);
        QFETCH(QByteArray, reason);
        faults(switches);
        const ToolRun run = runTool({"download", m_url, "--to", folder("files")}, {});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(reason) && run.err.endsWith('\n'), run.err.constData());
        // Standard output carries the path of a saved file, so a failed run must leave it empty
        // for whoever reads it.
        QCOMPARE(run.out, QByteArray());
    }

    // A file of a plain file server, named by the last segment of its address or by --name.
    void savesAPlainFile_data()
    {
        QTest::addColumn<QStringList>("nameOption");
        QTest::addColumn<QString>("name");
        QTest::newRow("named by its address") << QStringList() << "1.jpg";
        QTest::newRow("named by --name") << QStringList{"--name", "پوستر.jpg"} << "پوستر.jpg";
    }
    void savesAPlainFile()
    {
        QFETCH(QStringList, nameOption);
        QFETCH(QString, name);
        const QString address = m_service.baseUrl() + QStringLiteral("/files/posters/1.jpg");
        const QByteArray served = m_service.get(QStringLiteral("/files/posters/1.jpg")).body;
        // An empty body would let the hash comparison below pass for an empty saved file.
        QVERIFY(!served.isEmpty());
        const ToolRun run = runTool(QStringList{"download", address, "--to", folder("files")} + nameOption, {});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QString path = folder("files") + "/" + name;
        QCOMPARE(run.out, path.toUtf8() + "\n");
        QCOMPARE(fileHash(path), QCryptographicHash::hash(served, QCryptographicHash::Sha256).toHex());
    }

    void refusesANameThatCannotBeGiven()
    {
        // Windows reserves NUL as a device name even with an extension. A bad name given by option
        // is a wrong argument, exit code 2, while a bad name found in the address gives 1 in
        // refusesAnAddressThatNamesNoFile().
        const ToolRun run = runTool(
            {"download", m_service.baseUrl() + "/files/posters/1.jpg", "--to", folder("files"), "--name", "nul.jpg"}, {});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith("The name cannot be given to a saved file: nul.jpg\n"), run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QVERIFY(!QFileInfo::exists(folder("files") + "/nul.jpg"));
    }

    void refusesAnAddressThatNamesNoFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a device name") << "/files/films/1/CON";
        // Decoded, the last segment is "a/evil.exe", which holds a folder separator although the
        // encoded path shows none.
        QTest::newRow("an encoded slash") << "/files/films/1/a%2Fevil.exe";
        QTest::newRow("a name that leaves the folder")
            << "/files/films/1/" + QString::fromLatin1(QByteArray("../evil.exe").toBase64());
    }
    void refusesAnAddressThatNamesNoFile()
    {
        QFETCH(QString, path);
        const ToolRun run =
            runTool({"download", m_service.baseUrl() + path, "--to", folder("files")}, {});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("The address names no file that can be saved"),
                 run.err.constData());
        // The refusal must come before a record is stored, so a dump of the box prints nothing.
        QCOMPARE(runTool({"box", "dump", folder("files") + "/downloads.box"}, {}).out,
                 QByteArray());
        // The lookahead keeps the names that don't start with "downloads.", so downloads.box may
        // exist but a file saved under some other name fails the test.
        QCOMPARE(QDir(folder("files"))
                     .entryList(QDir::Files)
                     .filter(QRegularExpression("^(?!downloads\\.)")),
                 QStringList());
    }

    void printsUsageForOtherArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // A well-formed web address, so the rows that use it are refused for their other
        // arguments. Exit code 2 is expected without a server behind it.
        const QString url = QStringLiteral("http://127.0.0.1:1/files/ZmlsbS5ta3Y=");
        QTest::newRow("nothing") << QStringList{"download"};
        QTest::newRow("no folder") << QStringList{"download", url};
        QTest::newRow("folder without a value") << QStringList{"download", url, "--to"};
        QTest::newRow("empty folder") << QStringList{"download", url, "--to", ""};
        QTest::newRow("folder twice") << QStringList{"download", url, "--to", "a", "--to", "b"};
        QTest::newRow("box folder without a value")
            << QStringList{"download", url, "--to", "a", "--box-dir"};
        QTest::newRow("name without a value") << QStringList{"download", url, "--to", "a", "--name"};
        QTest::newRow("name twice") << QStringList{"download", url, "--to", "a", "--name", "b", "--name", "c"};
        QTest::newRow("two addresses") << QStringList{"download", url, url, "--to", "a"};
        // Continuing a partial file takes no option: a plain second run does it, as
        // aKilledRunIsContinuedByRange() checks.
        QTest::newRow("unknown option") << QStringList{"download", url, "--to", "a", "--resume"};
        QTest::newRow("not a web address")
            << QStringList{"download", "ftp://127.0.0.1/f", "--to", "a"};
        QTest::newRow("no address") << QStringList{"download", "--to", "a"};
    }
    void printsUsageForOtherArguments()
    {
        QFETCH(QStringList, arguments);
        const ToolRun run = runTool(arguments, {});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("kinelo-tool download URL --to DIR [--box-dir D]"),
                 run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    void aKilledRunIsContinuedByRange()
    {
        // At 500,000 bytes per second the 300,000 bytes awaited below take about 0.6 s, and a file
        // of over 1,000,000 bytes takes more than 2 s, which leaves time to kill the tool midway.
        faults({{"rate_limit", QJsonObject{{"bytes_per_second", 500000}}}});
        const QString path = folder("files") + "/" + m_fileName;
        const qsizetype before = answers().size();
        // Started directly and not through runTool(), which hands back a finished run; the test
        // needs the process id while the tool is still working.
        QProcess killed;
        killed.start(QStringLiteral(KINELO_TOOL_PATH),
                     {"download", m_url, "--to", folder("files")});
        QVERIFY(killed.waitForStarted());
        // The condition builds a new QFileInfo at every try, so the size is read afresh from the
        // disk and not from a cached value.
        QTRY_VERIFY(QFileInfo(path).size() >= 300000);
        ::kill(pid_t(killed.processId()), SIGKILL);
        QVERIFY(killed.waitForFinished());
        // Read after the process has ended, when the file can't grow any more. SIGKILL can't be
        // caught, so the tool had no chance to tidy up or to note where it stopped.
        const qint64 left = QFileInfo(path).size();
        QVERIFY(left < m_servedSize);
        // The answer to the killed run is logged once the service finds its peer gone; it must
        // not be taken for the answer to the next run.
        QTRY_VERIFY_WITH_TIMEOUT(answers().size() > before, 30000);

        faults({});
        const ToolRun run = runTool({"download", m_url, "--to", folder("files")}, {});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, path.toUtf8() + "\n");
        QCOMPARE(fileHash(path), m_servedHash);
        // The rest must be added to the same file: a second .mkv beside it, such as a renamed
        // copy, would show up here.
        QCOMPARE(QDir(folder("files")).entryList({"*.mkv"}), QStringList{m_fileName});
        // The second run asked for the rest of the file only.
        const auto [status, length] = answers().last();
        QCOMPARE(status, 206);
        // With 3,000,000 bytes served and 400,000 left by the killed run, the answer must hold
        // 2,600,000. A fresh download would be the whole size, and its status 200 in place of 206,
        // Partial Content.
        QCOMPARE(length, m_servedSize - left);
    }
};

QTEST_GUILESS_MAIN(DownloadToolTest)
#include "tst_download_tool.moc"

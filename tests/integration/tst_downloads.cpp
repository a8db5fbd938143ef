/*
 * Runs downloads end to end: a film file is offered in the link options sheet, the engine fetches
 * it from a local development server, and the tests compare the stored record, the message bars
 * and the bytes on disk. One server lives for the whole run, while the program's shell and store
 * are opened before a test and closed after it. The first setup step picks one film and one of its
 * files and keeps their hash and size as the reference for later comparisons. Tests slow, cut or
 * alter the server's answers through fault switches, or use a canned server when exact headers
 * matter. End signals are collected by a spy, which has to exist before the transfer it watches
 * can end.
 */
#include "app/navigation.h"
#include "download/download_messages.h"
#include "player/player.h"
#include "screens/details/film_details_controller.h"
#include "screens/downloads/downloads_controller.h"
#include "screens/home/home_feed_controller.h"
#include "screens/loading/loading_controller.h"
#include "support/canned_http_server.h"
#include "support/devserver_fixture.h"
#include "support/shell_fixture.h"
#include "support/ui_harness.h"
#include "support/url_catcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;
using Outcome = DownloadTask::Outcome;

namespace {

// Bars are compared as title, a bar sign and text in one string. The same message appears for a
// pause by the user and for a transfer that the server cut short.
const QString kStopBar = QStringLiteral("توقف دانلود | دانلود متوقف شد!");

// Takes raw bytes instead of a QString so that a row can also encode bytes that are not valid
// UTF-8.
QString base64Name(const QByteArray& bytes)
{
    return QStringLiteral("films/12/") + QString::fromLatin1(bytes.toBase64());
}

} // namespace

// The download engine and its controller against the development service: names, the link
// options sheet, transfers that stop and continue, and files that end byte for byte as served.
class DownloadsTest : public QObject
{
    Q_OBJECT

public:
    explicit DownloadsTest(QString downloadsFolder) : m_downloadsFolder(std::move(downloadsFolder)) {}

private:
    // Emptied by init() before each test, so a test may leave anything in it, even a plain file in
    // its place. Expected record paths are built from it.
    QString m_downloadsFolder;
    // Declared before the shell, so it is destroyed after it and the server outlives the program
    // that talks to it.
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    Movie m_film;           // a single film with its real file-server address
    SeasonPart m_bigPart;   // its largest file, with a subtitle
    // SHA-256 in hex of the file as served without faults. A file that was stopped and continued
    // must end with this same hash, which shows that no byte was lost, doubled or misplaced at a
    // join.
    QByteArray m_servedHash;
    qint64 m_servedSize = 0;
    QString m_filePrefix;  // the path of the film's file server, for the service's faults

    // The accessors look the object up at each call instead of keeping a pointer, because a reload
    // of the feed destroys the route's controllers and builds new ones.
    DownloadsController* downloads() { return m_core.controller<DownloadsController>(); }
    FilmDetailsController* details() { return m_core.controller<FilmDetailsController>(); }
    LoadingController* loading() { return m_core.controller<LoadingController>(); }
    DownloadEngine& engine() { return m_core.context().downloads; }
    Navigation* navigation() { return m_core.controller<Navigation>(); }
    HomeFeedController* feed() { return m_core.controller<HomeFeedController>(); }
    // Sends the switches to the service's admin address. An empty object lifts the faults set
    // before, which is how a test goes from a disturbed transfer to one that can finish.
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // Turns a full download address into a path for the service: the base address is cut from the
    // front and the three characters "?dl" from the end.
    QString servedPath(const QString& url) const { return url.mid(m_service.baseUrl().size()).chopped(3); }

    // Opens the store emptied, or as an earlier run of the program left it.
    void openStore(bool keepStore = false)
    {
        // With keepStore the records already in the store's folder survive the opening, which the
        // test of the killed program depends on.
        m_core.open({m_service.discoveryUrl(), SharedKey(m_service.key()), QStringLiteral("bot")}, m_service.baseUrl(),
                    keepStore);
        m_core.router().replaceAll(QStringLiteral("/home"));
    }
    void closeStore() { m_core.close(); }

    // Adds the file through the link options sheet and gives the stored record.
    DownloadRecord addThroughSheet(bool isVideo = true, const SeasonPart* part = nullptr)
    {
        // Without a part given, the reference file is used. A refused request leaves the sheet
        // closed, and the caller then gets a default record with an empty url and path.
        downloads()->requestDownload(m_film, QStringLiteral("عنوان"), isVideo, part ? *part : m_bigPart);
        if (!downloads()->offerOpen())
            return {};
        downloads()->downloadOffered();
        // A new record stands at the end of the list, so the last entry is the one just added.
        return downloads()->downloads().value(downloads()->downloads().size() - 1);
    }
    // Waits for the end of the next transfer of url.
    Outcome waitForEnd(QSignalSpy& ended, const QString& url)
    {
        // Gives up after 300 waits of 100 ms, about 30 seconds. Ends of other addresses are
        // dropped, and the matching one is taken out of the spy, so a second call for the same url
        // waits for the next transfer and doesn't see the old end again.
        for (int waited = 0; waited < 300; ++waited) {
            while (!ended.isEmpty()) {
                const QList<QVariant> end = ended.takeFirst();
                if (end.at(0).toString() == url)
                    return end.at(1).value<Outcome>();
            }
            ended.wait(100);
        }
        // Stands for a timeout here. No test expects this value, so the comparison at the caller
        // fails.
        return Outcome::Ended;
    }
    // Reads the store itself, not the controller's list. A row that doesn't exist gives a default
    // record.
    DownloadRecord stored(int row = 0) { return m_core.store().downloads().all().value(row); }

private slots:
    void initTestCase()
    {
        // The service has to run first, since the store is opened with its discovery address and
        // key.
        QVERIFY(m_service.start());
        openStore();
        const QJsonObject data = m_service.api(QStringLiteral("/api/basic_data")).value("result").toObject();
        const QJsonArray films = data.value("movies").toArray();
        const auto single = std::find_if(films.begin(), films.end(), [](const QJsonValue& f) {
            return !f["is_serial"].toBool() && f["has_subtitle"].toBool();
        });
        QVERIFY(single != films.end());
        Movie film;
        film.id = single->toObject().value("id").toInteger();
        // The list entry supplies only the id. The details page loads the rest, and m_film is
        // copied from it after the links are shown, with the address the service gave.
        film.server_address = QStringLiteral("placeholder");
        navigation()->openFilm(film);
        QTRY_COMPARE(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link);
        m_film = *details()->currentFilm();
        // The name is the Base64 text after the last slash: "films/12/ZmlsbS5ta3Y=" gives
        // "film.mkv". The loop doesn't stop at a match, so the last .mkv part with a subtitle is
        // kept.
        for (const SeasonPart& part : details()->filmParts())
            if (part.file && part.subtitle &&
                QByteArray::fromBase64(part.file->section('/', -1).toLatin1()).endsWith(".mkv"))
                m_bigPart = part;
        QVERIFY(m_bigPart.file);
        // The path alone, without scheme and host, because the fault switches select requests by
        // path.
        m_filePrefix = QUrl(m_film.server_address).path() + "/";
        // Fetched directly from the service, not through the engine, so the reference doesn't
        // depend on the code under test.
        const QByteArray served = m_service.get(servedPath(m_film.server_address + "/" + *m_bigPart.file + "?dl")).body;
        m_servedHash = QCryptographicHash::hash(served, QCryptographicHash::Sha256).toHex();
        m_servedSize = served.size();
        // Each test opens its own store in init(), so the one used for this setup must be closed
        // first.
        closeStore();
    }

    void init()
    {
        // Comes first because a test that failed halfway may have left its switches on. Qt Test
        // calls init() before each test function and before each row of a data-driven one.
        faults({});
        // Two removals, because the folder's path may hold a plain file: the test of a folder that
        // cannot be made leaves one there. mkpath would fail with that file in the way.
        QFile::remove(m_downloadsFolder);
        QDir(m_downloadsFolder).removeRecursively();
        QDir().mkpath(m_downloadsFolder);
        openStore();
    }

    // Qt Test also calls this after a failed test, so the next init() doesn't meet an open store.
    void cleanup() { closeStore(); }

    void fileNamesComeFromThePath_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");  // empty: refused without a record
        QTest::newRow("Base64 segment") << "films/12/ZmlsbS5ta3Y=" << "film.mkv";
        QTest::newRow("Persian name") << base64Name("فیلم.mkv") << "فیلم.mkv";
        // Without a slash there is nothing to decode, and the text itself becomes the file name.
        QTest::newRow("no slash: used as it is") << "film.part1.mkv" << "film.part1.mkv";
        QTest::newRow("empty") << base64Name("") << "";
        QTest::newRow("dot") << base64Name(".") << "";
        QTest::newRow("dot dot") << base64Name("..") << "";
        // Decodes to "../evil.exe", which would put the file outside the downloads folder. The
        // check must therefore look at the decoded name, since the Base64 text shows no such path.
        QTest::newRow("slash") << base64Name("../evil.exe") << "";
        QTest::newRow("backslash") << base64Name("..\\evil.exe") << "";
        // Colon, question mark and backslash are refused on this platform too, although they are
        // legal in file names on Linux.
        QTest::newRow("colon") << base64Name("C:evil.exe") << "";
        QTest::newRow("question mark") << base64Name("a?.mkv") << "";
        QTest::newRow("control character") << base64Name("a\x01.mkv") << "";
        // On Windows "nul" names a device even with an extension after it.
        QTest::newRow("device name") << base64Name("nul.mkv") << "";
        QTest::newRow("not Base64") << "films/12/not base64!" << "";
        // The byte 0xff cannot occur in UTF-8, so the Base64 decodes but the result is no text.
        QTest::newRow("not UTF-8") << base64Name("\xff\xfe.mkv") << "";
        // The name that is used as it stands goes through the same character check as a decoded
        // one.
        QTest::newRow("no slash with a forbidden character") << "a|b.mkv" << "";
    }
    void fileNamesComeFromThePath()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        const SeasonPart part{7, QStringLiteral("کیفیت"), file, std::nullopt};
        downloads()->requestDownload(m_film, part.title, true, part);
        // The name is checked when the download is requested, so a bad one never gets as far as
        // the sheet.
        QCOMPARE(downloads()->offerOpen(), !name.isEmpty());
        if (!name.isEmpty()) {
            // The address keeps the path exactly as the part gives it; only the name on disk is
            // decoded. For the first row the link ends in "ZmlsbS5ta3Y=?dl" while the file is
            // "film.mkv".
            QCOMPARE(downloads()->offeredUrl(), m_film.server_address + "/" + file + "?dl");
            downloads()->downloadOffered();
            // The record is in the store as soon as downloadOffered() returns, so the test needs
            // no wait and the outcome of the transfer plays no part.
            QCOMPARE(stored().path, m_downloadsFolder + "/" + name);
        }
        // A refused name says why the download did not start.
        const download::messages::Message& refused = download::messages::kNameRefused;
        if (name.isEmpty())
            QCOMPARE(m_core.bars(), QStringList{refused.title + " | " + refused.text});
        QCOMPARE(m_core.store().downloads().all().size(), name.isEmpty() ? 0 : 1);
    }

    void aPartWithoutTheFileMakesNoOffer()
    {
        // The request is for the subtitle (isVideo is false) and the part has none. Unlike a
        // refused name, this passes silently: no sheet and no bar.
        const SeasonPart part{7, QStringLiteral("کیفیت"), QStringLiteral("films/1/YS5ta3Y="), std::nullopt};
        downloads()->requestDownload(m_film, part.title, false, part);
        QVERIFY(!downloads()->offerOpen());
        QVERIFY(m_core.bars().isEmpty());
    }

    void copyingTheLinkAddsNothing()
    {
        downloads()->requestDownload(m_film, QStringLiteral("عنوان"), true, m_bigPart);
        // Read before the copy, because copying closes the sheet.
        const QString url = downloads()->offeredUrl();
        downloads()->copyOfferedLink();
        QVERIFY(!downloads()->offerOpen());
        QCOMPARE(QGuiApplication::clipboard()->text(), url);
        QCOMPARE(m_core.bars(), QStringList{"لینک کپی شد | لینک دانلود در کلیپبورد شما کپی شد"});
        QVERIFY(m_core.store().downloads().all().isEmpty());
    }

    void aDuplicateIsRefusedButTheSubtitleIsNot()
    {
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord video = addThroughSheet();
        QCOMPARE(waitForEnd(ended, video.url), Outcome::Complete);
        // Same film and part under another title: the title doesn't make it a new entry. A
        // finished download counts as a duplicate as well as a running one.
        downloads()->requestDownload(m_film, QStringLiteral("دوباره"), true, m_bigPart);
        QVERIFY(!downloads()->offerOpen());
        QCOMPARE(m_core.bars(), QStringList{"به لیست اضافه نشد | قبلا به لیست دانلود اضافه شده است"});

        // The subtitle belongs to the same part but has its own address, so it is a separate
        // download.
        const DownloadRecord subtitle = addThroughSheet(false);
        QVERIFY(!subtitle.isVideo);
        QCOMPARE(waitForEnd(ended, subtitle.url), Outcome::Complete);
        // The reference hash covers the video only, so the subtitle is fetched again here to have
        // something to compare with.
        QCOMPARE(fileHash(subtitle.path),
                 QCryptographicHash::hash(m_service.get(servedPath(subtitle.url)).body, QCryptographicHash::Sha256).toHex());
        QCOMPARE(m_core.store().downloads().all().size(), 2);
        QCOMPARE(downloads()->unfinishedCount(), 0);
    }

    void pauseThenResumeEndsWithTheServedFile()
    {
        // Slows the transfer to 1,000,000 bytes a second, so that it is still under way when the
        // pause comes.
        faults({{"rate_limit", QJsonObject{{"path", m_filePrefix}, {"bytes_per_second", 1000000}}}});
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord record = addThroughSheet();
        QCOMPARE(downloads()->unfinishedCount(), 1);
        QTRY_VERIFY(stored().progress > 0.1);
        downloads()->pauseAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Cancelled);
        QCOMPARE(m_core.bars(), QStringList{kStopBar});
        const DownloadRecord paused = stored();
        QVERIFY(!paused.done && paused.progress < 1);
        // The size is that of the whole file, not of the piece that arrived. Progress is a share
        // of it.
        QCOMPARE(paused.size, m_servedSize);
        // Progress is stored as a fraction, and multiplying back may land just below the whole
        // number. Adding 0.5 before the cut to an integer rounds it, so 999999.9999 counts as
        // 1000000 and not as 999999.
        QCOMPARE(qint64(paused.progress * paused.size + 0.5), QFileInfo(record.path).size());

        faults({});
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Complete);
        // Equal hashes show that the second request continued exactly at the byte where the first
        // one stopped.
        QCOMPARE(fileHash(record.path), m_servedHash);
        QVERIFY(stored().done);
        QCOMPARE(stored().progress, 1.0);
        QCOMPARE(downloads()->unfinishedCount(), 0);

        // A complete file asks for a range beyond its end: the refusal stops and changes nothing.
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Stopped);
        QCOMPARE(m_core.bars().last(), kStopBar);
        QCOMPARE(fileHash(record.path), m_servedHash);
        QVERIFY(stored().done);
    }

    void resumingTwiceAfterDroppedConnections()
    {
        // The service closes a connection after 1,000,000 bytes of body. The limit holds for each
        // connection, so the first try leaves 1,000,000 bytes on disk and the second brings the
        // file to 2,000,000.
        faults({{"drop_after", QJsonObject{{"path", m_filePrefix}, {"bytes", 1000000}}}});
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord record = addThroughSheet();
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Stopped);
        QCOMPARE(QFileInfo(record.path).size(), 1000000);
        // The stored progress counts what reached the disk before the cut, so it agrees with the
        // file's size.
        QCOMPARE(stored().progress, 1000000.0 / stored().size);
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Stopped);
        QCOMPARE(QFileInfo(record.path).size(), 2000000);
        QVERIFY(!stored().done);
        faults({});
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Complete);
        QCOMPARE(fileHash(record.path), m_servedHash);
        QCOMPARE(m_core.bars().value(0), kStopBar);
        // Two interrupted tries give two messages. The bar shows one at a time and the second may
        // still be queued, so shown and pending ones are added up.
        QCOMPARE(m_core.bars().size() + m_core.shell().messageBar()->pending(), 2);
    }

    // A complete file that has gone from the disk is fetched again from its start; until that
    // ends, the record is not complete.
    void aCompleteFileThatHasGoneIsFetchedAgain()
    {
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord record = addThroughSheet();
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Complete);
        QVERIFY(QFile::remove(record.path));
        // The cut makes the state in the middle visible. Without it the new transfer could finish
        // before the test looks at the record.
        faults({{"drop_after", QJsonObject{{"path", m_filePrefix}, {"bytes", 1000000}}}});
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Stopped);
        QCOMPARE(QFileInfo(record.path).size(), 1000000);
        // The record was complete before. Starting again takes that back, and progress falls from
        // 1 to the share of the new bytes, so the list shows the entry as unfinished again.
        QVERIFY(!stored().done);
        QCOMPARE(stored().progress, 1000000.0 / m_servedSize);
        QCOMPARE(downloads()->unfinishedCount(), 1);

        faults({});
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Complete);
        QCOMPARE(fileHash(record.path), m_servedHash);
        QVERIFY(stored().done);
    }

    void aServerThatIgnoresTheRangeRewritesTheFile()
    {
        faults({{"drop_after", QJsonObject{{"path", m_filePrefix}, {"bytes", 1500000}}}});
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord record = addThroughSheet();
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Stopped);
        // The server now answers a range request with the whole file. Appending that to the
        // 1,500,000 bytes already there would make the file too long by that amount, so the engine
        // has to write from the start again.
        faults({{"ignore_range", QJsonObject{{"path", m_filePrefix}}}});
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Complete);
        QCOMPARE(fileHash(record.path), m_servedHash);
        QCOMPARE(stored().progress, 1.0);
        QCOMPARE(stored().size, QFileInfo(record.path).size());
    }

    void aRangeThatStartsElsewhereLeavesTheFileAlone()
    {
        test::CannedHttpServer server;
        // The reply claims a partial answer but starts at byte 0, while the request asks for byte
        // 5 onwards. Appending it would give "hello0123456789".
        server.setReply({206, "video/x-matroska", "0123456789", {"Content-Range: bytes 0-9/10"}});
        const QString path = m_downloadsFolder + "/canned.mkv";
        QFile partial(path);
        QVERIFY(partial.open(QIODevice::WriteOnly) && partial.write("hello") == 5);
        partial.close();
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const QString url = server.address() + "/films/canned.mkv?dl";
        // Put straight into the store, because the sheet builds addresses from the film's own
        // server. Size 10 and progress 0.5 match the 5 bytes on disk.
        kinelo::test::seed(m_core.store().downloads().add({m_film, url, 10, path, false, 0.5, true, false, 1, QStringLiteral("t"), {}}));
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, url), Outcome::Stopped);
        // The start of the range is the length of the file on disk: 5 bytes give "bytes=5-".
        QCOMPARE(server.requests().value(0).range, QByteArray("bytes=5-"));
        QVERIFY(partial.open(QIODevice::ReadOnly));
        QCOMPARE(partial.readAll(), QByteArray("hello"));
        QCOMPARE(m_core.bars(), QStringList{kStopBar});
    }

    void aBodyShorterThanItsLengthIsNotComplete()
    {
        test::CannedHttpServer server;
        // Announces 100 bytes and sends 50. The end of the connection alone must not count as
        // success.
        server.setReply({200, "video/x-matroska", QByteArray(50, 'x'), {}, 100});
        kinelo::test::seed(m_core.store().downloads().add(DownloadRecord{m_film, server.address() + "/cut.mkv?dl", 0,
                                                 m_downloadsFolder + "/cut.mkv", false, 0.0, true, false, 1,
                                                 QStringLiteral("t"), {}}));
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, stored().url), Outcome::Stopped);
        QVERIFY(!stored().done);
        // The record was seeded with size 0, so the 100 comes from the announced length. Progress
        // is then 50 / 100 = 0.5.
        QCOMPARE(stored().size, 100);
        QCOMPARE(stored().progress, 0.5);
        QCOMPARE(QFileInfo(stored().path).size(), 50);
        QCOMPARE(m_core.bars(), QStringList{kStopBar});
    }

    // Without a content-length the share of the file is unknown until the body ends.
    void aBodyWithoutLengthShowsNoShareUntilItEnds()
    {
        test::CannedHttpServer server;
        // Bytes 10 to 59 are the 50 that are missing from a file of 60. The length of -1 leaves
        // out the content-length, and this reply stays open after its last byte, so the transfer
        // doesn't end by itself.
        server.setReply({206, "video/x-matroska", QByteArray(50, 'x'), {"Content-Range: bytes 10-59/60"}, -1, true, true});
        const QString path = m_downloadsFolder + "/open.mkv";
        QFile partial(path);
        QVERIFY(partial.open(QIODevice::WriteOnly) && partial.write(QByteArray(10, 'x')) == 10);
        partial.close();
        kinelo::test::seed(m_core.store().downloads().add(DownloadRecord{m_film, server.address() + "/open.mkv?dl", 60, path, false, 10.0 / 60,
                                                true, false, 1, QStringLiteral("t"), {}}));
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        downloads()->resumeAt(0);
        QTRY_COMPARE(QFileInfo(path).size(), 60);
        // The file is already full length at this point. The extra time would let a late progress
        // write show up before the record is checked.
        QTest::qWait(100);
        // Still the seeded value of 10 / 60, although all 60 bytes are on disk: only the end of
        // the body makes the download complete.
        QCOMPARE(stored().progress, 10.0 / 60);
        QVERIFY(!stored().done);
        downloads()->pauseAt(0);
        QCOMPARE(waitForEnd(ended, stored().url), Outcome::Cancelled);

        // With the file gone, the next request starts from nothing. This reply does end, so the
        // size is taken from the 50 bytes received and replaces the old 60.
        QFile::remove(path);
        server.setReply({200, "video/x-matroska", QByteArray(50, 'x'), {}, -1, false, true});
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, stored().url), Outcome::Complete);
        QVERIFY(stored().done);
        QCOMPARE(stored().size, 50);
        QCOMPARE(stored().progress, 1.0);
    }

    void titlesOfTheLinksArea_data()
    {
        QTest::addColumn<bool>("series");
        QTest::addColumn<bool>("isVideo");
        QTest::newRow("video of a series: season-part") << true << true;
        QTest::newRow("video of a film: part") << false << true;
        QTest::newRow("subtitle of a film: part") << false << false;
    }
    void titlesOfTheLinksArea()
    {
        QFETCH(bool, series);
        QFETCH(bool, isVideo);
        Movie film = m_film;
        if (series) {
            const QJsonArray films =
                m_service.api(QStringLiteral("/api/basic_data")).value("result").toObject().value("movies").toArray();
            const auto first = std::find_if(films.begin(), films.end(), [](const QJsonValue& f) { return f["is_serial"].toBool(); });
            QVERIFY(first != films.end());
            film.id = first->toObject().value("id").toInteger();
            film.is_serial = true;
        }
        navigation()->openFilm(film);
        QTRY_COMPARE(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link);
        // A film has no seasons, so its part is wrapped in a nameless one and both cases share the
        // code below.
        const Season season = series ? details()->seasonList().last() : Season{QString(), {m_bigPart}};
        const SeasonPart part = season.parts.first();
        if (series)
            details()->selectSeason(int(details()->seasonList().size()) - 1);
        // The first part of the chosen season is row 0. For a film the row is looked up, and a
        // part that isn't listed gives -1, which the next check catches.
        const int row = series ? 0 : int(details()->filmParts().indexOf(part));
        QVERIFY(row >= 0);
        details()->requestPartDownload(row, isVideo);
        QVERIFY(downloads()->offerOpen());
        QCOMPARE(downloads()->offeredUrl(),
                 details()->currentFilm()->server_address + "/" + (isVideo ? *part.file : *part.subtitle) + "?dl");
        // Created before the download starts, so that an early end isn't missed.
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        downloads()->downloadOffered();
        QCOMPARE(stored().title, series ? season.season_title + "-" + part.title : part.title);
        QCOMPARE(stored().isVideo, isVideo);
        QCOMPARE(stored().partId, part.id);
        // A transfer can be stopped before its first answer arrives.
        downloads()->pauseAt(0);
        QCOMPARE(waitForEnd(ended, stored().url), Outcome::Cancelled);
    }

    void progressCountsTheBytesAlreadyOnDisk()
    {
        test::CannedHttpServer server;
        // The server announces 60,000,000 bytes, sends 30,000,000 and then holds the connection
        // open, so progress comes to rest at a known value.
        server.setReply({206, "video/x-matroska", QByteArray(30'000'000, 'x'),
                         {"Content-Range: bytes 40000000-99999999/100000000"}, 60'000'000, true});
        const QString path = m_downloadsFolder + "/large.mkv";
        QFile partial(path);
        // resize() gives the file its length without writing 40,000,000 bytes of content.
        QVERIFY(partial.open(QIODevice::WriteOnly) && partial.resize(40'000'000));
        partial.close();
        kinelo::test::seed(m_core.store().downloads().add(DownloadRecord{m_film, server.address() + "/large.mkv?dl", 100'000'000, path,
                                                 false, 0.4, true, false, 1, QStringLiteral("t"), {}}));
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        downloads()->resumeAt(0);
        // (40,000,000 + 30,000,000) / 100,000,000 = 0.7. Counting only the new bytes would give
        // 0.3, and their share of this reply would give 0.5.
        QTRY_COMPARE_WITH_TIMEOUT(stored().progress, 0.7, 20000);
        QCOMPARE(stored().size, 100'000'000);
        QCOMPARE(server.requests().value(0).range, QByteArray("bytes=40000000-"));
        downloads()->pauseAt(0);
        QCOMPARE(waitForEnd(ended, stored().url), Outcome::Cancelled);
        // A pause keeps what has arrived, so a later request can go on from byte 70,000,000.
        QCOMPARE(QFileInfo(path).size(), 70'000'000);
    }

    void aTakenNameGetsAFreeOne()
    {
        QFile unrelated(m_downloadsFolder + "/film.mkv");
        QVERIFY(unrelated.open(QIODevice::WriteOnly) && unrelated.write("mine") == 4);
        unrelated.close();
        const SeasonPart first{1, QStringLiteral("a"), QStringLiteral("films/12/ZmlsbS5ta3Y="), std::nullopt};
        // Another path that decodes to the same "film.mkv", so it is no duplicate but needs a name
        // of its own.
        const SeasonPart second{2, QStringLiteral("b"), QStringLiteral("films/13/ZmlsbS5ta3Y="), std::nullopt};
        // "film.mkv" belongs to a file the program knows nothing about, so counting begins at 2.
        // The next download finds 2 taken as well and gets 3.
        QCOMPARE(addThroughSheet(true, &first).path, m_downloadsFolder + "/film (2).mkv");
        QCOMPARE(addThroughSheet(true, &second).path, m_downloadsFolder + "/film (3).mkv");
        QVERIFY(unrelated.open(QIODevice::ReadOnly));
        QCOMPARE(unrelated.readAll(), QByteArray("mine"));
    }

    void removingStopsTheTransferAndDeletesFileAndRecord()
    {
        faults({{"rate_limit", QJsonObject{{"path", m_filePrefix}, {"bytes_per_second", 500000}}}});
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord record = addThroughSheet();
        // Waits until something is on disk, so that the removal has both a running transfer and a
        // file to deal with.
        QTRY_VERIFY(QFileInfo(record.path).size() > 0);
        QCOMPARE(downloads()->unfinishedCount(), 1);
        downloads()->removeAt(0);
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Cancelled);
        QVERIFY(!QFileInfo::exists(record.path));
        QVERIFY(m_core.store().downloads().all().isEmpty());
        QVERIFY(downloads()->isEmpty());
        QCOMPARE(downloads()->unfinishedCount(), 0);
        QTest::qWait(300);  // no late chunk brings the record or the file back
        QVERIFY(m_core.store().downloads().all().isEmpty());
        QVERIFY(!QFileInfo::exists(record.path));
    }

    // The details page's player would hold the file open, and Windows deletes no open file.
    void removingAFilmThatPlaysStopsItsPlayerFirst()
    {
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord video = addThroughSheet();
        QCOMPARE(waitForEnd(ended, video.url), Outcome::Complete);
        downloads()->playAt(0);
        QCOMPARE(details()->playback()->tvStatus(), kinelo::player::PlaybackController::StatusTvScreen::tv_mode);
        // A QPointer becomes null when its object is destroyed, so the test can follow the old
        // player without owning it.
        QPointer<player::Player> playing = details()->playback()->player();
        QCOMPARE(playing->openedAddress(), video.path);

        downloads()->removeAt(0);
        QCOMPARE(details()->playback()->tvStatus(), kinelo::player::PlaybackController::StatusTvScreen::preview_item);
        // The page has a different player as soon as removeAt() returns. The old one may be
        // destroyed a little later in the event loop, hence the retrying check below.
        QVERIFY(details()->playback()->player() != playing);
        QVERIFY(details()->playback()->player()->openedAddress() != video.path);
        QTRY_VERIFY(playing.isNull());
        QVERIFY(!QFileInfo::exists(video.path));
        QVERIFY(m_core.store().downloads().all().isEmpty());
    }

    void aFileThatCannotBeDeletedKeepsItsRecord()
    {
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord video = addThroughSheet();
        QCOMPARE(waitForEnd(ended, video.url), Outcome::Complete);
        // A folder that is not empty stands in for a file that something keeps open.
        QVERIFY(QFile::remove(video.path));
        // QFile::remove() doesn't delete a folder, so the removal fails however often it is tried.
        QVERIFY(QDir().mkpath(video.path + "/held"));
        QSignalSpy failed(&engine(), &DownloadEngine::removalFailed);

        downloads()->removeAt(0);
        downloads()->removeAt(0);  // a second press while the first one waits does nothing more
        // The failure is reported later through the event loop, not inside removeAt(). Exactly one
        // signal must come although the button was pressed twice.
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), video.url);
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("حذف نشد | فایل این دانلود پاک نشد و در لیست ماند")});
        QCOMPARE(m_core.store().downloads().all().size(), 1);
        // Both the stored record and the list entry stay, so the user can still see the file and
        // try again.
        QCOMPARE(downloads()->downloads().size(), 1);
        QVERIFY(QFileInfo(video.path).isDir());
        QVERIFY(QDir(video.path).removeRecursively());
    }

    void aKilledProgramLeavesAStoppedRecordThatCompletes()
    {
        // The probe program opens the same store folder, so this process has to let go of it
        // first.
        closeStore();
        faults({{"rate_limit", QJsonObject{{"path", m_filePrefix}, {"bytes_per_second", 1000000}}}});
        const QString url = m_film.server_address + "/" + *m_bigPart.file + "?dl";
        const QString path = m_downloadsFolder + "/killed.mkv";
        QProcess probe;
        probe.start(QStringLiteral(KINELO_DOWNLOAD_PROBE_PATH), {m_core.folder(), url, path});
        QVERIFY(probe.waitForStarted());
        double progress = 0;
        // Reads the probe's output until it reports a fifth of the file. The progress is the text
        // after the first space of a line. Ten seconds without output end the loop, and the check
        // below then fails.
        while (progress < 0.2 && probe.waitForReadyRead(10000))
            while (probe.canReadLine())
                progress = QString::fromLatin1(probe.readLine()).section(' ', 1).toDouble();
        QVERIFY(progress >= 0.2);
        ::kill(pid_t(probe.processId()), SIGKILL);
        // SIGKILL cannot be handled, so the probe gets no chance to save or close anything. It
        // must be gone before its store is opened here.
        QVERIFY(probe.waitForFinished());

        openStore(true);
        const DownloadRecord left = stored();
        QVERIFY(!left.done);
        QVERIFY(left.progress >= 0.2 && left.progress < 1);
        // A record read from the store has no transfer attached, so the entry appears as stopped
        // and can be resumed.
        QVERIFY(!left.running.transfer);
        const qint64 onDisk = QFileInfo(path).size();
        // Bytes reach the file before the record counts them. After a kill the file may therefore
        // be ahead of the record, by one read buffer at most, but never behind it. The resumed
        // transfer continues from there.
        QVERIFY(onDisk >= qint64(left.progress * left.size));
        QVERIFY(onDisk - qint64(left.progress * left.size) <= DownloadTask::kReadBufferBytes);
        QCOMPARE(downloads()->unfinishedCount(), 1);

        faults({});
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, url), Outcome::Complete);
        QCOMPARE(fileHash(path), m_servedHash);
    }

    // The record of a running transfer leaves the box behind the engine's back: the next progress
    // write finds no record, and the transfer stops as if cancelled.
    void aTransferWhoseRecordIsGoneStops()
    {
        faults({{"rate_limit", QJsonObject{{"path", m_filePrefix}, {"bytes_per_second", 1000000}}}});
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord record = addThroughSheet();
        QTRY_VERIFY(QFileInfo(record.path).size() > 0);
        // Goes past the engine and deletes by the store's key, so the transfer isn't told and has
        // to find out by itself.
        QVERIFY(m_core.store().downloads().remove(*m_core.store().downloads().keyOf(record.url)).ok());
        QCOMPARE(waitForEnd(ended, record.url), Outcome::NotStored);
        const QString notStored = QStringLiteral("خطا | خطای نامشخص رخ داد. دانلود متوقف شد");
        QCOMPARE(m_core.bars(), QStringList{notStored});
        // Bars are shown one after the other: the stop message appears once the error before it is
        // dismissed.
        m_core.shell().messageBar()->dismiss();
        QTRY_COMPARE(m_core.bars(), (QStringList{notStored, kStopBar}));
        QVERIFY(m_core.store().downloads().all().isEmpty());
    }

    // Transfers belong to the program, not to the home route: a pull at the top of the feed takes
    // the route and its controllers down and builds them again while the file keeps arriving.
    void aTransferGoesOnThroughAReloadOfTheFeed()
    {
        faults({{"rate_limit", QJsonObject{{"path", m_filePrefix}, {"bytes_per_second", 1000000}}}});
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord record = addThroughSheet();
        QTRY_VERIFY(stored().progress > 0);
        // Control goes to the loading route first. The test then runs its startup to the end,
        // which leads back to the home route with new controllers.
        feed()->reloadFeed();
        QCOMPARE(m_core.router().stackNames(), QStringList{QStringLiteral("/loadin")});
        QCoro::waitFor(loading()->startup());
        QCOMPARE(m_core.router().stackNames(), QStringList{QStringLiteral("/home")});
        // Taken after the reload, so a larger value later can only come from bytes that arrived
        // under the new controller.
        const double progressAtHome = stored().progress;
        QVERIFY(progressAtHome < 1);
        // The new controller shows the transfer moving on.
        QTRY_VERIFY(downloads()->downloads().value(0).progress > progressAtHome);
        QCOMPARE(downloads()->unfinishedCount(), 1);

        // The limit is lifted while the transfer runs, and nothing calls resumeAt(): the
        // completion belongs to the transfer started before the reload.
        faults({});
        QCOMPARE(waitForEnd(ended, record.url), Outcome::Complete);
        QCOMPARE(fileHash(record.path), m_servedHash);
        QVERIFY(stored().done);
        const QModelIndex row = downloads()->entries()->index(0);
        // The list model may learn of the end a moment after the engine's signal, so the check is
        // repeated until it holds.
        QTRY_VERIFY(row.data(DownloadListModel::DoneRole).toBool());
        QVERIFY(row.data(DownloadListModel::PlayableRole).toBool());
        QCOMPARE(downloads()->unfinishedCount(), 0);
        QVERIFY(m_core.bars().isEmpty());
    }

    void aMissingDownloadsFolderIsMade()
    {
        // init() has just made the folder, so it is taken away again before the request.
        QVERIFY(QDir(m_downloadsFolder).removeRecursively());
        const DownloadRecord record = addThroughSheet();
        QVERIFY(QFileInfo(m_downloadsFolder).isDir());
        QCOMPARE(QFileInfo(record.path).path(), m_downloadsFolder);
        QTRY_VERIFY_WITH_TIMEOUT(stored().done, 30000);
        QCOMPARE(fileHash(record.path), m_servedHash);
    }

    void aDownloadsFolderThatCannotBeMadeIsReported()
    {
        QVERIFY(QDir(m_downloadsFolder).removeRecursively());
        // A plain file with the folder's name keeps the folder from being made.
        QFile inItsPlace(m_downloadsFolder);
        QVERIFY(inItsPlace.open(QIODevice::WriteOnly));
        inItsPlace.close();
        downloads()->requestDownload(m_film, QStringLiteral("عنوان"), true, m_bigPart);
        // The folder is checked at the request already, so neither sheet nor record appears, and
        // the file in the way is left alone.
        QVERIFY(!downloads()->offerOpen());
        QCOMPARE(m_core.bars(), QStringList{"دانلود شروع نشد | پوشه دانلودها ساخته نشد"});
        QVERIFY(m_core.store().downloads().all().isEmpty());
        QVERIFY(QFileInfo(m_downloadsFolder).isFile());
    }

    // A finished file opens with the desktop's program and shows in its folder (here the folder
    // itself: the test has no file manager on a session bus). Unfinished entries offer neither.
    void aFinishedFileOpensAndShowsInItsFolder()
    {
        // Receives the addresses that would go to the desktop, so nothing opens during the test.
        // It must live until the last check.
        const kinelo::test::UrlCatcher catcher;
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        faults({{"rate_limit", QJsonObject{{"path", m_filePrefix}, {"bytes_per_second", 1000000}}}});
        const DownloadRecord video = addThroughSheet();
        // The role stays false while the transfer runs, even if part of the file is already on
        // disk.
        QVERIFY(!downloads()->entries()->index(0).data(DownloadListModel::FileFoundRole).toBool());
        downloads()->openFileAt(0);
        downloads()->showInFolderAt(0);
        QVERIFY(catcher.urls.isEmpty());
        faults({});
        downloads()->pauseAt(0);
        QCOMPARE(waitForEnd(ended, video.url), Outcome::Cancelled);
        downloads()->resumeAt(0);
        QCOMPARE(waitForEnd(ended, video.url), Outcome::Complete);
        QTRY_VERIFY(downloads()->entries()->index(0).data(DownloadListModel::FileFoundRole).toBool());
        // Drops the message left by the pause, so the last check sees only what opening and
        // showing the file would add.
        m_core.clearBars();

        downloads()->openFileAt(0);
        downloads()->showInFolderAt(0);
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl::fromLocalFile(stored().path),
                                            QUrl::fromLocalFile(QFileInfo(stored().path).absolutePath())}));
        QVERIFY(m_core.bars().isEmpty());
    }

    void aFinishedFileThatHasGoneSaysSo()
    {
        const kinelo::test::UrlCatcher catcher;
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord video = addThroughSheet();
        QCOMPARE(waitForEnd(ended, video.url), Outcome::Complete);
        QTRY_VERIFY(downloads()->entries()->index(0).data(DownloadListModel::FileFoundRole).toBool());
        // The list isn't told about this. It goes on showing the file as found until an action
        // looks for it.
        QVERIFY(QFile::remove(stored().path));

        // Set up after the earlier updates, so the single change counted below is the one that
        // showInFolderAt() causes.
        QSignalSpy changed(downloads()->entries(), &QAbstractItemModel::dataChanged);
        downloads()->showInFolderAt(0);
        QVERIFY(catcher.urls.isEmpty());
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("فایل پیدا نشد | فایل این دانلود جابجا یا پاک شده است")});
        QCOMPARE(changed.size(), 1);
        QVERIFY(!downloads()->entries()->index(0).data(DownloadListModel::FileFoundRole).toBool());
    }

    void playingAFinishedFilmUsesItsDownloadedSubtitle()
    {
        QSignalSpy ended(&engine(), &DownloadEngine::transferEnded);
        const DownloadRecord video = addThroughSheet();
        QCOMPARE(waitForEnd(ended, video.url), Outcome::Complete);
        downloads()->playAt(0);
        QCOMPARE(details()->playback()->tvStatus(), kinelo::player::PlaybackController::StatusTvScreen::tv_mode);
        // The film plays from the disk, so there is no link in use. Playback has begun although
        // the page's information is still loading, as the waiting status below shows.
        QVERIFY(details()->playback()->playingLink().isEmpty());
        QCOMPARE(details()->currentFilm()->id, m_film.id);
        QCOMPARE(navigation()->currentPage(), Navigation::Details);
        QCOMPARE(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::waiting);
    }
};

int main(int argc, char** argv)
{
    // Declared first and therefore destroyed last, after the test object and the application. The
    // home folder is redirected before anything can look up a path in it.
    QTemporaryDir home;
    kinelo::test::useHomeFolder(home.path());
    // No desktop's services: a folder opens as an address.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(home.filePath(QStringLiteral("no-bus"))));
    // Created after the environment is set, since Qt may read the session bus address once the
    // application exists.
    QGuiApplication application(argc, argv);
    // Has to be the folder the engine chooses under the redirected home, because expected paths
    // are built from this string.
    DownloadsTest test(QDir(home.path()).filePath(QStringLiteral("Downloads")));
    return QTest::qExec(&test, argc, argv);
}

#include "tst_downloads.moc"

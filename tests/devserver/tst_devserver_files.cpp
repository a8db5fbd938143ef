// The development service's file servers and fault switches against a real process: byte ranges,
// download names, and the faults that tests of the program turn on.
#include "support/devserver_fixture.h"

#include <QJsonArray>

// The whole bodies fetched at the start are the measure for the range and fault tests. A test
// turns its faults on through setFaults and cleanup turns them off again, so each test and data
// row begins with a service that has none.
class DevServerFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // Has to come before byteRanges_data, which builds its rows from the sizes kept here. Qt Test
    // calls initTestCase ahead of the data functions.
    void initTestCase()
    {
        QVERIFY(server.start());
        for (const QString& path : {kTrailer, kSubtitlePath()}) {
            const HttpReply whole = server.get(path);
            QCOMPARE(whole.status, 200);
            // More than 200 bytes keeps the fixed ranges, such as 10-19, from byte 100 on and the
            // last 50, inside both files.
            QVERIFY(whole.body.size() > 200);
            bodies.insert(path, whole.body);
        }
    }

    // Qt Test calls this after every test function and data row, failed ones too. The empty object
    // clears all faults.
    void cleanup() { QCOMPARE(server.admin("/admin/faults", {}).status, 200); }

    void byteRanges_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first");  // -1: the range is not satisfiable
        QTest::addColumn<qint64>("length"); // -1: up to the end
        // The same ranges are asked of a file on disk and of a text made in memory, as both have
        // to answer alike.
        for (const QString& path : {kTrailer, kSubtitlePath()}) {
            const QByteArray kind = path == kTrailer ? "file on disk, " : "text in memory, ";
            const qint64 size = bodies.value(path).size();
            QTest::newRow(kind + "no range")
                << path << QByteArray() << 200 << qint64(0) << qint64(-1);
            QTest::newRow(kind + "from 0")
                << path << QByteArray("bytes=0-") << 206 << qint64(0) << qint64(-1);
            QTest::newRow(kind + "open-ended")
                << path << QByteArray("bytes=100-") << 206 << qint64(100) << qint64(-1);
            QTest::newRow(kind + "closed")
                << path << QByteArray("bytes=10-19") << 206 << qint64(10) << qint64(10);
            // A range with no start counts from the end: of 1000 bytes it gives 950 to 999.
            QTest::newRow(kind + "last bytes")
                << path << QByteArray("bytes=-50") << 206 << size - 50 << qint64(50);
            // With 1000 bytes this asks for "bytes=999-", the highest start that still has a byte
            // to give.
            QTest::newRow(kind + "the last byte")
                << path << "bytes=" + QByteArray::number(size - 1) + "-" << 206 << size - 1
                << qint64(1);
            // Offsets count from 0, so a start equal to the size is already one past the last
            // byte.
            QTest::newRow(kind + "at the end") << path << "bytes=" + QByteArray::number(size) + "-"
                                               << 416 << qint64(-1) << qint64(0);
            QTest::newRow(kind + "beyond the end")
                << path << "bytes=" + QByteArray::number(size + 10) + "-" << 416 << qint64(-1)
                << qint64(0);
        }
    }

    void byteRanges()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, length);
        const QByteArray whole = bodies.value(path);
        const HttpReply reply = server.get(path, range);
        QCOMPARE(reply.status, status);
        if (first < 0) {
            QCOMPARE(reply.contentRange, "bytes */" + QByteArray::number(whole.size()));
            return;
        }
        // A length of -1 makes mid run to the end, so open-ended rows need no case of their own.
        const QByteArray expected = whole.mid(first, length);
        QCOMPARE(reply.body, expected);
        // The end in Content-Range is inclusive, hence the -1: ten bytes from 10 on end at 10 + 10
        // - 1 = 19. A plain 200 answer is not checked for the header.
        if (status == 206)
            QCOMPARE(reply.contentRange, "bytes " + QByteArray::number(first) + "-" +
                                             QByteArray::number(first + expected.size() - 1) + "/" +
                                             QByteArray::number(whole.size()));
    }

    // The path carries the name in base64, and with "?dl" the service decodes it for the
    // Content-Disposition header. The filename* form there holds UTF-8 bytes percent-encoded,
    // which lets a Persian name through an ASCII header.
    void downloadOffersTheDecodedLastSegmentAsName()
    {
        const QByteArray name = QStringLiteral("باغ.انار.2020.720p.mp4").toUtf8();
        const HttpReply reply = server.get(QStringLiteral("/files/films/43/") +
                                           QString::fromLatin1(name.toBase64()) + "?dl");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentDisposition,
                 "attachment; filename*=UTF-8''" + name.toPercentEncoding());
    }

    void subtitlesKeepTheirLineEndsAndByteOrderMark()
    {
        const QByteArray text = bodies.value(kSubtitlePath());
        // These three bytes are the UTF-8 byte order mark. A service that read the subtitle as
        // text and wrote it out again could lose them.
        QVERIFY(text.startsWith("\xEF\xBB\xBF"));
        QVERIFY(text.contains("\r\n"));
        QVERIFY(text.contains("تاویستو"));
    }

    void ignoredRangeAnswersTheWholeBody()
    {
        // "path" is matched as a prefix, so "/files/" covers the trailer below it. The service
        // then answers a range request with 200 and the full body, as HTTP allows.
        setFaults({{"ignore_range", QJsonObject{{"path", "/files/"}}}});
        const HttpReply reply = server.get(kTrailer, "bytes=100-");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, bodies.value(kTrailer));
        QVERIFY(reply.contentRange.isEmpty());
    }

    // Qt 6.4's QNetworkReply does not always report an error when the connection closes early
    // (when the close arrives with the last bytes), so the cut is checked against Content-Length.
    void droppedConnectionCutsTheBody()
    {
        setFaults({{"drop_after", QJsonObject{{"path", "/files/trailers/"}, {"bytes", 1000}}}});
        const HttpReply reply = server.get(kTrailer);
        QCOMPARE(reply.contentLength, bodies.value(kTrailer).size());
        // The limit is an upper bound, since fewer bytes may arrive before the close. The next
        // check shows that what did arrive is the unaltered start of the file.
        QVERIFY(reply.body.size() <= 1000);
        QCOMPARE(reply.body, bodies.value(kTrailer).left(reply.body.size()));
    }

    void throttledBodiesArriveWhole_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::newRow("slow body")
            << QJsonObject{{"slow_body", QJsonObject{{"path", "/files/"}, {"ms", 20}}}};
        QTest::newRow("rate limit") << QJsonObject{
            {"rate_limit", QJsonObject{{"path", "/files/"}, {"bytes_per_second", 50000}}}};
    }

    // No time is measured here; the test only shows that slowing a body neither cuts nor changes
    // it.
    void throttledBodiesArriveWhole()
    {
        QFETCH(QJsonObject, faults);
        setFaults(faults);
        const HttpReply reply = server.get(kSubtitlePath());
        QCOMPARE(reply.error, QNetworkReply::NoError);
        QCOMPARE(reply.body, bodies.value(kSubtitlePath()));
    }

    void wholeAnswerFaults_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        // Empty when the answer is no envelope, and then only status and content type are checked.
        QTest::addColumn<QString>("envelopeStatus");
        QTest::newRow("error envelope")
            << QJsonObject{{"error_envelope",
                            QJsonObject{{"path", "/api/getList"}, {"msg", "تعمیر"}}}}
            << 200 << QByteArray("application/json") << "error";
        QTest::newRow("HTTP 500") << QJsonObject{{"http_500",
                                                  QJsonObject{{"path", "/api/getList"}}}}
                                  << 500 << QByteArray("text/plain") << "";
        // The status stays 200 although the body is no JSON, so a client cannot go by the status
        // alone.
        QTest::newRow("not JSON") << QJsonObject{{"not_json", QJsonObject{{"path", "/api/"}}}}
                                  << 200 << QByteArray("text/html") << "";
        // Shows that a fault for one path leaves the others as they were.
        QTest::newRow("fault on another path")
            << QJsonObject{{"http_500", QJsonObject{{"path", "/api/search"}}}} << 200
            << QByteArray("application/json") << "success";
    }

    void wholeAnswerFaults()
    {
        QFETCH(QJsonObject, faults);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, envelopeStatus);
        setFaults(faults);
        // get adds no version, so it is written out here; without it the version rule would refuse
        // the call.
        const HttpReply reply = server.get("/api/getList?version=1.0.0&page=1");
        QCOMPARE(reply.status, status);
        // Comparing only the start allows a charset to follow the type.
        QVERIFY2(reply.contentType.startsWith(contentType), reply.contentType.constData());
        if (!envelopeStatus.isEmpty())
            QCOMPARE(reply.json().value("status").toString(), envelopeStatus);
    }

    // The fault's text and flag come back inside an object in "msg", the same shape in which the
    // startup data refuses an old version.
    void errorEnvelopeOfStartupDataCanForceAnUpdate()
    {
        setFaults({{"error_envelope", QJsonObject{{"path", "/api/basic_data"},
                                                  {"msg", "به روز کنید"},
                                                  {"force_update", true}}}});
        const QJsonObject msg = server.api("/api/basic_data").value("msg").toObject();
        QCOMPARE(msg.value("msg").toString(), QStringLiteral("به روز کنید"));
        QCOMPARE(msg.value("force_update").toBool(), true);
        QVERIFY(msg.contains("windows_update"));
    }

    // Only the first film's id turns into a text; the second keeps its number. One answer thus
    // holds a malformed film beside a well-formed one.
    void badFilmHasTheWrongShapeFirst()
    {
        setFaults({{"bad_film", QJsonObject{{"path", "/api/getList"}}}});
        const QJsonArray films = server.api("/api/getList?page=1").value("result").toArray();
        QVERIFY(films[0]["id"].isString());
        QVERIFY(films[1]["id"].isDouble());
    }

private:
    static inline const QString kTrailer = QStringLiteral("/files/trailers/1.mp4");
    // A subtitle with a byte order mark and carriage returns: of the 1080p part of film 3.
    static QString kSubtitlePath()
    {
        return "/files/subs/3/" +
               QString::fromLatin1(QByteArray("A.House.in.the.Fog.2012.1080p.fa.srt").toBase64());
    }

    // A failed QCOMPARE returns from this helper only: the test is marked as failed, but its
    // remaining lines still run.
    void setFaults(const QJsonObject& faults)
    {
        QCOMPARE(server.admin("/admin/faults", faults).status, 200);
    }

    DevServer server;
    // Whole bodies by path. A path that was not fetched in initTestCase gives an empty array, not
    // an error.
    QHash<QString, QByteArray> bodies;
};

QTEST_GUILESS_MAIN(DevServerFilesTest)
#include "tst_devserver_files.moc"

/*
 * Runs ApiClient against a canned server and checks both what the server received and what the
 * caller got back. Most tests set a reply or a stall, build a client from an address and the
 * settings, finish its task with runTask, then look at the outcome, the recorded request or the
 * stored address. init() gives each test a fresh store, while the server lives as long as the test
 * object, so tests read its last request or count from a number taken beforehand. The last two
 * tests leave calls waiting instead, to see what destroying a client does to them.
 */
#include "support/canned_http_server.h"
#include "support/run_task.h"

#include "net/api_client.h"
#include "net/crypto.h"
#include "net/endpoints.h"
#include "store/local_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <memory>

using namespace kinelo;
using namespace kinelo::net;
using kinelo::test::CannedHttpServer;
using kinelo::test::runTask;

namespace {

const QByteArray kKey = "0123456789abcdef0123456789ABCDEF";
const QString kVersion = QStringLiteral("1.2.0");
const QString kOldBaseUrl = QStringLiteral("http://old.example:8080");
const QString kServiceAddress = QStringLiteral("http://127.0.0.1:9/service");

// The last piece may be shorter and gets no separator after it: "abcde" with width 2 and "-" gives
// "ab-cd-e". The width must be above zero, or the loop would never advance.
QString lines(const QString& text, int width, const QString& separator)
{
    QStringList parts;
    for (qsizetype i = 0; i < text.size(); i += width)
        parts << text.mid(i, width);
    return parts.join(separator);
}

// The encrypted text with its padding byte broken: for a text shorter than one block, XORing
// the last byte of the initialisation vector changes the last plain byte, the padding.
QString withBadPadding(const QString& plain)
{
    QByteArray bytes = QByteArray::fromBase64(encryptServerText(plain, kKey).toLatin1());
    // Byte 15 is the last of the 16-byte vector that stands before the encrypted block. XOR with a
    // value other than zero is sure to change it.
    bytes[15] = char(bytes[15] ^ 0x7f);
    return QString::fromLatin1(bytes.toBase64());
}

QString closedServerAddress()
{
    // listen() without a port lets the system pick a free one. The server closes when the function
    // returns, after the address has been built, so a connection to that port finds nobody
    // listening.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
}

CannedHttpServer::Reply reply(int status, const QByteArray& contentType, const QByteArray& body)
{
    return {status, contentType, body};
}

QByteArray okAnswer(const QJsonValue& result)
{
    return QJsonDocument(QJsonObject{{"status", "ok"}, {"result", result}}).toJson();
}

} // namespace

class ApiClientTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Declared after the folder, so it is destroyed first and the store is gone before its folder
    // is removed.
    std::unique_ptr<store::LocalStore> m_store;
    CannedHttpServer m_server;
    QList<QStringList> m_shown;

    store::SettingsStore settings() const { return m_store->settings(); }
    ShowMessage recordMessages()
    {
        return [this](const QString& title, const QString& text) { m_shown << QStringList{title, text}; };
    }

private slots:
    // The client's debug line of every request, off by default, is what some tests wait for.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kinelo.net.debug=true")); }
    void init()
    {
        // The old store has to go before its folder is deleted under it. removeRecursively() takes
        // the folder itself too, hence the mkpath() before the new store opens there.
        m_store.reset();
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_store = std::make_unique<store::LocalStore>(m_dir.path(), QString());
        QVERIFY(settings().setVersion(kVersion).ok());
        QVERIFY(settings().setBaseUrl(kOldBaseUrl).ok());
        m_shown.clear();
    }

    void discoversTheServiceAddress_data()
    {
        QTest::addColumn<QString>("file");
        const QString text = encryptServerText(kServiceAddress, kKey);
        QTest::newRow("one line") << text;
        // The 26-byte address pads to 32 bytes and the vector adds 16, so the Base64 text has 64
        // characters: four lines of 16 here, three of 20 and one of 4 in the next row. lines()
        // ends without a break, so one is appended.
        QTest::newRow("lines of 16 and a final break") << lines(text, 16, "\n") + "\n";
        QTest::newRow("CRLF lines") << lines(text, 20, "\r\n") + "\r\n";
    }

    void discoversTheServiceAddress()
    {
        QFETCH(QString, file);
        m_server.setReply(reply(200, "text/plain; charset=utf-8", file.toLatin1()));
        ApiClient client(m_server.address() + "/raw/address.txt", settings());

        QCOMPARE(runTask(client.discoverServerAddress(kKey, recordMessages())).value, true);
        QCOMPARE(m_server.requests().last().target, QByteArray("/raw/address.txt"));
        QCOMPARE(client.baseAddress(), kServiceAddress);
        // Read through a new SettingsStore, so the address must have reached the store and not
        // just the client.
        QCOMPARE(settings().baseUrl(), kServiceAddress);
        QCOMPARE(m_shown, QList<QStringList>());
    }

    void failedDiscoveryKeepsTheOldAddress_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<CannedHttpServer::Reply>("answer");

        const QString good = encryptServerText(kServiceAddress, kKey);
        QTest::newRow("not Base64") << m_server.address() << reply(200, "text/plain", "#not base64#");
        QTest::newRow("bad padding") << m_server.address() << reply(200, "text/plain", withBadPadding("x").toLatin1());
        // The body is a good one, so only the status can make this row fail.
        QTest::newRow("status 404") << m_server.address() << reply(404, "text/plain", good.toLatin1());
        QTest::newRow("JSON list, not text") << m_server.address() << reply(200, "application/json", "[1]");
        QTest::newRow("server down") << closedServerAddress() << CannedHttpServer::Reply();
        QTest::newRow("no location") << QString() << CannedHttpServer::Reply();
    }

    void failedDiscoveryKeepsTheOldAddress()
    {
        QFETCH(QString, location);
        QFETCH(CannedHttpServer::Reply, answer);
        m_server.setReply(answer);
        ApiClient client(location, settings());

        // Has to stand before the call, and the test also fails if no such warning comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Address discovery failed: .+"));
        // The failure is a result of false and not an exception, which would leave the value
        // empty.
        QCOMPARE(runTask(client.discoverServerAddress(kKey, recordMessages())).value, false);
        QCOMPARE(settings().baseUrl(), kOldBaseUrl);
        QCOMPARE(client.baseAddress(), location);
        QCOMPARE(m_shown, (QList<QStringList>{{"دریافت آدرس", "دریافت آدرس بدون فیلتر با خطا مواجه شد"}}));
    }

    void postAddsTheVersionToTheBody_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QJsonObject>("sent");

        QTest::newRow("empty") << QJsonObject() << QJsonObject{{"version", kVersion}};
        QTest::newRow("request")
            << endpoints::subRequestMovieBody("user_1", "  فیلم & \"نام\"")
            << QJsonObject{{"username", "user_1"}, {"movie_name", "  فیلم & \"نام\""}, {"version", kVersion}};
        // The version from the settings replaces the one in the body instead of yielding to it.
        QTest::newRow("stale version") << QJsonObject{{"version", "0.1"}} << QJsonObject{{"version", kVersion}};
    }

    void postAddsTheVersionToTheBody()
    {
        QFETCH(QJsonObject, body);
        QFETCH(QJsonObject, sent);
        m_server.setReply(reply(200, "application/json", okAnswer(1)));
        ApiClient client(m_server.address(), settings());

        QVERIFY(runTask(client.post(endpoints::kSubRequestMovie, body)).value);
        const CannedHttpServer::Request& request = m_server.requests().last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray(endpoints::kSubRequestMovie));
        QCOMPARE(request.contentType, QByteArray("application/json"));
        QCOMPARE(QJsonDocument::fromJson(request.body).object(), sent);
    }

    void formFieldsArriveWholeWithoutVersion()
    {
        m_server.setReply(reply(200, "application/json", "{}"));
        // The empty base shows that postForm() uses the whole address it is handed and not the
        // client's own.
        ApiClient client(QString(), settings());
        const QString address = m_server.address() + "/info";
        QVERIFY(runTask(client.postForm(address, {{"id", "9 & 10=+"}, {"نام", "ا"}})).value);
        const CannedHttpServer::Request& request = m_server.requests().last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.contentType, QByteArray("application/x-www-form-urlencoded"));
        // A space becomes %20 and a plus %2B, since form decoding reads a bare plus as a space.
        // The Persian letters go out as their UTF-8 bytes: the value is one letter, D8 A7.
        QCOMPARE(request.body, QByteArray("id=9%20%26%2010%3D%2B&%D9%86%D8%A7%D9%85=%D8%A7"));
    }

    void queryValuesArriveWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ampersand and hash") << QStringLiteral("Tom & Jerry #2");
        // Part of this text already looks encoded: the percent sign in "x%2By" has to travel as
        // %25, or the server would read "x+y".
        QTest::newRow("plus, equals, percent") << QStringLiteral("a+b=c 100% x%2By");
        QTest::newRow("Persian") << QStringLiteral("ارباب حلقه‌ها؟");
    }

    void queryValuesArriveWhole()
    {
        QFETCH(QString, text);
        m_server.setReply(reply(200, "application/json", okAnswer(QJsonArray())));
        ApiClient client(m_server.address(), settings());
        const QString path = endpoints::search(text, kVersion);

        QTest::ignoreMessage(QtDebugMsg, qPrintable(m_server.address() + path));
        QVERIFY(runTask(client.get(path)).value);
        // The query is split while still encoded and decoded item by item afterwards. Decoding
        // first would let the ampersand in "Tom & Jerry #2" cut the text in two.
        const QUrlQuery query(QUrl::fromEncoded(m_server.requests().last().target).query(QUrl::FullyEncoded));
        QCOMPARE(query.queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"text", text}, {"version", kVersion}}));
    }

    void decodesTheBodyByItsDeclaredType_data()
    {
        QTest::addColumn<CannedHttpServer::Reply>("answer");
        QTest::addColumn<QJsonValue>("decoded");

        const QByteArray envelope = okAnswer(QJsonArray{"فیلم"});
        const QJsonValue object = QJsonDocument::fromJson(envelope).object();
        QTest::newRow("JSON") << reply(200, "application/json", envelope) << object;
        QTest::newRow("JSON with charset") << reply(200, "Application/JSON; charset=utf-8", envelope) << object;
        QTest::newRow("JSON text") << reply(200, "application/json", "\"enc==\"") << QJsonValue("enc==");
        QTest::newRow("JSON number") << reply(200, "application/json", " 42 ") << QJsonValue(42);
        // Same bytes as in the first row: the declared type alone decides that they arrive as one
        // string.
        QTest::newRow("plain text holding JSON")
            << reply(200, "text/plain", envelope) << QJsonValue(QString::fromUtf8(envelope));
        QTest::newRow("no content type") << reply(200, "", "abc\n") << QJsonValue("abc\n");
        // An empty body is an empty string when no JSON is declared; failsOnABadAnswer has the
        // empty body that is declared as JSON and fails.
        QTest::newRow("no content") << reply(204, "", "") << QJsonValue("");
    }

    void decodesTheBodyByItsDeclaredType()
    {
        QFETCH(CannedHttpServer::Reply, answer);
        QFETCH(QJsonValue, decoded);
        m_server.setReply(answer);
        ApiClient client(m_server.address(), settings());

        const auto outcome = runTask(client.get("/api/basic_data?version=1"));
        QCOMPARE(outcome.error, QString());
        QCOMPARE(outcome.value.value_or(QJsonValue::Undefined), decoded);
    }

    void failsOnABadAnswer_data()
    {
        QTest::addColumn<CannedHttpServer::Reply>("answer");
        QTest::addColumn<QString>("reason");

        const QByteArray envelope = okAnswer(QJsonArray());
        QTest::newRow("status 500") << reply(500, "application/json", envelope) << "HTTP status 500";
        QTest::newRow("status 404") << reply(404, "text/html", "<html/>") << "HTTP status 404";
        QTest::newRow("status 302 without a location") << reply(302, "text/plain", "") << "HTTP status 302";
        QTest::newRow("HTML declared as JSON") << reply(200, "application/json", "<html/>") << "unreadable JSON body";
        QTest::newRow("empty JSON") << reply(200, "application/json", "") << "unreadable JSON body";
        QTest::newRow("two JSON values") << reply(200, "application/json", "1 2") << "unreadable JSON body";
    }

    void failsOnABadAnswer()
    {
        QFETCH(CannedHttpServer::Reply, answer);
        QFETCH(QString, reason);
        m_server.setReply(answer);
        ApiClient client(m_server.address(), settings());

        const auto got = runTask(client.get("/api/search?text=a&version=1"));
        const auto posted = runTask(client.post("/api/sendComment", {}));
        for (const auto& outcome : {got, posted}) {
            QVERIFY(!outcome.value);
            QVERIFY2(outcome.error.contains(reason), qPrintable(outcome.error));
        }
    }

    void failsWhenTheServerStalls()
    {
        m_server.stall();
        ApiClient client(m_server.address(), settings());
        client.setStallTimeout(std::chrono::milliseconds(200));

        const auto outcome = runTask(client.get("/api/basic_data?version=1"));
        QVERIFY(!outcome.value);
        QVERIFY2(outcome.error.contains("no data moved for 200 ms"), qPrintable(outcome.error));
    }

    // Each base gets a path beginning with "/api" put after it. "http:" becomes
    // "http:/api/basic_data?version=1", which has a scheme but no host. The question mark ending
    // the file row pushes the path into the query, so that address names a plain local file.
    void failsAtOnceWithoutAnAbsoluteWebAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("empty") << QString();
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1:8080");
        QTest::newRow("file") << QStringLiteral("file:///etc/hosts?");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1");
        QTest::newRow("no host") << QStringLiteral("http:");
    }

    void failsAtOnceWithoutAnAbsoluteWebAddress()
    {
        QFETCH(QString, base);
        ApiClient client(base, settings());
        const qsizetype requestsBefore = m_server.requests().size();

        auto get = client.get("/api/basic_data?version=1");
        auto post = client.post("/api/sendComment", {});
        // No event loop has run since the calls, so a ready task has failed without waiting for
        // anything.
        QVERIFY(get.isReady());
        QVERIFY(post.isReady());
        QVERIFY(runTask(std::move(get)).error.contains("is not an absolute http or https address"));
        QVERIFY(runTask(std::move(post)).error.contains("is not an absolute http or https address"));
        QCOMPARE(m_server.requests().size(), requestsBefore);
    }

    // The call ends with its client: its caller's coroutine is unwound (no frame left behind)
    // without running any of the caller's code, not even its handlers.
    void aCallInFlightEndsUnseenWithItsClient()
    {
        m_server.stall();
        auto client = std::make_unique<ApiClient>(m_server.address(), settings());
        bool callerCodeRan = false;
        bool frameEnded = false;
        // The lambda captures nothing and gets all it uses by parameter, because the coroutine's
        // frame keeps parameters but not captures.
        auto call = [](ApiClient& api, bool& callerCodeRan, bool& frameEnded) -> QCoro::Task<> {
            // Runs when the frame is destroyed, whether the coroutine finished or was unwound
            // while suspended.
            const auto endOfFrame = qScopeGuard([&frameEnded] { frameEnded = true; });
            try {
                co_await api.get("/api/explore?page=1");
            } catch (const std::exception&) {
            }
            // Reached after a normal answer and after a caught exception alike, so the flag shows
            // any resumption of the caller.
            callerCodeRan = true;
        };
        const qsizetype requestsBefore = m_server.requests().size();
        // The task starts running at once and goes on by itself after the returned object is
        // dropped.
        call(*client, callerCodeRan, frameEnded);
        // Waits until the request has arrived; closing the client earlier would not test a call in
        // flight.
        QTRY_COMPARE(m_server.requests().size(), requestsBefore + 1);

        client.reset();
        // No event loop runs between reset() and this check, so the frame must end while the
        // client is being destroyed.
        QVERIFY(frameEnded);
        QVERIFY(!callerCodeRan);
    }

    // The clients share one network access manager: closing one ends its own calls only.
    void closingAClientLeavesTheCallsOfAnotherInFlight()
    {
        m_server.stall();
        bool closedCallEnded = false;
        // Both flags are declared before the clients: the second client still has its call waiting
        // at the end of the test, and the guard in that frame writes its flag when the client is
        // destroyed.
        bool openCallEnded = false;
        auto closed = std::make_unique<ApiClient>(m_server.address(), settings());
        ApiClient open(m_server.address(), settings());
        auto call = [](ApiClient& api, bool& ended) -> QCoro::Task<> {
            const auto endOfFrame = qScopeGuard([&ended] { ended = true; });
            try {
                co_await api.get("/api/explore?page=1");
            } catch (const std::exception&) {
            }
        };
        const qsizetype requestsBefore = m_server.requests().size();
        call(*closed, closedCallEnded);
        call(open, openCallEnded);
        QTRY_COMPARE(m_server.requests().size(), requestsBefore + 2);

        closed.reset();
        QVERIFY(closedCallEnded);
        // Runs the event loop for a while, so that an abort arriving late would be noticed too.
        QTest::qWait(100);
        QVERIFY(!openCallEnded);
    }
};

QTEST_GUILESS_MAIN(ApiClientTest)
#include "tst_api_client.moc"

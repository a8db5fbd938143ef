// Loading a part's subtitle for playing from the development service's file server.
#include "net/crypto.h"
#include "player/subtitle_loader.h"
#include "store/local_store.h"
#include "support/devserver_fixture.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTcpServer>
#include <memory>

using namespace kinelo;
using namespace Qt::StringLiterals;

namespace {

// Its cues: the former Persian name, a year as the only text of a cue, and commas in text.
const QString kSubtitleName = u"A.House.in.the.Fog.2012.1080p.fa.srt"_s;
// The comparison is exact, so line ends count: cue lines end in CRLF, the header and the very last
// line in a bare LF. The second cue keeps its times though its text is gone.
const QString kWebVtt =
    u"WEBVTT\n\n"
    "00:00:00.400 --> 00:00:01.900\r\nترجمه و زیرنویس: تیم کینلو\r\n\r\n"
    "00:00:02.000 --> 00:00:03.500\r\n\r\n"
    "00:00:03.600 --> 00:00:05.400\r\nفردا صبح، ساعت هفت، همان‌جا.\r\n\r\n\n"_s;

// An address on the loopback interface where nothing listens.
QString closedAddress()
{
    // Listening without a port number lets the system pick a free one; once the probe is closed,
    // connections to that port are refused. Empty when the probe cannot listen.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return {};
    // Read before close(), after which serverPort() gives 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return u"http://127.0.0.1:%1/files"_s.arg(port);
}

} // namespace

class SubtitleLoaderTest : public QObject
{
    Q_OBJECT

private:
    DevServer m_server;
    // Declared before the store, so that the store is destroyed first and the directory is removed
    // after it.
    QTemporaryDir m_dir;
    std::unique_ptr<store::LocalStore> m_store;
    QString m_fileServer;
    QString m_subtitle;

    std::optional<QString> load(const QString& fileServer, const QString& subtitle)
    {
        // Runs an event loop until the coroutine is done, so a test gets the result as from a
        // plain call.
        return QCoro::waitFor(
            player::loadSubtitleForPlaying(fileServer, subtitle, m_store->settings()));
    }

private slots:
    void initTestCase()
    {
        // The loader's debug line of a missing subtitle, off by default, is what one test checks.
        QLoggingCategory::setFilterRules(QStringLiteral("kinelo.player.debug=true"));
        QVERIFY(m_server.start());
        m_store = std::make_unique<store::LocalStore>(m_dir.path(), QString());
        const QJsonObject film =
            m_server.api(u"/api/get_full_information/3"_s).value("result").toObject();
        // The service sends this address encrypted with the key it was started with.
        m_fileServer =
            net::decryptServerText(film["movie"]["server_address"].toString(), m_server.key());
        for (const QJsonValue part : film["links"].toArray()) {
            const QString subtitle = part["subtitle"].toString();
            // The wanted address ends in the Base64 form of the file name: its 36 bytes give 48
            // characters without padding.
            if (subtitle.endsWith(QString::fromLatin1(kSubtitleName.toLatin1().toBase64())))
                m_subtitle = subtitle;
        }
        QVERIFY2(!m_subtitle.isEmpty(), "film 3 has no part with the sample subtitle");
    }

    void givesTheCleanedWebVtt() { QCOMPARE(load(m_fileServer, m_subtitle), kWebVtt); }

    void givesNothingOnFailure_data()
    {
        QTest::addColumn<QString>("fileServer");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("reason"); // in the debug line, to show which check failed

        QTest::newRow("JSON answer")
            << m_server.baseUrl() << u"api/basic_data?version=1.0.0"_s << u"is not text"_s;
        // One letter more than the address that works, so the file server is reached but has no
        // such file.
        QTest::newRow("missing file") << m_fileServer << m_subtitle + "x" << u"HTTP status 404"_s;
        QTest::newRow("server down") << closedAddress() << m_subtitle << u"Connection refused"_s;
        QTest::newRow("no file-server address")
            << QString() << m_subtitle << u"is not an absolute http or https address"_s;
    }

    void givesNothingOnFailure()
    {
        QFETCH(QString, fileServer);
        QFETCH(QString, subtitle);
        QFETCH(QString, reason);
        // Has to come before load(): the test fails unless a matching message follows, which ties
        // each row to its own cause.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u"^No subtitle: .*"_s +
                                                            QRegularExpression::escape(reason)));
        QCOMPARE(load(fileServer, subtitle), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(SubtitleLoaderTest)
#include "tst_subtitle_loader.moc"

#pragma once

// Starts kinelo-devserver on a free port and talks to it over HTTP with QNetworkAccessManager.

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <optional>

struct HttpReply
{
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentRange;
    QByteArray contentType;
    QByteArray contentDisposition;
    qint64 contentLength = -1;

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// The SHA-256 of a file in hex, empty when it cannot be read: a download compared with what was served.
inline QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

class DevServer
{
public:
    DevServer() = default;
    DevServer(const DevServer&) = delete;
    ~DevServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }

    // Keeps the service's log of requests for requestLog() instead of passing it to standard
    // error; call before start().
    void keepRequestLog() { m_keepLog = true; }

    // One line per request answered so far: "GET <target> -> <status> <length> bytes".
    QList<QByteArray> requestLog() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
    }

    // Starts the service with a new key; false (with a QWARN) when it does not print its address.
    bool start(const QStringList& extraArguments = {})
    {
        m_key = randomKey();
        const QString keyFile = m_dir.filePath(QStringLiteral("shared.key"));
        const QString tokenFile = m_dir.filePath(QStringLiteral("admin.token"));
        QFile file(keyFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_key) != m_key.size())
            return false;
        file.close();
        if (m_keepLog)
            m_process.setStandardErrorFile(logPath());
        else
            m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(KINELO_DEVSERVER_PATH),
                       QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                   QStringLiteral("--key-file"), keyFile,
                                   QStringLiteral("--admin-token-file"), tokenFile,
                                   QStringLiteral("--review-seconds"), QStringLiteral("3600")} +
                           extraArguments);
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(20000)) {
                qWarning("kinelo-devserver printed no address");
                return false;
            }
        m_discoveryUrl = QString::fromUtf8(m_process.readLine()).trimmed();
        m_baseUrl = m_discoveryUrl.chopped(QStringLiteral("/discovery.txt").size());
        QFile token(tokenFile);
        if (!token.open(QIODevice::ReadOnly))
            return false;
        m_adminToken = token.readAll().trimmed();
        return m_discoveryUrl.endsWith(QLatin1String("/discovery.txt"));
    }

    QString baseUrl() const { return m_baseUrl; }
    QString discoveryUrl() const { return m_discoveryUrl; }
    QByteArray key() const { return m_key; }

    HttpReply get(const QString& path, const QByteArray& range = {})
    {
        QNetworkRequest request(QUrl(m_baseUrl + path));
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        return wait(m_network.get(request));
    }

    HttpReply post(const QString& path, const QJsonObject& body)
    {
        QNetworkRequest request(QUrl(m_baseUrl + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        return wait(m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }

    HttpReply admin(const QString& path, const QJsonObject& body, bool withToken = true)
    {
        QNetworkRequest request(QUrl(m_baseUrl + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        if (withToken)
            request.setRawHeader("X-Admin-Token", m_adminToken);
        return wait(m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }

    // The address of a film's first file on the service; empty when it has none. The first part
    // of film 43 is an ffmpeg test pattern of six seconds with sound.
    QString firstPartAddress(qint64 filmId = 43) { return partAddress(filmId, {}); }

    // The address of the file of a film's part with partId (the first part when none); empty when
    // there is no such part. Part 4450 of film 44 is a film of three minutes, at five frames a
    // second, whose subtitle has a cue every ten seconds from 0:10 on.
    QString partAddress(qint64 filmId, std::optional<qint64> partId)
    {
        const QJsonArray links = api(QStringLiteral("/api/get_full_information/%1").arg(filmId))
                                     .value(QStringLiteral("result"))[QStringLiteral("links")]
                                     .toArray();
        for (const QJsonValue& link : links)
            if (!partId || link[QStringLiteral("id")].toInteger() == *partId)
                return m_baseUrl + QStringLiteral("/files/") + link[QStringLiteral("file")].toString();
        return {};
    }

    // A film request sent past the program; gives the service's request object.
    QJsonObject sendFilmRequest(const QString& name)
    {
        return post(QStringLiteral("/api/sub_requestMovie"),
                    {{"username", ""}, {"movie_name", name}, {"version", "1.0.0"}})
            .json()
            .value(QStringLiteral("result"))
            .toObject();
    }

    // Reviews a film request at once with status 1, 2 or 3, linking the film filmId when it is
    // not negative; gives the HTTP status of the admin call.
    int reviewFilmRequest(qint64 id, int status, qint64 filmId = -1)
    {
        QJsonObject body{{"id", id}, {"status", status}};
        if (filmId >= 0)
            body.insert("movie_id", filmId);
        return admin(QStringLiteral("/admin/review_requests"), body).status;
    }

    // What users have sent so far ("comments", "requests", "reports", ...).
    QJsonObject adminState() { return adminGet(QStringLiteral("/admin/state")); }

    // How many requests the service has had for path (the query not counted apart).
    qint64 requestCount(const QString& path)
    {
        return adminGet(QStringLiteral("/admin/requests")).value(path).toInteger();
    }

    // An /api/ call by GET with version 1.0.0 added; gives the envelope.
    QJsonObject api(const QString& pathAndQuery)
    {
        const QChar joint =
            pathAndQuery.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
        return get(pathAndQuery + joint + QStringLiteral("version=1.0.0")).json();
    }

private:
    QJsonObject adminGet(const QString& path)
    {
        QNetworkRequest request(QUrl(m_baseUrl + path));
        request.setRawHeader("X-Admin-Token", m_adminToken);
        return wait(m_network.get(request)).json();
    }

    static QByteArray randomKey()
    {
        const QByteArray alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        QByteArray key;
        for (int i = 0; i < 32; ++i)
            key += alphabet.at(QRandomGenerator::global()->bounded(int(alphabet.size())));
        return key;
    }

    // Waits for the reply; a generous guard against a hang, not a measure of speed.
    static HttpReply wait(QNetworkReply* reply)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        HttpReply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        result.error = reply->isFinished() ? reply->error() : QNetworkReply::TimeoutError;
        result.contentRange = reply->rawHeader("Content-Range");
        result.contentType = reply->rawHeader("Content-Type");
        result.contentDisposition = reply->rawHeader("Content-Disposition");
        result.contentLength = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        reply->abort();
        reply->deleteLater();
        return result;
    }

    QString logPath() const { return m_dir.filePath(QStringLiteral("requests.log")); }

    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_keepLog = false;
    QNetworkAccessManager m_network;
    QByteArray m_key;
    QByteArray m_adminToken;
    QString m_baseUrl;
    QString m_discoveryUrl;
};

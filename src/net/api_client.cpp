/*
 * Sends requests to the server and turns each reply into a JSON value or an exception. get, post
 * and postForm build their request through request() and requestUrl(), then leave the reply to
 * finish(), which waits, checks and decodes. discoverServerAddress uses get to replace the base
 * address that later requests start from. All clients share one network manager, and each keeps a
 * list of its own replies so that its destructor can end the calls still waiting.
 */
#include "api_client.h"

#include "crypto.h"
#include "failure_messages.h"
#include "logging/logging.h"
#include "net_error.h"
#include "service_offline.h"
#include "web_url.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <memory>

namespace kinelo::net {

namespace {

// A reply's coroutine can resume from inside the reply's own finished signal, where a plain delete
// would destroy the object while it is still emitting.
struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

bool declaresJson(const QString& contentType)
{
    // Parameters are cut off first: "application/json; charset=utf-8" is compared as
    // "application/json". Types such as "application/problem+json" match by their ending, and a
    // missing header counts as not JSON.
    const QString mediaType = contentType.section(u';', 0, 0).trimmed();
    return mediaType.compare(QLatin1String("application/json"), Qt::CaseInsensitive) == 0 ||
           mediaType.compare(QLatin1String("text/json"), Qt::CaseInsensitive) == 0 ||
           mediaType.endsWith(QLatin1String("+json"), Qt::CaseInsensitive);
}

QJsonValue parseJson(const QByteArray& bytes)
{
    // QJsonDocument accepts only an object or a list at the top; inside a list any JSON value
    // parses, so a body that is a bare text, number or boolean is read too.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + bytes + ']', &error);
    if (error.error != QJsonParseError::NoError)
        throw NetError(QStringLiteral("unreadable JSON body: %1").arg(error.errorString()));
    // The added brackets let two wrong bodies parse: an empty one becomes [] with no value, and
    // "1,2" becomes a list of two. Both are refused here.
    if (document.array().size() != 1)
        throw NetError(QStringLiteral("unreadable JSON body: not one JSON value"));
    return document.array().first();
}

QJsonValue decodeBody(const QNetworkReply& reply, const QByteArray& bytes)
{
    // Any other type becomes a JSON string, which is the form discoverServerAddress expects.
    if (declaresJson(reply.header(QNetworkRequest::ContentTypeHeader).toString()))
        return parseJson(bytes);
    return QString::fromUtf8(bytes);
}

// Why a finished reply failed; empty when it did not.
QString failureOf(const QNetworkReply& reply, std::chrono::milliseconds stallTimeout)
{
    // Looked at before error(), since Qt reports a 404 as an error too and the status says more.
    // It is invalid when no HTTP response arrived; a 200 whose transfer broke off passes here and
    // is caught by the switch.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return QStringLiteral("HTTP status %1").arg(status.toInt());
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return {};
    case QNetworkReply::OperationCanceledError:
        // Nothing else aborts the client's requests: the transfer time-out did.
        return QStringLiteral("no data moved for %1 ms").arg(stallTimeout.count());
    default:
        return reply.errorString();
    }
}

// Names and values percent-encoded whole, so that "&", "=" and "+" in them stay text.
QByteArray formBody(const QList<std::pair<QString, QString>>& fields)
{
    QByteArrayList pairs;
    pairs.reserve(fields.size());
    // For example, the field q with the value "a+b c" becomes q=a%2Bb%20c.
    for (const auto& [name, value] : fields)
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    return pairs.join('&');
}

// Lives as long as the application object; made at the first request.
QNetworkAccessManager& sharedNetwork()
{
    // The QPointer turns null when the application object deletes its child, so a later
    // application object gets a new manager instead of a dangling pointer.
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return *network;
}

QString operationName(QNetworkAccessManager::Operation operation)
{
    return operation == QNetworkAccessManager::PostOperation ? QStringLiteral("POST")
                                                             : QStringLiteral("GET");
}

} // namespace

ApiClient::ApiClient(const QString& baseAddress, const store::SettingsStore& settings)
    : m_baseAddress(baseAddress), m_settings(settings)
{
}

ApiClient::~ApiClient()
{
    // Must come before the aborts: abort() resumes the waiting finish() at once, and that reads
    // m_closing to tell a closing client from a time-out.
    m_closing = true;
    // Each call in flight resumes here, while the client is still whole, and unwinds.
    const QList<QNetworkReply*> inFlight = m_inFlight;
    for (QNetworkReply* reply : inFlight)
        reply->abort();
}

void ApiClient::setStallTimeout(std::chrono::milliseconds timeout)
{
    m_stallTimeout = timeout;
}

// The path is taken by value because the coroutine outlives the call expression; a reference could
// dangle after the first suspension. The other request methods do the same.
QCoro::Task<QJsonValue> ApiClient::get(QString path)
{
    co_return co_await finish(sharedNetwork().get(request(path)));
}

QCoro::Task<QJsonValue> ApiClient::post(QString path, QJsonObject body)
{
    // Replaces a "version" the caller may have put in the body.
    body.insert(QLatin1String("version"), m_settings.version());
    QNetworkRequest json = request(path);
    json.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    co_return co_await finish(sharedNetwork().post(json, QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

QCoro::Task<QJsonValue> ApiClient::postForm(QString path, QList<std::pair<QString, QString>> fields)
{
    QNetworkRequest form = request(path);
    form.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    co_return co_await finish(sharedNetwork().post(form, formBody(fields)));
}

QCoro::Task<bool> ApiClient::discoverServerAddress(QByteArray sharedKey, ShowMessage showMessage)
{
    try {
        // An empty path requests the base address itself.
        const QJsonValue answer = co_await get(QString());
        if (!answer.isString())
            throw NetError(QStringLiteral("the discovery file is not text"));
        const QString address = decryptServerText(answer.toString(), sharedKey);
        // Stored before m_baseAddress changes, so a failed write leaves the client on its old
        // address, in step with the store.
        const store::WriteStatus stored = m_settings.setBaseUrl(address);
        if (!stored.ok())
            throw NetError(QStringLiteral("cannot store base_url: %1").arg(stored.error));
        m_baseAddress = address;
        co_return true;
    } catch (const std::exception& error) {
        qCWarning(lcNet).noquote() << "Address discovery failed:" << QString::fromUtf8(error.what());
    }
    // Reached only after a failure: the log holds the exact reason, the user gets the same message
    // for all of them.
    showMessage(messages::kDiscoveryFailed.title, messages::kDiscoveryFailed.text);
    co_return false;
}

// Throws before anything is sent. Since the request methods call it inside their coroutines, the
// caller sees the exception when awaiting the task.
QUrl ApiClient::requestUrl(const QString& path) const
{
    if (workingOffline())
        throw ServiceOffline();
    const QString address = m_baseAddress + path;
    qCDebug(lcNet).noquote() << address;
    const QUrl url(address);
    if (!isWebUrl(url))
        throw NetError(QStringLiteral("\"%1\" is not an absolute http or https address").arg(address));
    return url;
}

QNetworkRequest ApiClient::request(const QString& path) const
{
    QNetworkRequest request(requestUrl(path));
    // Limits the time without progress, not the whole transfer: a slow reply that keeps moving is
    // not cut off.
    request.setTransferTimeout(int(m_stallTimeout.count()));
    return request;
}

QCoro::Task<QJsonValue> ApiClient::finish(QNetworkReply* sent)
{
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(sent);
    m_inFlight.append(sent);
    co_await reply.get();
    // Checked before failureOf, which would report the destructor's abort as a stalled transfer.
    if (m_closing)
        throw ClientClosed{};
    m_inFlight.removeOne(sent);
    const QString failure = failureOf(*reply, m_stallTimeout);
    if (!failure.isEmpty()) {
        throw NetError(QStringLiteral("%1 %2: %3")
                           .arg(operationName(reply->operation()),
                                reply->request().url().toString(), failure));
    }
    co_return decodeBody(*reply, reply->readAll());
}

} // namespace kinelo::net

#pragma once

#include "store/settings_store.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QNetworkRequest>
#include <QUrl>
#include <chrono>
#include <functional>
#include <utility>

class QNetworkReply;

namespace kinelo::net {

// Shows the message bar: title, then text.
using ShowMessage = std::function<void(const QString& title, const QString& text)>;

// The program's client of the service: a base address and the settings. Requests go to base
// address + path, joined as plain text, through the process's one network access manager, so
// that connections to the same host are reused across clients.
//
// get and post are coroutines that throw NetError on any failure: an address that is not an
// absolute http or https address, working without the service (ServiceOffline, at once), no
// connection, a status outside 200 to 299, an unreadable body, or no bytes moving for the stall
// time-out. The caller shows its own message.
// Arguments are taken by value because the coroutines outlive the caller's expressions.
//
// Destroying the client ends its calls in flight: each throws ClientClosed, which unwinds every
// coroutine awaiting it, so their frames are freed and no caller code runs after its client is
// gone.
class ApiClient
{
public:
    static constexpr std::chrono::milliseconds kStallTimeout = std::chrono::seconds(30);

    // Thrown by a call whose client was destroyed. On purpose no std::exception: the program's
    // handlers catch NetError or std::exception, and none of them may run for a gone client.
    struct ClientClosed
    {
    };

    ApiClient(const QString& baseAddress, const store::SettingsStore& settings);
    ~ApiClient();
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    QString baseAddress() const { return m_baseAddress; }
    // A request fails when it moves no bytes for this long (no limit on its whole duration).
    void setStallTimeout(std::chrono::milliseconds timeout);

    // The answer's body: decoded JSON when the server declares a JSON content type, otherwise
    // a text value holding the body.
    QCoro::Task<QJsonValue> get(QString path);
    // Sends body, with "version" from the settings put in, as a JSON object.
    QCoro::Task<QJsonValue> post(QString path, QJsonObject body);
    // Sends the fields, name then value, as "application/x-www-form-urlencoded", as they are: no
    // "version" is added.
    QCoro::Task<QJsonValue> postForm(QString path, QList<std::pair<QString, QString>> fields);

    // On a client whose base address is the discovery location: fetches the encrypted address
    // of the service there, decrypts it with sharedKey, stores it in "base_url" and makes it
    // this client's base address. Never throws: any failure shows the discovery message
    // through showMessage, writes the error to the debug output, leaves "base_url" and the base
    // address as they were and gives false.
    QCoro::Task<bool> discoverServerAddress(QByteArray sharedKey, ShowMessage showMessage);

private:
    // Base address + path, written to the debug output; NetError unless it is an absolute http
    // or https address (other schemes would let a stored address read local files).
    QUrl requestUrl(const QString& path) const;
    // A request to requestUrl(path) under this client's stall time-out.
    QNetworkRequest request(const QString& path) const;
    // Waits for the reply, owns it from here on, and gives its decoded body or throws.
    QCoro::Task<QJsonValue> finish(QNetworkReply* reply);

    QString m_baseAddress;
    store::SettingsStore m_settings;
    std::chrono::milliseconds m_stallTimeout = kStallTimeout;
    // This client's replies not yet finished: the shared manager holds other clients' too.
    QList<QNetworkReply*> m_inFlight;
    bool m_closing = false;
};

} // namespace kinelo::net

#include "catalogue_service.h"

#include "crypto.h"
#include "endpoints.h"
#include "envelope.h"

namespace kinelo::net {

namespace {

// The answer's envelope when the service took the call.
Envelope accepted(const QJsonValue& body, const QString& path)
{
    Envelope envelope(body, path);
    if (!envelope.succeeded())
        throw ServiceRefusal(envelope.message());
    return envelope;
}

} // namespace

CatalogueService::CatalogueService(const store::SettingsStore& settings, QByteArray key)
    : CatalogueService(settings.baseUrl(), settings, std::move(key))
{
}

CatalogueService::CatalogueService(const QString& baseAddress, const store::SettingsStore& settings,
                                   QByteArray key)
    : m_client(baseAddress, settings), m_settings(settings), m_key(std::move(key))
{
}

QCoro::Task<bool> CatalogueService::discoverServerAddress(ShowMessage showMessage)
{
    co_return co_await m_client.discoverServerAddress(m_key, std::move(showMessage));
}

QCoro::Task<StartupData> CatalogueService::basicData(QSet<qint64> savedIds, std::function<void()> answered)
{
    const QString path = endpoints::basicData(m_settings.version());
    const QJsonValue body = co_await m_client.get(path);
    answered();
    const Envelope envelope(body, path);
    if (!envelope.succeeded())
        throw ServiceRefusal(envelope.message(), envelope.forcedUpdateAddress());
    co_return startupDataFromJson(envelope.resultObject(), m_key, savedIds);
}

QCoro::Task<QString> CatalogueService::linkedUserName(QString verificationCode)
{
    const QString path = endpoints::getUsername(m_settings.version(), verificationCode);
    const Envelope envelope = accepted(co_await m_client.get(path), path);
    co_return decryptServerText(envelope.resultText(), m_key);
}

QCoro::Task<void> CatalogueService::setNotifications(bool on)
{
    const QString path = endpoints::setActiveNotify(m_settings.version(), m_settings.usernameUser(), on);
    accepted(co_await m_client.get(path), path);
}

} // namespace kinelo::net

#pragma once

#include "api_client.h"
#include "service_refusal.h"
#include "startup_data.h"
#include "store/settings_store.h"

#include <QByteArray>
#include <QCoroTask>
#include <QSet>
#include <QString>
#include <functional>

namespace kinelo::net {

// The service's endpoints as typed calls: each coroutine builds its request, sends it and gives
// the records its caller needs. A refusal by the service throws ServiceRefusal; a failed call (no
// answer, a status outside 2xx, an answer of the wrong shape, working without the service) throws
// NetError. The version and the user's name are read from the settings when a call starts.
//
// Destroying the service ends its calls in flight without resuming their callers (see ApiClient),
// so a controller that owns its service needs no check of its own lifetime after a call.
class CatalogueService
{
public:
    // Calls go to the "base_url" setting as it is now: a later discovery does not move them.
    // key is the shared key that decrypts the films' addresses.
    CatalogueService(const store::SettingsStore& settings, QByteArray key);
    // Calls go to baseAddress until a discovery finds the service's own.
    CatalogueService(const QString& baseAddress, const store::SettingsStore& settings, QByteArray key);

    // See ApiClient::discoverServerAddress; on success the later calls go to the address found.
    QCoro::Task<bool> discoverServerAddress(ShowMessage showMessage);
    // "/api/basic_data"; savedIds are the ids of the saved films. answered runs once the answer
    // has arrived, before it is read, so that the start-up's time waiting on the service leaves
    // the reading out. A refusal may carry the address of a forced update.
    QCoro::Task<StartupData> basicData(QSet<qint64> savedIds, std::function<void()> answered);

    // "/api/getUsername": the Telegram user name linked to verificationCode, decrypted.
    QCoro::Task<QString> linkedUserName(QString verificationCode);
    // "/api/setActiveNotify" for the user.
    QCoro::Task<void> setNotifications(bool on);

private:
    ApiClient m_client;
    store::SettingsStore m_settings;
    QByteArray m_key;
};

} // namespace kinelo::net

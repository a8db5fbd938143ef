#pragma once

#include "api_client.h"
#include "store/settings_store.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>

namespace kinelo::net {

// Where the outside film index answers, as the service hands it out to members of its channel.
struct DrovaneAddresses
{
    QString search;
    QString details;
};

// The outside film index of the Drovane search. It is no part of the service: its addresses are
// whole (no base address), its answers have no envelope, and its calls carry no version. The
// answers are given as they are, for the screen's own readers. Failures throw NetError.
class DrovaneIndex
{
public:
    explicit DrovaneIndex(const store::SettingsStore& settings);

    // The search at searchAddress for text, sent as the query field "q".
    QCoro::Task<QJsonValue> search(QString searchAddress, QString text);
    // The details of the hit hitId at detailsAddress, sent as the form field "id".
    QCoro::Task<QJsonValue> details(QString detailsAddress, QString hitId);

private:
    ApiClient m_client;
};

} // namespace kinelo::net

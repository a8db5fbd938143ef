#pragma once

#include "service.h"

#include <QHash>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace httplib {
class Server;
struct Request;
} // namespace httplib

namespace kinelo::devserver {

// A refused call: the service answers the error envelope with msg.
struct Refusal
{
    QString msg;
};

// The fields of a call: its query and, for POST, its JSON object or form body.
class Fields
{
public:
    explicit Fields(const httplib::Request& request);

    std::optional<QString> value(const QString& key) const;
    QString text(const QString& key) const;   // present, else Refusal
    qint64 integer(const QString& key) const; // present and an integer, else Refusal
    qint64 integerOr(const QString& key, qint64 fallback) const;
    bool boolean(const QString& key) const; // "true" or "false", else Refusal

private:
    QHash<QString, QString> m_values;
};

struct ApiCall
{
    const httplib::Request& request;
    const Fields& fields;
    RecordWriter& records;
};

// Gives the "result" of a call, or throws Refusal.
using ApiHandler = QJsonValue (*)(Service& service, ApiCall& call);

enum class Method { Get, Post };

// Serves an endpoint of the API in the common envelope: checks "version" first (an unsupported
// version is refused) and honours the error_envelope fault.
void addApi(httplib::Server& server, Service& service, Method method, const std::string& pattern,
            ApiHandler handler);

bool isSupportedVersion(const QString& version, const QVersionNumber& minimum);

} // namespace kinelo::devserver

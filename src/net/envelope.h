#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace kinelo::net {

// The common answer of the service's API: {"status", "msg", "result"}.
//
// "status" "error" means the service refused the call and "msg" says why; any other status is
// success, except for "/api/submit_report" and "/api/getDrovaneInfo", which succeed only on
// exactly "success".
class Envelope
{
public:
    // body is the decoded answer of a request to path (its query may be included). A body that
    // is not a JSON object throws NetError.
    Envelope(const QJsonValue& body, const QString& path);

    bool succeeded() const { return m_succeeded; }
    QString status() const { return m_body.value(QLatin1String("status")).toString(); }

    // The text to show when the call did not succeed: "msg", or for "/api/basic_data", whose
    // "msg" is an object, the "msg" inside it. Empty when there is none.
    QString message() const;
    // "/api/basic_data" only: the new version's address ("windows_update") when "msg" holds a
    // "force_update" that is present and not null.
    std::optional<QString> forcedUpdateAddress() const;

    bool hasResult() const { return m_body.contains(QLatin1String("result")); }
    // "result" as the given type; a missing "result" or one of another type throws NetError,
    // which fails the call like no answer at all.
    QJsonObject resultObject() const;
    QJsonArray resultArray() const;
    QString resultText() const;

private:
    QJsonObject m_body;
    bool m_succeeded = false;
};

} // namespace kinelo::net

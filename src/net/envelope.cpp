/*
 * Judges an answer once, in the constructor, and keeps its JSON object for the accessors to read
 * on demand. The request path decides how strictly "status" is compared. Reading "msg" is lenient
 * and falls back to empty values, while reading "result" goes through JsonFields and throws on a
 * bad shape.
 */
#include "envelope.h"

#include "endpoints.h"
#include "json_fields.h"
#include "net_error.h"

namespace kinelo::net {

namespace {

// The view returned points into the caller's text and is valid only as long as that text is.
QStringView withoutQuery(QStringView path)
{
    const qsizetype question = path.indexOf(u'?');
    return question < 0 ? path : path.first(question);
}

bool needsExactSuccess(QStringView path)
{
    // Both endpoints are requested with a query, so comparing the whole path would never match.
    const QStringView endpoint = withoutQuery(path);
    return endpoint == QLatin1String(endpoints::kSubmitReport) ||
           endpoint == QLatin1String(endpoints::kDrovaneInfo);
}

} // namespace

Envelope::Envelope(const QJsonValue& body, const QString& path)
{
    // The error names the endpoint without its query, which keeps values such as a username out of
    // the text.
    if (!body.isObject())
        throw NetError(QStringLiteral("the answer of %1 is not a JSON object").arg(withoutQuery(path)));
    m_body = body.toObject();
    // A missing or non-text status reads as empty, which counts as success for ordinary endpoints
    // and as failure for the two strict ones.
    const QString status = m_body.value(QLatin1String("status")).toString();
    m_succeeded = needsExactSuccess(path) ? status == QLatin1String("success")
                                          : status != QLatin1String("error");
}

QString Envelope::message() const
{
    const QJsonValue msg = m_body.value(QLatin1String("msg"));
    return msg.isObject() ? msg.toObject().value(QLatin1String("msg")).toString() : msg.toString();
}

std::optional<QString> Envelope::forcedUpdateAddress() const
{
    // A "msg" that is plain text turns into an empty object here, so no update is reported.
    const QJsonObject msg = m_body.value(QLatin1String("msg")).toObject();
    const QJsonValue forceUpdate = msg.value(QLatin1String("force_update"));
    if (forceUpdate.isUndefined() || forceUpdate.isNull())
        return std::nullopt;
    // Any value of "force_update" other than null leads here, even false. A missing
    // "windows_update" gives an empty text, not none.
    return msg.value(QLatin1String("windows_update")).toString();
}

QJsonObject Envelope::resultObject() const
{
    return JsonFields(m_body, "answer").object("result");
}

QJsonArray Envelope::resultArray() const
{
    return JsonFields(m_body, "answer").array("result");
}

QString Envelope::resultText() const
{
    return JsonFields(m_body, "answer").text("result");
}

} // namespace kinelo::net

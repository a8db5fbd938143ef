/*
 * Turns an HTTP request into a call of an API handler, and the handler's result or refusal into
 * one JSON envelope. The route set up by addApi() runs answer(), which looks for an error fault,
 * gathers query and body into Fields, checks the version and only then calls the handler. Field
 * accessors and handlers report bad input by throwing Refusal, which answer() catches, so they
 * build no error replies themselves. Routes hold the Service by reference, so it must outlive the
 * server.
 */
#include "api_call.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <httplib.h>

namespace kinelo::devserver {

namespace {

const QString kBasicData = QStringLiteral("/api/basic_data");

// A field of a JSON body as the text a query would carry.
QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Whole numbers go through qint64, because QString::number(double) keeps six significant
        // digits: 1234567 would become 1.23457e+06. A value such as 7.5 takes the other branch.
        const double number = value.toDouble();
        return number == double(qint64(number)) ? QString::number(qint64(number))
                                                : QString::number(number);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // Null ends up here and becomes an empty text, so the field still counts as present.
    default:
        return {};
    }
}

// The error envelope; "/api/basic_data" has an object as "msg", which can ask for an update.
QJsonObject errorEnvelope(const Service& service, const std::string& path, const QString& msg,
                          bool forceUpdate)
{
    if (QString::fromStdString(path) != kBasicData)
        return {{QStringLiteral("status"), QStringLiteral("error")}, {QStringLiteral("msg"), msg}};
    QJsonObject detail{{QStringLiteral("msg"), msg}};
    if (forceUpdate) {
        detail.insert(QStringLiteral("force_update"), true);
        detail.insert(QStringLiteral("windows_update"), service.siteUrl(QStringLiteral("update")));
    }
    return {{QStringLiteral("status"), QStringLiteral("error")}, {QStringLiteral("msg"), detail}};
}

QJsonObject answer(Service& service, const httplib::Request& request, ApiHandler handler)
{
    // Comes before the fields are read, so the fault also answers calls with a bad body or no
    // version. It is matched on the target, which includes the query, while the envelope's form
    // depends on the path alone.
    if (const auto fault = service.faults.active(Fault::ErrorEnvelope, request.target))
        return errorEnvelope(service, request.path, fault->msg, fault->forceUpdate);
    try {
        // Inside the try block because the constructor itself throws Refusal when a JSON body
        // isn't an object.
        const Fields fields(request);
        // A missing version becomes an empty text, which isSupportedVersion() rejects, so such a
        // call is told to update.
        if (!isSupportedVersion(fields.value(QStringLiteral("version")).value_or(QString()),
                                service.minimumVersion))
            return errorEnvelope(
                service, request.path,
                QStringLiteral(
                    "این نسخه از کینلو دیگر پشتیبانی نمیشود، لطفا نسخه جدید را نصب کنید"),
                true);
        // ApiCall only holds references; fields and records stay alive here until the handler has
        // returned.
        RecordWriter records = service.records(request.target);
        ApiCall call{request, fields, records};
        return {{QStringLiteral("status"), QStringLiteral("success")},
                {QStringLiteral("msg"), QString()},
                {QStringLiteral("result"), handler(service, call)}};
    } catch (const Refusal& refusal) {
        return errorEnvelope(service, request.path, refusal.msg, false);
    }
}

} // namespace

// Query parameters go in first and JSON fields second. Since insert() replaces, the body wins:
// ?page=1 with {"page":2} gives page 2.
Fields::Fields(const httplib::Request& request)
{
    for (const auto& [key, value] : request.params)
        m_values.insert(QString::fromStdString(key), QString::fromStdString(value));
    if (request.get_header_value("Content-Type").find("json") == std::string::npos)
        return;
    const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    if (!body.isObject())
        throw Refusal{QStringLiteral("بدنه درخواست یک شیء JSON نیست")};
    const QJsonObject object = body.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        m_values.insert(it.key(), jsonText(it.value()));
}

std::optional<QString> Fields::value(const QString& key) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? std::nullopt : std::optional(*it);
}

QString Fields::text(const QString& key) const
{
    if (const auto v = value(key))
        return *v;
    throw Refusal{QStringLiteral("پارامتر %1 ارسال نشده است").arg(key)};
}

// Besides letters, an empty text and a number too large for 64 bits are refused.
qint64 Fields::integer(const QString& key) const
{
    bool ok = false;
    const qint64 number = text(key).toLongLong(&ok);
    if (!ok)
        throw Refusal{QStringLiteral("مقدار %1 عدد نیست").arg(key)};
    return number;
}

// The fallback serves only an absent field. One that is present but not a number is still refused.
qint64 Fields::integerOr(const QString& key, qint64 fallback) const
{
    return value(key) ? integer(key) : fallback;
}

bool Fields::boolean(const QString& key) const
{
    const QString v = text(key);
    if (v != QLatin1String("true") && v != QLatin1String("false"))
        throw Refusal{QStringLiteral("مقدار %1 باید true یا false باشد").arg(key)};
    return v == QLatin1String("true");
}

// Parsing stops at the first character that doesn't fit, and end shows where. "1.2.0-beta" stops
// at 5 of 10 characters and is refused. Segments compare as numbers, so 1.10.0 is newer than
// 1.9.0.
bool isSupportedVersion(const QString& version, const QVersionNumber& minimum)
{
    qsizetype end = 0;
    const QVersionNumber number = QVersionNumber::fromString(version, &end);
    return !number.isNull() && end == version.size() && number >= minimum;
}

void addApi(httplib::Server& server, Service& service, Method method, const std::string& pattern,
            ApiHandler handler)
{
    // The handler is a plain function pointer and is copied into the lambda. Success and refusal
    // leave through the same sender call and differ only in the envelope.
    auto serve = [&service, handler](const httplib::Request& request, httplib::Response& response) {
        const QJsonObject envelope = answer(service, request, handler);
        service.sender.send(request, response,
                            {"application/json; charset=utf-8",
                             QJsonDocument(envelope).toJson(QJsonDocument::Compact),
                             {},
                             {}});
    };
    if (method == Method::Get)
        server.Get(pattern, serve);
    else
        server.Post(pattern, serve);
}

} // namespace kinelo::devserver

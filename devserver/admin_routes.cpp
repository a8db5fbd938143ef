// Calls that tests make to steer the service: fault switches, the Telegram bot's side of the
// account link, reviews of comments and requests, and a look at what users sent and asked for.
#include "api_routes.h"
#include "service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <httplib.h>
#include <stdexcept>

namespace kinelo::devserver {

namespace {

using AdminHandler = std::function<QJsonObject(const QJsonObject& body)>;

// Compares without stopping at the first difference, so that timing tells nothing of the token.
bool sameToken(const std::string& given, const std::string& expected)
{
    // An empty expected token matches nothing, so a service without a token refuses all admin
    // calls, even those that send an empty header.
    if (expected.empty() || given.size() != expected.size())
        return false;
    // Collects the differing bits of all positions. It stays 0 only if every byte is equal.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

// An empty body counts as an object without fields, which lets GET calls and calls with only
// optional fields pass. Malformed JSON or an array throws, and admin() answers 400.
QJsonObject bodyObject(const httplib::Request& request)
{
    if (request.body.empty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    if (!document.isObject())
        throw std::invalid_argument("the body is not a JSON object");
    return document.object();
}

// Tells three cases apart: an absent field gives nullopt, a field of the right type its value, and
// a field of another type throws. A JSON null is present, so it throws too.
template <typename T> std::optional<T> optionalField(const QJsonObject& body, const char* key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    if (value.isUndefined())
        return std::nullopt;
    // Chosen at compile time from T. Types other than bool and QString are read as numbers.
    if constexpr (std::is_same_v<T, bool>) {
        if (value.isBool())
            return value.toBool();
    } else if constexpr (std::is_same_v<T, QString>) {
        if (value.isString())
            return value.toString();
    } else if (value.isDouble()) {
        return T(value.toInteger());
    }
    throw std::invalid_argument(std::string("\"") + key + "\" has the wrong type");
}

// An empty text is treated like a missing field, but one made of spaces passes.
QString requiredText(const QJsonObject& body, const char* key)
{
    const auto value = optionalField<QString>(body, key);
    if (!value || value->isEmpty())
        throw std::invalid_argument(std::string("\"") + key + "\" is required");
    return *value;
}

void sendJson(httplib::Response& response, int status, const QJsonObject& object)
{
    response.status = status;
    response.set_content(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString(),
                         "application/json; charset=utf-8");
}

// Wraps a handler with the token check, body parsing and error replies that all admin routes
// share. The service is captured by reference, so it must outlive the server.
httplib::Server::Handler admin(Service& service, AdminHandler handler)
{
    return [&service, handler = std::move(handler)](const httplib::Request& request,
                                                    httplib::Response& response) {
        // Checked before the body is parsed. A missing header reads as an empty string, which
        // sameToken() refuses.
        if (!sameToken(request.get_header_value("X-Admin-Token"), service.adminToken)) {
            sendJson(response, 403,
                     {{QStringLiteral("error"), QStringLiteral("wrong or missing X-Admin-Token")}});
            return;
        }
        try {
            // The handler finishes before sendJson() touches the response, so a throw leaves
            // nothing half written.
            sendJson(response, 200, handler(bodyObject(request)));
        } catch (const std::invalid_argument& error) {
            // Only invalid_argument becomes a 400, for example when "code" is missing. Other
            // exceptions leave this handler.
            sendJson(response, 400, {{QStringLiteral("error"), QString::fromUtf8(error.what())}});
        }
    };
}

const QJsonObject kDone{{QStringLiteral("ok"), true}};

} // namespace

void addAdminRoutes(httplib::Server& server, Service& service)
{
    server.Get("/admin/faults", admin(service, [&service](const QJsonObject&) {
                   return faultsToJson(service.faults.current());
               }));
    server.Post("/admin/faults", admin(service, [&service](const QJsonObject& body) {
                    // The body is converted before replace() is called, so if the conversion
                    // throws, the current faults stay in force. The reply then reads the set back
                    // from the service.
                    service.faults.replace(faultsFromJson(body));
                    return faultsToJson(service.faults.current());
                }));
    server.Post("/admin/bot_code", admin(service, [&service](const QJsonObject& body) {
                    // A call without "member" links the user as a member; only an explicit false
                    // says otherwise.
                    service.users.linkCode(requiredText(body, "code"),
                                           requiredText(body, "username"),
                                           optionalField<bool>(body, "member").value_or(true));
                    return kDone;
                }));
    server.Post("/admin/review_comments", admin(service, [&service](const QJsonObject& body) {
                    // Absent fields are passed on as nullopt, so reviewComments() can tell a
                    // missing "rejected" from false, and a missing "id" from a given one.
                    service.users.reviewComments(optionalField<qint64>(body, "id"),
                                                 optionalField<bool>(body, "rejected"));
                    return kDone;
                }));
    server.Post("/admin/review_requests", admin(service, [&service](const QJsonObject& body) {
                    // All three fields are optional here as well, and an absent one reaches
                    // reviewRequests() as nullopt, not as 0.
                    service.users.reviewRequests(optionalField<qint64>(body, "id"),
                                                 optionalField<int>(body, "status"),
                                                 optionalField<qint64>(body, "movie_id"));
                    return kDone;
                }));
    server.Get("/admin/state",
               admin(service, [&service](const QJsonObject&) { return service.users.snapshot(); }));
    server.Get("/admin/requests",
               admin(service, [&service](const QJsonObject&) { return service.requests.toJson(); }));
}

} // namespace kinelo::devserver

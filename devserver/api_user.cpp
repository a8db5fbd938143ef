// Endpoints of what users send: comments, link reports, film requests, the Telegram link,
// notifications and the Drovane membership check.
#include "api_call.h"
#include "api_routes.h"
#include "net/crypto.h"
#include "net/net_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <httplib.h>

namespace kinelo::devserver {

namespace {

// Refuses the call if "movie_id" is missing, isn't a number or names no film, so callers can use
// the result without a check. The reference points into the service's catalogue and isn't a copy.
const Film& knownFilm(Service& service, const Fields& fields)
{
    const Film* film = service.catalogue.film(fields.integer(QStringLiteral("movie_id")));
    if (!film)
        throw Refusal{QStringLiteral("فیلم مورد نظر یافت نشد")};
    return *film;
}

// Trimming serves only the test. The text is returned as sent, so "  hi " keeps its spaces. A
// missing field and a blank one get the same refusal, worded by the caller.
QString nonBlank(const Fields& fields, const QString& key, const QString& refusal)
{
    const QString value = fields.value(key).value_or(QString());
    if (value.trimmed().isEmpty())
        throw Refusal{refusal};
    return value;
}

// A missing name becomes an empty text and isn't refused here. Comments, reports and requests go
// on with it, while setNotifications() turns it down.
QString username(const Fields& fields)
{
    return fields.value(QStringLiteral("username")).value_or(QString());
}

// Film and text are both checked before addComment(), so a refused call stores nothing. The reply
// uses the stored comment's id, time and text.
QJsonValue sendComment(Service& service, ApiCall& call)
{
    const Film& film = knownFilm(service, call.fields);
    const QString text =
        nonBlank(call.fields, QStringLiteral("text"), QStringLiteral("متن نظر خالی است"));
    const StoredComment comment =
        service.users.addComment(username(call.fields), film.movie.id, text);
    return QJsonObject{{QStringLiteral("id"), comment.id},
                       {QStringLiteral("created_at"), comment.createdAt},
                       {QStringLiteral("is_rejected"), false},
                       {QStringLiteral("text"), comment.text}};
}

QJsonValue submitReport(Service& service, ApiCall& call)
{
    const Film& film = knownFilm(service, call.fields);
    const QString text = call.fields.value(QStringLiteral("text")).value_or(QString());
    if (text.isEmpty())
        throw Refusal{QStringLiteral("توضیحات گزارش خالی است")};
    // "link" and "username" are optional and are stored as empty texts if absent. The film id
    // comes from the catalogue's record, not from the raw field.
    service.users.addReport(
        {{QStringLiteral("username"), username(call.fields)},
         {QStringLiteral("movie_id"), film.movie.id},
         {QStringLiteral("link"), call.fields.value(QStringLiteral("link")).value_or(QString())},
         {QStringLiteral("text"), text}});
    // Nothing to return: the envelope says success and its result is null.
    return QJsonValue::Null;
}

// The status is passed in and not read from the request, because requestInfo() works it out for a
// moment in time while submitRequest() uses a fixed one.
QJsonObject requestJson(const StoredRequest& request, int status, RecordWriter& records,
                        const Catalogue& catalogue)
{
    QJsonObject object{{QStringLiteral("id"), request.id},
                       {QStringLiteral("movie_name"), request.movieName},
                       {QStringLiteral("created_at"), request.createdAt},
                       {QStringLiteral("status"), status}};
    // The film is added only for an approved request that has a film id, so the optional is never
    // dereferenced empty. In other cases the "movie" key is missing, not null.
    if (status == kApproved && request.filmId)
        object.insert(QStringLiteral("movie"), records.film(*catalogue.film(*request.filmId)));
    return object;
}

QJsonValue requestInfo(Service& service, ApiCall& call)
{
    QList<qint64> ids;
    for (const QString& id :
         call.fields.text(QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        // Spaces around an id are accepted, as in "12, 13". One bad entry refuses the whole call,
        // before any request is looked up.
        ids.append(id.trimmed().toLongLong(&ok));
        if (!ok)
            throw Refusal{QStringLiteral("شناسه درخواست %1 نامعتبر است").arg(id)};
    }
    // Taken once, so the statuses in one reply all refer to the same moment.
    const auto now = Clock::now();
    QJsonArray result;
    for (const StoredRequest& request : service.users.requests(ids))
        result.append(requestJson(request, request.status(now), call.records, service.catalogue));
    return result;
}

QJsonValue submitRequest(Service& service, ApiCall& call)
{
    const QString name = nonBlank(call.fields, QStringLiteral("movie_name"),
                                  QStringLiteral("نام فیلم را وارد کنید"));
    const StoredRequest request = service.users.addRequest(username(call.fields), name);
    // A new request is reported as under review without asking for its status, so this reply never
    // contains a film.
    return requestJson(request, kUnderReview, call.records, service.catalogue);
}

// The id arrives encrypted under the shared key, as Base64 of the vector and the cipher text.
QJsonValue deleteComment(Service& service, ApiCall& call)
{
    qint64 id = 0;
    // Failed decryption and decrypted text that isn't a number both end as NetError and get the
    // same answer. A missing "id" throws Refusal from text(), which this catch doesn't take, so it
    // keeps its own message.
    try {
        bool ok = false;
        id = net::decryptServerText(call.fields.text(QStringLiteral("id")), service.key)
                 .toLongLong(&ok);
        if (!ok)
            throw net::NetError(QStringLiteral("not a number"));
    } catch (const net::NetError&) {
        throw Refusal{QStringLiteral("شناسه نظر نامعتبر است")};
    }
    // Reached only with a number that decrypted properly. A false result means there was nothing
    // to delete, and the call is refused.
    if (!service.users.deleteComment(id))
        throw Refusal{QStringLiteral("نظر مورد نظر یافت نشد")};
    return QJsonValue::Null;
}

QJsonValue setNotifications(Service& service, ApiCall& call)
{
    const QString name = username(call.fields);
    // The name is tested before "is_active" is read, so a user without a linked account is told to
    // link it first, whatever the switch says.
    if (name.isEmpty())
        throw Refusal{QStringLiteral("ابتدا حساب تلگرام خود را متصل کنید")};
    service.users.setNotifications(name, call.fields.boolean(QStringLiteral("is_active")));
    return QJsonValue::Null;
}

QJsonValue linkedUsername(Service& service, ApiCall& call)
{
    // A code is refused while no name is known for it. Tests supply codes through /admin/bot_code,
    // which passes code and name to linkCode().
    const auto name = service.users.usernameFor(call.fields.text(QStringLiteral("code_vrf")));
    if (!name)
        throw Refusal{QStringLiteral("این کد هنوز برای ربات تلگرام کینلو ارسال نشده است")};
    return call.records.encrypt(*name);
}

QJsonValue drovaneInfo(Service& service, ApiCall& call)
{
    // Membership is checked before either address is given out. A call without a username is
    // checked with an empty name.
    if (!service.users.isDrovaneMember(username(call.fields)))
        throw Refusal{QStringLiteral("شما عضو کانال تلگرام کینلو نیستید")};
    return QJsonObject{
        {QStringLiteral("drovane_search"), service.baseUrl + QStringLiteral("/drovane/search?")},
        {QStringLiteral("drovane_info"), service.baseUrl + QStringLiteral("/drovane/info")}};
}

} // namespace

// deleteComment and setActiveNotify change stored data although they are GET routes, so repeating
// such a request runs the change again. A second deletion of the same comment is then refused if
// the first removed it.
void addUserApi(httplib::Server& server, Service& service)
{
    addApi(server, service, Method::Post, "/api/sendComment", sendComment);
    addApi(server, service, Method::Post, "/api/submit_report", submitReport);
    addApi(server, service, Method::Get, "/api/info_request_movie", requestInfo);
    addApi(server, service, Method::Post, "/api/sub_requestMovie", submitRequest);
    addApi(server, service, Method::Get, "/api/deleteComment", deleteComment);
    addApi(server, service, Method::Get, "/api/setActiveNotify", setNotifications);
    addApi(server, service, Method::Get, "/api/getUsername", linkedUsername);
    addApi(server, service, Method::Get, "/api/getDrovaneInfo", drovaneInfo);
}

} // namespace kinelo::devserver

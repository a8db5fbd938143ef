#include "requests_controller.h"

#include "app/app_shell.h"
#include "logging/logging.h"
#include "net/api_client.h"
#include "net/endpoints.h"
#include "net/envelope.h"
#include "net/failure_messages.h"
#include "net/net_error.h"
#include "request_json.h"

#include <QPointer>

namespace kinelo {

namespace {

QList<qint64> requestIds(const QList<MovieRequest>& requests)
{
    QList<qint64> ids;
    ids.reserve(requests.size());
    for (const MovieRequest& request : requests)
        ids.append(request.id);
    return ids;
}

} // namespace

RequestsController::RequestsController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_client(std::make_unique<net::ApiClient>(m_stores.settings.baseUrl(), m_stores.settings))
{
}

RequestsController::~RequestsController() = default;

void RequestsController::onStart()
{
    m_requests.replace(m_stores.requests.all());
    m_stores.requests.watch(this, [this](const QList<MovieRequest>& requests) { m_requests.replace(requests); });
    if (m_requests.records().isEmpty())
        return;
    setStatus(statusReqestList_screen::show_list);
    refresh();
}

void RequestsController::submit(const QString& text)
{
    QCoro::connect(submitRequest(text), this, [] {});
}

QCoro::Task<void> RequestsController::submitRequest(QString text)
{
    if (m_sending)
        co_return;
    if (text.size() < kShortestName) {
        m_shell.showMessageBar(QStringLiteral("نام فیلم کامل نمیباشد"), QStringLiteral("حداقل 10 کاراکتر وارد نمایید"));
        co_return;
    }
    const QString path = QLatin1String(net::endpoints::kSubRequestMovie);
    QPointer<RequestsController> self(this);
    setSending(true);
    try {
        const QJsonValue body =
            co_await m_client->post(path, net::endpoints::subRequestMovieBody(m_stores.settings.usernameUser(), text));
        if (!self)
            co_return;
        setSending(false);
        const net::Envelope envelope(body, path);
        if (!envelope.succeeded()) {
            m_shell.showMessageBar(net::messages::kErrorTitle, envelope.message());
            co_return;
        }
        const MovieRequest request = movieRequestFromJson(envelope.resultObject());
        // The service has the request: a write that cannot reach the disk still lists it for this
        // run, and the message bar says that it is not kept.
        m_shell.confirmSaved(m_stores.requests.put(request));
        setStatus(statusReqestList_screen::show_list);
    } catch (const net::NetError& error) {
        if (!self)
            co_return;
        setSending(false);
        showFailure(path, error);
    }
}

void RequestsController::refresh()
{
    QCoro::connect(refreshStatuses(), this, [] {});
}

// A pull while a refresh runs supersedes it: the earlier answer is dropped unread, so an older
// state never lands on a newer one.
QCoro::Task<void> RequestsController::refreshStatuses()
{
    const quint64 refresh = ++m_latestRefresh;
    setRefreshing(true);
    const QString path =
        net::endpoints::infoRequestMovie(m_stores.settings.version(), requestIds(m_requests.records()));
    QPointer<RequestsController> self(this);
    try {
        const QJsonValue body = co_await m_client->get(path);
        if (!self || refresh != m_latestRefresh)
            co_return;
        const net::Envelope envelope(body, path);
        if (!envelope.succeeded())
            m_shell.showMessageBar(net::messages::kErrorTitle, envelope.message());
        else
            m_shell.confirmSaved(
                m_stores.requests.putAll(movieRequestsFromJson(envelope.resultArray(), m_key.bytes(), savedIds())));
    } catch (const net::NetError& error) {
        if (!self || refresh != m_latestRefresh)
            co_return;
        showFailure(path, error);
    }
    setRefreshing(false);
}

void RequestsController::setSending(bool sending)
{
    if (m_sending == sending)
        return;
    m_sending = sending;
    emit sendingChanged();
}

void RequestsController::showFailure(const QString& call, const net::NetError& error)
{
    qCWarning(lcRequests).noquote() << call << error.message();
    m_shell.showServiceFailure(error, net::messages::kRequestMovieFailed);
}

QSet<qint64> RequestsController::savedIds() const
{
    QSet<qint64> ids;
    for (const Movie& film : m_stores.saved.all())
        ids.insert(film.id);
    return ids;
}

void RequestsController::showRequestForm()
{
    setStatus(statusReqestList_screen::new_request);
}

void RequestsController::showRequestList()
{
    setStatus(statusReqestList_screen::show_list);
}

void RequestsController::openFilmAt(int row)
{
    const QList<MovieRequest>& requests = m_requests.records();
    if (row >= 0 && row < requests.size() && requests.at(row).movie)
        emit filmOpenRequested(*requests.at(row).movie);
}

void RequestsController::setStatus(statusReqestList_screen status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void RequestsController::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
}

} // namespace kinelo

/*
 * Lists the user's film requests, sends new ones and refreshes their states from the service.
 * Answers are written to the request store, whose watch callback refills the list model, so the
 * coroutines never touch the model's rows themselves. Sending allows one call at a time, while a
 * new refresh supersedes the one before it.
 */
#include "requests_controller.h"

#include "app/app_shell.h"
#include "logging/logging.h"
#include "net/failure_messages.h"
#include "net/net_error.h"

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
      m_service(m_stores.settings, m_key.bytes())
{
}

RequestsController::~RequestsController() = default;

// The model is filled before the check below, which reads it. With no stored request there is
// nothing to refresh, and the status keeps its initial value.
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
    startCall(submitRequest(text));
}

QCoro::Task<void> RequestsController::submitRequest(QString text)
{
    // A second submission while one is on its way is dropped without a message. This guard is why
    // no ticket is needed here.
    if (m_sending)
        co_return;
    // The length counts UTF-16 units of the text as given, spaces included.
    if (text.size() < kShortestName) {
        m_shell.showMessageBar(QStringLiteral("نام فیلم کامل نمیباشد"), QStringLiteral("حداقل 10 کاراکتر وارد نمایید"));
        co_return;
    }
    setSending(true);
    try {
        const MovieRequest request = co_await m_service.requestMovie(text);
        setSending(false);
        // The service has the request: a write that cannot reach the disk still lists it for this
        // run, and the message bar says that it is not kept.
        m_shell.confirmSaved(m_stores.requests.put(request));
        setStatus(statusReqestList_screen::show_list);
    } catch (const net::ServiceRefusal& refusal) {
        // A throwing wait skips the reset in the try block, so each handler clears the flag
        // itself; left set, it would block every later submission.
        setSending(false);
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
    } catch (const net::NetError& error) {
        setSending(false);
        showFailure(QStringLiteral("new request"), error);
    }
}

void RequestsController::refresh()
{
    startCall(refreshStatuses());
}

// A pull while a refresh runs supersedes it: the earlier answer is dropped unread, so an older
// state never lands on a newer one.
QCoro::Task<void> RequestsController::refreshStatuses()
{
    const app::LatestCall::Ticket call = m_refreshes.next();
    setRefreshing(true);
    try {
        // The ids are collected when the call is made; a request added during the wait is not part
        // of this question.
        const QList<MovieRequest> states = co_await m_service.requestStates(requestIds(m_requests.records()), m_stores.saved);
        if (!call.current())
            co_return;
        m_shell.confirmSaved(m_stores.requests.putAll(states));
    } catch (const net::ServiceRefusal& refusal) {
        if (!call.current())
            co_return;
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
    } catch (const net::NetError& error) {
        if (!call.current())
            co_return;
        showFailure(QStringLiteral("request states"), error);
    }
    // Reached after success and after a reported failure. A superseded refresh returns earlier and
    // leaves the flag set for the newer one, which still runs.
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

void RequestsController::showRequestForm()
{
    setStatus(statusReqestList_screen::new_request);
}

void RequestsController::showRequestList()
{
    setStatus(statusReqestList_screen::show_list);
}

// A row out of range, or a request without a linked film, is ignored.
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

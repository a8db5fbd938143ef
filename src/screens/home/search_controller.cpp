/*
 * Runs text searches as coroutines and turns each outcome into a status, a film list and the
 * dialog's open state. runSearch starts search, which takes a ticket, waits for the service and
 * checks the ticket before it touches shared state. The setters emit only on a real change.
 */
#include "search_controller.h"

#include "app/app_shell.h"
#include "logging/logging.h"
#include "net/failure_messages.h"
#include "net/net_error.h"

namespace kinelo {

// The service and the film model are built from the members, since the parameters are already
// moved from.
SearchController::SearchController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_service(m_stores.settings, m_key.bytes()),
      m_results(m_stores.categories, m_stores.saved)
{
}

SearchController::~SearchController() = default;

void SearchController::runSearch(const QString& text)
{
    startCall(search(text));
}

// The text is taken by value because the coroutine still needs it after the caller's string may be
// gone.
QCoro::Task<void> SearchController::search(QString text)
{
    const app::LatestCall::Ticket call = m_searches.next();
    setStatus(SearchStatus::seraching);
    QList<Movie> found;
    try {
        found = co_await m_service.search(text, m_stores.saved);
        if (!call.current())
            co_return;
    } catch (const net::ServiceRefusal& refusal) {
        if (!call.current())
            co_return;
        // A refusal is a failure, not a search that found nothing: the dialog gives way to its reason.
        setDialogOpen(false);
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
        setStatus(SearchStatus::none);
        co_return;
    } catch (const net::NetError& error) {
        if (!call.current())
            co_return;
        qCWarning(lcSearch).noquote() << "search failed:" << error.message();
        setDialogOpen(false);
        m_shell.showServiceFailure(error, net::messages::kSearchFailed);
        setStatus(SearchStatus::none);
        co_return;
    }
    // The film model keeps the films of an earlier search here; only the status says that nothing
    // was found.
    if (found.isEmpty()) {
        setStatus(SearchStatus::none);
        co_return;
    }
    // The films go in before the status changes, so whoever reacts to statusChanged finds the new
    // list.
    m_results.replace(found);
    setStatus(SearchStatus::show_result);
}

void SearchController::openSearchDialog()
{
    setDialogOpen(true);
}

void SearchController::closeSearchDialog()
{
    setDialogOpen(false);
}

void SearchController::setStatus(SearchStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void SearchController::setDialogOpen(bool open)
{
    if (m_dialogOpen == open)
        return;
    m_dialogOpen = open;
    emit dialogOpenChanged();
}

} // namespace kinelo

#include "search_controller.h"

#include "app/app_shell.h"
#include "logging/logging.h"
#include "net/api_client.h"
#include "net/catalogue_json.h"
#include "net/endpoints.h"
#include "net/envelope.h"
#include "net/failure_messages.h"
#include "net/net_error.h"

#include <QPointer>

namespace kinelo {

SearchController::SearchController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_client(std::make_unique<net::ApiClient>(m_stores.settings.baseUrl(), m_stores.settings)),
      m_results(m_stores.categories, m_stores.saved)
{
}

SearchController::~SearchController() = default;

void SearchController::runSearch(const QString& text)
{
    QCoro::connect(search(text), this, [] {});
}

QCoro::Task<void> SearchController::search(QString text)
{
    const quint64 searchNumber = ++m_latestSearch;
    setStatus(SearchStatus::seraching);
    const QString path = net::endpoints::search(text, m_stores.settings.version());
    QPointer<SearchController> self(this);
    QList<Movie> found;
    try {
        const net::Envelope envelope(co_await m_client->get(path), path);
        if (!self || searchNumber != m_latestSearch)
            co_return;
        // A refusal is a failure, not a search that found nothing: the dialog gives way to its reason.
        if (!envelope.succeeded()) {
            setDialogOpen(false);
            m_shell.showMessageBar(net::messages::kErrorTitle, envelope.message());
            setStatus(SearchStatus::none);
            co_return;
        }
        if (envelope.hasResult())
            found = net::moviesFromJson(envelope.resultArray(), m_key.bytes(), m_stores.saved.savedIds());
    } catch (const net::NetError& error) {
        if (!self || searchNumber != m_latestSearch)
            co_return;
        qCWarning(lcSearch).noquote() << "search failed:" << error.message();
        setDialogOpen(false);
        m_shell.showServiceFailure(error, net::messages::kSearchFailed);
        setStatus(SearchStatus::none);
        co_return;
    }
    if (found.isEmpty()) {
        setStatus(SearchStatus::none);
        co_return;
    }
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

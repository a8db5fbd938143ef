/*
 * Runs a screen that searches an outside index and plays, opens or saves the links found there.
 * The service first supplies the search and details addresses; until then a search does nothing.
 * Each kind of request is a coroutine with its own ticket sequence, so a newer request of one kind
 * makes the older one's answer void without touching the other kinds. Saved links are changed only
 * in the store, whose watcher brings the list and the saved marks up to date.
 */
#include "drovane_controller.h"

#include "app/app_shell.h"
#include "logging/logging.h"
#include "net/failure_messages.h"
#include "net/net_error.h"
#include "player/player.h"

#include <utility>

namespace kinelo {

namespace {

const net::messages::FailureMessage kNoHits{QStringLiteral("بدون نتیجه"),
                                            QStringLiteral("با مقدار جست و جو شده آیتمی یافت نشد")};
const net::messages::FailureMessage kDetailsFailed{QStringLiteral("خطا"),
                                                   QStringLiteral("دریافت اطلاعات فیلم با خطا مواجه شد")};

} // namespace

// m_service and m_index are built from m_stores.settings, so m_stores has to be declared before
// them in the class: members are initialised in declaration order, and the parameter has been
// moved from. The callback lets the details model ask whether a link is saved.
DrovaneController::DrovaneController(app::AppShell& shell, Stores stores, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)),
      // No call of this screen decrypts a film: it needs no key.
      m_service(m_stores.settings, QByteArray()), m_index(m_stores.settings),
      m_details([this](const QString& title, const DrovaneLink& link) { return isSaved(title, link); })
{
}

DrovaneController::~DrovaneController() = default;

void DrovaneController::onStart()
{
    m_saved.replace(m_stores.drovane.all());
    m_stores.drovane.watch(this, [this](const QList<DrovaneEntry>& entries) {
        m_saved.replace(entries);
        // The saved marks in the details come from isSaved(), so they have to be asked for again
        // whenever the store changes.
        m_details.refreshSaved();
    });
    qCDebug(lcDrovane) << "saved links:" << m_saved.records().size();
    m_banners.replace(m_stores.banners.all());
    startCall(checkMembership());
}

void DrovaneController::onClose()
{
    closePlayer();
}

QCoro::Task<void> DrovaneController::checkMembership()
{
    // Each request takes a ticket before waiting and checks it after every resumption, in the
    // handlers too. If a retry starts while the first check is waiting, the first returns without
    // changing addresses or status or showing a message.
    const app::LatestCall::Ticket call = m_checks.next();
    // Both kinds of failure end in this status; only a complete answer replaces it. A refusal
    // shows no message bar, unlike a network error.
    StatusDrovanePage outcome = StatusDrovanePage::has_error;
    try {
        const net::DrovaneAddresses addresses = co_await m_service.drovaneAddresses();
        if (!call.current())
            co_return;
        m_searchAddress = addresses.search;
        m_detailsAddress = addresses.details;
        outcome = StatusDrovanePage::searchbox;
    } catch (const net::ServiceRefusal&) {
        if (!call.current())
            co_return;
    } catch (const net::NetError& error) {
        if (!call.current())
            co_return;
        qCWarning(lcDrovane).noquote() << "index addresses:" << error.message();
        m_shell.showServiceFailure(error);
    }
    setStatus(outcome);
}

void DrovaneController::retryMembership()
{
    // Goes back to the checking state first, so that the page leaves the error while the new check
    // runs.
    setStatus(StatusDrovanePage::check_join_chanel);
    startCall(checkMembership());
}

void DrovaneController::search(const QString& text)
{
    startCall(searchDrovane(text));
}

// The text is taken by value because the coroutine goes on after search() has returned, when a
// reference to the caller's string could dangle.
QCoro::Task<void> DrovaneController::searchDrovane(QString text)
{
    // Tested before the ticket and the searching flag are taken, so returning here leaves no
    // indicator running.
    if (m_searchAddress.isEmpty())
        co_return;
    const app::LatestCall::Ticket call = m_searches.next();
    setSearching(true);
    try {
        const QJsonValue answer = co_await m_index.search(m_searchAddress, text);
        if (!call.current())
            co_return;
        const QList<DrovaneResult> found = drovaneResultsFromJson(answer);
        // An empty answer clears the earlier hits; a failed search leaves them in place.
        m_results.replace(found);
        if (found.isEmpty())
            m_shell.showMessageBar(kNoHits.title, kNoHits.text);
    } catch (const net::NetError& error) {
        if (!call.current())
            co_return;
        qCDebug(lcDrovane).noquote() << "search failed:" << error.message();
        m_shell.showServiceFailure(error);
    }
    // Only the newest search gets here. If B starts while A is waiting, A's answer returns early
    // and the flag stays on until B ends.
    setSearching(false);
}

void DrovaneController::openDetails(const QString& hitId)
{
    startCall(showDetails(hitId));
}

QCoro::Task<void> DrovaneController::showDetails(QString hitId)
{
    const app::LatestCall::Ticket call = m_detailsCalls.next();
    setLoadingDetails(true);
    try {
        const QJsonValue answer = co_await m_index.details(m_detailsAddress, hitId);
        if (!call.current())
            co_return;
        // The model is filled before the details open, so they never open on the previous title's
        // links. After a failure the model and the open flag stay as they were.
        m_details.replace(drovaneDetailsFromJson(answer));
        setLoadingDetails(false);
        setDetailsOpen(true);
    } catch (const net::NetError& error) {
        if (!call.current())
            co_return;
        qCWarning(lcDrovane).noquote() << "details of" << hitId << "failed:" << error.message();
        setLoadingDetails(false);
        m_shell.showServiceFailure(error, kDetailsFailed);
    }
}

void DrovaneController::closeDetails()
{
    setDetailsOpen(false);
}

void DrovaneController::saveLink(int row)
{
    const DrovaneLink* link = m_details.linkAt(row);
    if (!link || !m_details.isMovie())
        return;
    // isSaved() builds its entry from the same text() and link, under the same title; the two have
    // to stay in step for the saved mark to match what is stored here.
    const DrovaneEntry entry{m_details.thumbnail(), link->text(), link->link};
    // The saved links follow the box, which a link that cannot be written leaves as it was.
    m_shell.confirmSaved(m_stores.drovane.save(m_details.title(), entry));
}

void DrovaneController::deleteSaved(int row)
{
    const QList<DrovaneEntry>& entries = m_saved.records();
    if (row < 0 || row >= entries.size())
        return;
    // The row is not taken out of m_saved here; that happens when the store reports its new list.
    m_shell.confirmSaved(m_stores.drovane.removeOne(entries.at(row)));
}

void DrovaneController::playDrovaneLink(const QString& link)
{
    // The address is checked before the running player is closed, so a refused link does not
    // interrupt what is playing.
    const std::optional<QString> address = addressOf(link);
    if (!address)
        return;
    // Keeps at most one player. If one was open, playerChanged is emitted twice: with none, so
    // that the old one is let go of, and then with the new one.
    closePlayer();
    m_player = new player::Player(this);
    connect(m_player, &player::Player::errorOccurred, this,
            [](const QString& text) { qCWarning(lcDrovane).noquote() << "player:" << text; });
    m_player->open(*address);
    emit playerChanged();
}

void DrovaneController::closePlayer()
{
    if (!m_player)
        return;
    // The member is cleared before the signal, so listeners read no player, and a nested
    // closePlayer() call returns at once instead of closing the same player twice.
    player::Player* closing = std::exchange(m_player, nullptr);
    emit playerChanged();
    // Deleting the player stops it at once; later, as the dialog lets go of it first.
    closing->stop();
    closing->deleteLater();
}

void DrovaneController::openLink(const QString& link)
{
    if (const std::optional<QString> address = addressOf(link))
        m_shell.openLink(*address);
}

// The index is outside the service: only web addresses of it reach the player or the system.
std::optional<QString> DrovaneController::addressOf(const QString& link)
{
    // The callers do nothing more when there is no address, as the refusal is logged and shown
    // here.
    std::optional<QString> address = webAddress(link);
    if (!address) {
        qCWarning(lcDrovane).noquote() << "not a web address, refused:" << link;
        m_shell.showMessageBar(net::messages::kOpenLinkFailed.title, net::messages::kOpenLinkFailed.text);
    }
    return address;
}

bool DrovaneController::isSaved(const QString& title, const DrovaneLink& link) const
{
    return m_stores.drovane.isSaved(title, DrovaneEntry{QString(), link.text(), link.link});
}

// Like the setters below, signals only a real change: a second search started during the first
// leaves the searching flag true and emits nothing.
void DrovaneController::setStatus(StatusDrovanePage status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void DrovaneController::setSearching(bool searching)
{
    if (m_searching == searching)
        return;
    m_searching = searching;
    emit searchingChanged();
}

void DrovaneController::setLoadingDetails(bool loading)
{
    if (m_loadingDetails == loading)
        return;
    m_loadingDetails = loading;
    emit loadingDetailsChanged();
}

void DrovaneController::setDetailsOpen(bool open)
{
    if (m_detailsOpen == open)
        return;
    m_detailsOpen = open;
    emit detailsOpenChanged();
}

} // namespace kinelo

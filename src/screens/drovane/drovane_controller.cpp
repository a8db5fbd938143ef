#include "drovane_controller.h"

#include "app/app_shell.h"
#include "logging/logging.h"
#include "net/api_client.h"
#include "net/endpoints.h"
#include "net/envelope.h"
#include "net/failure_messages.h"
#include "net/json_fields.h"
#include "net/net_error.h"
#include "player/player.h"

#include <QPointer>
#include <QUrl>
#include <utility>

namespace kinelo {

namespace {

const net::messages::FailureMessage kNoHits{QStringLiteral("بدون نتیجه"),
                                            QStringLiteral("با مقدار جست و جو شده آیتمی یافت نشد")};
const net::messages::FailureMessage kDetailsFailed{QStringLiteral("خطا"),
                                                   QStringLiteral("دریافت اطلاعات فیلم با خطا مواجه شد")};

} // namespace

DrovaneController::DrovaneController(app::AppShell& shell, Stores stores, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)),
      m_client(std::make_unique<net::ApiClient>(m_stores.settings.baseUrl(), m_stores.settings)),
      m_indexClient(std::make_unique<net::ApiClient>(QString(), m_stores.settings)),
      m_details([this](const QString& title, const DrovaneLink& link) { return isSaved(title, link); })
{
}

DrovaneController::~DrovaneController() = default;

void DrovaneController::onStart()
{
    m_saved.replace(m_stores.drovane.all());
    m_stores.drovane.watch(this, [this](const QList<DrovaneEntry>& entries) {
        m_saved.replace(entries);
        m_details.refreshSaved();
    });
    qCDebug(lcDrovane) << "saved links:" << m_saved.records().size();
    m_banners.replace(m_stores.banners.all());
    QCoro::connect(checkMembership(), this, [] {});
}

void DrovaneController::onClose()
{
    closePlayer();
}

QCoro::Task<void> DrovaneController::checkMembership()
{
    const quint64 check = ++m_latestCheck;
    const QString path =
        net::endpoints::drovaneInfo(m_stores.settings.version(), m_stores.settings.usernameUser());
    QPointer<DrovaneController> self(this);
    StatusDrovanePage outcome = StatusDrovanePage::has_error;
    try {
        const QJsonValue body = co_await m_client->get(path);
        if (!self || check != m_latestCheck)
            co_return;
        const net::Envelope envelope(body, path);
        if (envelope.succeeded()) {
            const net::JsonFields addresses(envelope.resultObject(), "index addresses");
            m_searchAddress = addresses.text("drovane_search");
            m_detailsAddress = addresses.text("drovane_info");
            outcome = StatusDrovanePage::searchbox;
        }
    } catch (const net::NetError& error) {
        if (!self || check != m_latestCheck)
            co_return;
        qCWarning(lcDrovane).noquote() << path << error.message();
        m_shell.showServiceFailure(error);
    }
    setStatus(outcome);
}

void DrovaneController::retryMembership()
{
    setStatus(StatusDrovanePage::check_join_chanel);
    QCoro::connect(checkMembership(), this, [] {});
}

void DrovaneController::search(const QString& text)
{
    QCoro::connect(searchDrovane(text), this, [] {});
}

QCoro::Task<void> DrovaneController::searchDrovane(QString text)
{
    if (m_searchAddress.isEmpty())
        co_return;
    const quint64 search = ++m_latestSearch;
    setSearching(true);
    const QString address = m_searchAddress + QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
    QPointer<DrovaneController> self(this);
    try {
        const QJsonValue answer = co_await m_indexClient->get(address);
        if (!self || search != m_latestSearch)
            co_return;
        const QList<DrovaneResult> found = drovaneResultsFromJson(answer);
        m_results.replace(found);
        if (found.isEmpty())
            m_shell.showMessageBar(kNoHits.title, kNoHits.text);
    } catch (const net::NetError& error) {
        if (!self || search != m_latestSearch)
            co_return;
        qCDebug(lcDrovane).noquote() << "search failed:" << error.message();
        m_shell.showServiceFailure(error);
    }
    setSearching(false);
}

void DrovaneController::openDetails(const QString& hitId)
{
    QCoro::connect(showDetails(hitId), this, [] {});
}

QCoro::Task<void> DrovaneController::showDetails(QString hitId)
{
    const quint64 request = ++m_latestDetails;
    setLoadingDetails(true);
    QPointer<DrovaneController> self(this);
    try {
        QList<std::pair<QString, QString>> form{{QStringLiteral("id"), hitId}};
        const QJsonValue answer = co_await m_indexClient->postForm(m_detailsAddress, std::move(form));
        if (!self || request != m_latestDetails)
            co_return;
        m_details.replace(drovaneDetailsFromJson(answer));
        setLoadingDetails(false);
        setDetailsOpen(true);
    } catch (const net::NetError& error) {
        if (!self || request != m_latestDetails)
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
    const DrovaneEntry entry{m_details.thumbnail(), link->text(), link->link};
    // The saved links follow the box, which a link that cannot be written leaves as it was.
    m_shell.confirmSaved(m_stores.drovane.save(m_details.title(), entry));
}

void DrovaneController::deleteSaved(int row)
{
    const QList<DrovaneEntry>& entries = m_saved.records();
    if (row < 0 || row >= entries.size())
        return;
    m_shell.confirmSaved(m_stores.drovane.removeOne(entries.at(row)));
}

void DrovaneController::playDrovaneLink(const QString& link)
{
    const std::optional<QString> address = addressOf(link);
    if (!address)
        return;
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

#include "loading_controller.h"

#include "app/app_shell.h"
#include "app/startup_timing.h"
#include "logging/logging.h"
#include "net/api_client.h"
#include "net/endpoints.h"
#include "net/envelope.h"
#include "net/failure_messages.h"
#include "net/net_error.h"
#include "net/startup_data.h"

#include <QElapsedTimer>
#include <QPointer>
#include <tuple>

namespace kinelo {

LoadingController::LoadingController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key))
{
}

LoadingController::~LoadingController() = default;

void LoadingController::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    if (failed)
        m_hasLastCatalogue = !m_stores.categories.all().isEmpty() || !m_stores.movies.all().isEmpty();
    emit failedChanged();
}

void LoadingController::goOffline()
{
    if (!canGoOffline())
        return;
    m_shell.setWorkingOffline(true);
    m_shell.router()->replaceAll(QStringLiteral("/home"));
}

void LoadingController::runStartup()
{
    QCoro::connect(startup(), this, [] {});
}

QCoro::Task<void> LoadingController::startup()
{
    // Both hold the film list's state for one run; clearing them changes memory even when the
    // disk fails.
    std::ignore = m_stores.filters.clear();
    std::ignore = m_stores.settings.resetMovieListState();
    m_shell.setWorkingOffline(false);
    setFailed(false);

    // Each run has its own client; a run still waiting on an older client never resumes once
    // that client is replaced, so two runs never write over each other.
    m_client = std::make_unique<net::ApiClient>(m_stores.settings.gitUrl(), m_stores.settings);
    net::ApiClient* client = m_client.get();
    const QString version = m_stores.settings.version();

    QPointer<LoadingController> self(this);
    QElapsedTimer waiting;
    waiting.start();
    const bool found = co_await client->discoverServerAddress(
        m_key.bytes(), [shell = &m_shell](const QString& title, const QString& text) { shell->showMessageBar(title, text); });
    app::addServiceWait(waiting.restart());
    if (!self)
        co_return;
    if (!found) {
        setFailed(true);
        co_return;
    }

    const QString path = net::endpoints::basicData(version);
    try {
        const QJsonValue body = co_await client->get(path);
        app::addServiceWait(waiting.elapsed());
        if (!self)
            co_return;
        const net::Envelope envelope(body, path);
        if (!envelope.succeeded()) {
            m_shell.showMessageBar(net::messages::kErrorTitle, envelope.message());
            setFailed(true);
            if (const auto address = envelope.forcedUpdateAddress())
                showUpdateDialog(*address);
            co_return;
        }
        storeStartupData(net::startupDataFromJson(envelope.resultObject(), m_key.bytes(), m_stores.saved.savedIds()));
    } catch (const net::NetError& error) {
        qCWarning(lcLoading).noquote() << "start-up data:" << error.message();
        m_shell.showMessageBar(net::messages::kBasicDataFailed.title, net::messages::kBasicDataFailed.text);
        setFailed(true);
        co_return;
    }
    m_shell.router()->replaceAll(QStringLiteral("/home"));
}

// Everything here is fetched again at every start, and a write that cannot reach the disk still
// changes memory for the run: the store logs a failure, and nothing else is to be done about it.
void LoadingController::storeStartupData(const net::StartupData& data)
{
    std::ignore = m_stores.settings.setGitUrl(data.gitUrl);
    std::ignore = m_stores.settings.setTelegramUrl(data.telegramUrl);
    std::ignore = m_stores.settings.setInstagramUrl(data.instagramUrl);

    if (data.banners) {
        std::ignore = m_stores.banners.box().clear();
        if (!data.banners->isEmpty())
            std::ignore = m_stores.banners.replaceAllBanners(*data.banners);
    }
    std::ignore = m_stores.categories.replaceAllCategories(data.categories);
    std::ignore = m_stores.movies.syncMovies(data.movies);
    std::ignore = m_stores.seriesNews.replaceAllSeriesNews(data.seriesNews);

    std::ignore = m_stores.countries.clear();
    for (const QString& country : data.countries) {
        qCDebug(lcLoading).noquote() << country;
        std::ignore = m_stores.countries.add(country);
    }
    std::ignore = m_stores.years.clear();
    for (const qint64 year : data.years) {
        qCDebug(lcLoading) << year;
        std::ignore = m_stores.years.add(year);
    }
}

void LoadingController::showUpdateDialog(const QString& address)
{
    m_shell.dialogs()->showAppDialog(
        QStringLiteral("اپلیکیشن نیاز به آپدیت دارد"),
        QStringLiteral("شما از نسخه ") + m_stores.settings.version() + QStringLiteral(" استفاده میکنید که دیگر پشتیبانی نمیشود"),
        {{QStringLiteral("آپدیت کن"), true, [this, address] { m_shell.openLink(address); }, true}});
}

} // namespace kinelo

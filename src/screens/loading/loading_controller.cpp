#include "loading_controller.h"

#include "app/app_shell.h"
#include "app/startup_timing.h"
#include "logging/logging.h"
#include "net/catalogue_service.h"
#include "net/failure_messages.h"
#include "net/net_error.h"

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
    // Worked out before the signal, because failedChanged also notifies canGoOffline. One stored
    // category or one stored movie is enough.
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
    startCall(startup());
}

QCoro::Task<void> LoadingController::startup()
{
    // Both hold the film list's state for one run; clearing them changes memory even when the
    // disk fails.
    std::ignore = m_stores.filters.clear();
    std::ignore = m_stores.settings.resetMovieListState();
    m_shell.setWorkingOffline(false);
    setFailed(false);

    // Each run has its own service; a run still waiting on an older one never resumes once it is
    // replaced, so two runs never write over each other.
    m_service = std::make_unique<net::CatalogueService>(m_stores.settings.gitUrl(), m_stores.settings, m_key.bytes());
    net::CatalogueService* service = m_service.get();

    QElapsedTimer waiting;
    waiting.start();
    const bool found = co_await service->discoverServerAddress(
        [shell = &m_shell](const QString& title, const QString& text) { shell->showMessageBar(title, text); });
    app::addServiceWait(waiting.restart());
    if (!found) {
        setFailed(true);
        co_return;
    }

    try {
        storeStartupData(co_await service->basicData(
            m_stores.saved, [&waiting] { app::addServiceWait(waiting.elapsed()); }));
    } catch (const net::ServiceRefusal& refusal) {
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
        setFailed(true);
        if (const std::optional<QString>& address = refusal.forcedUpdateAddress())
            showUpdateDialog(*address);
        co_return;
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

// The button's handler holds its own copy of the address, since the caller's one ends with the
// coroutine.
void LoadingController::showUpdateDialog(const QString& address)
{
    m_shell.dialogs()->showAppDialog(
        QStringLiteral("اپلیکیشن نیاز به آپدیت دارد"),
        QStringLiteral("شما از نسخه ") + m_stores.settings.version() + QStringLiteral(" استفاده میکنید که دیگر پشتیبانی نمیشود"),
        {{QStringLiteral("آپدیت کن"), true, [this, address] { m_shell.openLink(address); }, true}});
}

} // namespace kinelo

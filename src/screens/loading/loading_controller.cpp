#include "loading_controller.h"

#include "app/app_shell.h"
#include "app/startup_timing.h"
#include "logging/logging.h"
#include "net/api_client.h"
#include "net/catalogue_json.h"
#include "net/crypto.h"
#include "net/endpoints.h"
#include "net/envelope.h"
#include "net/failure_messages.h"
#include "net/json_fields.h"
#include "net/net_error.h"

#include <QElapsedTimer>
#include <QPointer>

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
    emit failedChanged();
}

void LoadingController::runStartup()
{
    QCoro::connect(startup(), this, [] {});
}

QCoro::Task<void> LoadingController::startup()
{
    m_stores.filters.clear();
    m_stores.countries.clear();
    m_stores.years.clear();
    m_stores.settings.resetMovieListState();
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
        storeStartupData(envelope.resultObject());
    } catch (const net::NetError& error) {
        qCWarning(lcLoading).noquote() << "start-up data:" << error.message();
        m_shell.showMessageBar(net::messages::kBasicDataFailed.title, net::messages::kBasicDataFailed.text);
        setFailed(true);
        co_return;
    }
    m_shell.router()->replaceAll(QStringLiteral("/home"));
}

void LoadingController::storeStartupData(const QJsonObject& data)
{
    const net::JsonFields result(data, "start-up data");
    const net::JsonFields config(result.value("config"), "config");
    m_stores.settings.setGitUrl(net::decryptServerText(config.text("git_url"), m_key.bytes()));
    m_stores.settings.setTelegramUrl(config.text("telegram_url"));
    m_stores.settings.setInstagramUrl(config.text("instagram_url"));

    if (result.has("ads")) {
        m_stores.banners.box().clear();
        const QList<Banner> banners = net::bannersFromJson(result.value("ads"));
        if (!banners.isEmpty())
            m_stores.banners.replaceAllBanners(banners);
    }
    m_stores.categories.replaceAllCategories(net::categoriesFromJson(result.value("cat")));

    const QSet<qint64> savedIds = m_stores.saved.savedIds();
    m_stores.movies.syncMovies(net::moviesFromJson(result.value("movies"), m_key.bytes(), savedIds));
    m_stores.seriesNews.replaceAllSeriesNews(
        net::seriesNewsListFromJson(result.value("notification_serial"), m_key.bytes(), savedIds));

    for (const QJsonValue& country : result.array("country")) {
        if (!country.isString())
            throw net::NetError(QStringLiteral("a country of the start-up data is not a text"));
        qCDebug(lcLoading).noquote() << country.toString();
        m_stores.countries.add(country.toString());
    }
    for (const QJsonValue& year : result.array("years")) {
        if (!year.isDouble() || year.toDouble() != double(year.toInteger()))
            throw net::NetError(QStringLiteral("a year of the start-up data is not an integer"));
        qCDebug(lcLoading) << year.toInteger();
        m_stores.years.add(year.toInteger());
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

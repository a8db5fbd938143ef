#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "store/catalogue_stores.h"
#include "store/list_stores.h"
#include "store/settings_store.h"

#include <QCoroTask>
#include <QJsonObject>
#include <memory>

namespace kinelo::net {
class CatalogueService;
struct StartupData;
}
namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The loading screen: resets this run's film-list state, finds the service, fetches the start-up
// data, stores it, and hands over to the home route; on failure the page offers a retry.
class LoadingController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    // A failed start can go on without the service when an earlier start stored a catalogue.
    Q_PROPERTY(bool canGoOffline READ canGoOffline NOTIFY failedChanged)

public:
    struct Stores
    {
        store::ListFilterStore filters;
        store::CountryStore countries;
        store::YearStore years;
        store::SettingsStore settings;
        store::CategoryStore categories;
        store::MovieCacheStore movies;
        store::SeriesNewsStore seriesNews;
        store::SavedFilmsStore saved;
        store::BannerStore banners;
    };

    LoadingController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent = nullptr);
    ~LoadingController() override;

    bool failed() const { return m_failed; }
    bool canGoOffline() const { return m_failed && m_hasLastCatalogue; }

    // The whole start-up sequence; the page runs it when it is built and from its retry button.
    Q_INVOKABLE void runStartup();
    QCoro::Task<void> startup();
    // Opens the home window on the stored catalogue, every call to the service failing at once
    // with a message, until the loading route is opened again.
    Q_INVOKABLE void goOffline();

signals:
    void failedChanged();

private:
    void setFailed(bool failed);
    void storeStartupData(const net::StartupData& data);
    void showUpdateDialog(const QString& address);

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    std::unique_ptr<net::CatalogueService> m_service;
    bool m_failed = false;
    bool m_hasLastCatalogue = false;
};

} // namespace kinelo

#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "app/latest_call.h"
#include "net/catalogue_service.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"
#include "ui/film_list_model.h"

#include <QCoroTask>
#include <memory>

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The text search of the home feed and its dialog. A submitted text starts a search and opens the
// dialog, which shows the search running, then the films found or a panel that points to the
// outside film search. Searches may overlap: only the answer of the latest one is applied.
class SearchController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(kinelo::SearchController::SearchStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY statusChanged)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY statusChanged)
    Q_PROPERTY(kinelo::FilmListModel* results READ results CONSTANT)
    Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY dialogOpenChanged)

public:
    // none: nothing found, or the search failed.
    enum class SearchStatus { none, seraching, show_result };
    Q_ENUM(SearchStatus)

    struct Stores
    {
        store::SettingsStore settings;
        store::CategoryStore categories;
        store::SavedFilmsStore saved;
    };

    SearchController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent = nullptr);
    ~SearchController() override;

    SearchStatus status() const { return m_status; }
    bool searching() const { return m_status == SearchStatus::seraching; }
    bool showsResults() const { return m_status == SearchStatus::show_result; }
    // The films of the last search that found any.
    FilmListModel* results() { return &m_results; }
    bool dialogOpen() const { return m_dialogOpen; }

    // Starts a search for text without waiting for it.
    Q_INVOKABLE void runSearch(const QString& text);
    // The search itself; its task ends when its answer is handled.
    QCoro::Task<void> search(QString text);
    Q_INVOKABLE void openSearchDialog();
    Q_INVOKABLE void closeSearchDialog();

signals:
    void statusChanged();
    void dialogOpenChanged();

private:
    void setStatus(SearchStatus status);
    void setDialogOpen(bool open);

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    net::CatalogueService m_service;
    SearchStatus m_status = SearchStatus::seraching;
    FilmListModel m_results;
    bool m_dialogOpen = false;
    // Only the answer of the latest search is applied.
    app::LatestCall m_searches{this};
};

} // namespace kinelo

#pragma once

#include "app/controller.h"
#include "app/latest_call.h"
#include "drovane_models.h"
#include "net/catalogue_service.h"
#include "net/drovane_index.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"
#include "store/user_stores.h"
#include "ui/banner_list_model.h"

#include <QCoroTask>
#include <memory>

namespace kinelo::app {
class AppShell;
}
namespace kinelo::player {
class Player;
}

namespace kinelo {

// The search in the outside film index, whose addresses the service hands out to members of its
// Telegram channel: the membership check, the search and a hit's details, the links the user
// saves, and a player for a link.
class DrovaneController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(kinelo::DrovaneController::StatusDrovanePage status READ status NOTIFY statusChanged)
    // The status as the page shows it: the waiting text, the error box or the search area.
    Q_PROPERTY(bool checkingMembership READ checkingMembership NOTIFY statusChanged)
    Q_PROPERTY(bool membershipRefused READ membershipRefused NOTIFY statusChanged)
    Q_PROPERTY(bool searchAllowed READ searchAllowed NOTIFY statusChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(bool loadingDetails READ loadingDetails NOTIFY loadingDetailsChanged)
    Q_PROPERTY(bool detailsOpen READ detailsOpen NOTIFY detailsOpenChanged)
    Q_PROPERTY(kinelo::DrovaneResultModel* results READ results CONSTANT)
    Q_PROPERTY(kinelo::DrovaneDetailsModel* details READ details CONSTANT)
    Q_PROPERTY(kinelo::DrovaneSavedModel* saved READ saved CONSTANT)
    Q_PROPERTY(kinelo::BannerListModel* banners READ banners CONSTANT)
    // The player of the link being played, none while the player dialog is closed.
    Q_PROPERTY(kinelo::player::Player* player READ player NOTIFY playerChanged)

public:
    enum class StatusDrovanePage { check_join_chanel, has_error, searchbox };
    Q_ENUM(StatusDrovanePage)

    struct Stores
    {
        store::SettingsStore settings;
        store::DrovaneStore drovane;
        store::BannerStore banners;
    };

    DrovaneController(app::AppShell& shell, Stores stores, QObject* parent = nullptr);
    ~DrovaneController() override;

    // Shows the saved links and the banners, and asks for the membership without waiting.
    void onStart() override;
    void onClose() override;

    StatusDrovanePage status() const { return m_status; }
    bool checkingMembership() const { return m_status == StatusDrovanePage::check_join_chanel; }
    bool membershipRefused() const { return m_status == StatusDrovanePage::has_error; }
    bool searchAllowed() const { return m_status == StatusDrovanePage::searchbox; }
    bool searching() const { return m_searching; }
    bool loadingDetails() const { return m_loadingDetails; }
    bool detailsOpen() const { return m_detailsOpen; }
    DrovaneResultModel* results() { return &m_results; }
    DrovaneDetailsModel* details() { return &m_details; }
    DrovaneSavedModel* saved() { return &m_saved; }
    BannerListModel* banners() { return &m_banners; }
    player::Player* player() const { return m_player; }
    QString searchAddress() const { return m_searchAddress; }
    QString detailsAddress() const { return m_detailsAddress; }

    // Asks the service whether the linked Telegram user may search the index, and for its
    // addresses. A call that fails shows the error view with its retry.
    QCoro::Task<void> checkMembership();
    // The retry of the error view: the waiting text again until the new answer.
    Q_INVOKABLE void retryMembership();

    Q_INVOKABLE void search(const QString& text);
    // A failed search leaves the former hits as they were.
    QCoro::Task<void> searchDrovane(QString text);

    Q_INVOKABLE void openDetails(const QString& hitId);
    // Fetches the details of a hit and opens the details sheet. A failed call says so and leaves
    // the sheet closed.
    QCoro::Task<void> showDetails(QString hitId);
    Q_INVOKABLE void closeDetails();

    // Saves the link of the details' row under the hit's title, also when saved already.
    Q_INVOKABLE void saveLink(int row);
    Q_INVOKABLE void deleteSaved(int row);

    // Plays an http or https link in the player dialog; any other address is refused.
    Q_INVOKABLE void playDrovaneLink(const QString& link);
    // Stops the sound at once and lets the player go.
    Q_INVOKABLE void closePlayer();
    // Hands an http or https link to the system; any other address is refused.
    Q_INVOKABLE void openLink(const QString& link);

signals:
    void statusChanged();
    void searchingChanged();
    void loadingDetailsChanged();
    void detailsOpenChanged();
    void playerChanged();

private:
    void setStatus(StatusDrovanePage status);
    void setSearching(bool searching);
    void setLoadingDetails(bool loading);
    void setDetailsOpen(bool open);
    bool isSaved(const QString& title, const DrovaneLink& link) const;
    // The link as an address to play or open; none, with the message, for one that is not.
    std::optional<QString> addressOf(const QString& link);

    app::AppShell& m_shell;
    Stores m_stores;
    net::CatalogueService m_service;
    net::DrovaneIndex m_index;
    StatusDrovanePage m_status = StatusDrovanePage::check_join_chanel;
    QString m_searchAddress;
    QString m_detailsAddress;
    bool m_searching = false;
    bool m_loadingDetails = false;
    bool m_detailsOpen = false;
    DrovaneResultModel m_results;
    DrovaneDetailsModel m_details;
    DrovaneSavedModel m_saved;
    BannerListModel m_banners;
    player::Player* m_player = nullptr;
    // Only the answer of the latest call of each kind is used.
    app::LatestCall m_checks{this};
    app::LatestCall m_searches{this};
    app::LatestCall m_detailsCalls{this};
};

} // namespace kinelo

#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "app/latest_call.h"
#include "net/catalogue_service.h"
#include "request_list_model.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"
#include "store/user_stores.h"

#include <QCoroTask>
#include <memory>

namespace kinelo::net {
class NetError;
}
namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The user's film requests: the form that sends a film's name to the service, and the list of
// the requests sent, which mirrors box "request_movie" and asks the service for their review
// state. A failed call changes neither the box nor what the page shows.
class RequestsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(kinelo::RequestsController::statusReqestList_screen status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool showingList READ showingList NOTIFY statusChanged)
    // From the start of a refresh until its answer has been read.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // From the sending of a request until its answer; the form sends nothing more meanwhile.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(kinelo::RequestListModel* requests READ requests CONSTANT)

public:
    enum class statusReqestList_screen { new_request, show_list };
    Q_ENUM(statusReqestList_screen)

    // A film's name with its year is at least this long, spaces included.
    static constexpr qsizetype kShortestName = 10;

    struct Stores
    {
        store::RequestStore requests;
        store::SettingsStore settings;
        store::SavedFilmsStore saved;
    };

    // key decrypts the file-server addresses of the films linked to requests.
    RequestsController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent = nullptr);
    ~RequestsController() override;

    // Shows the stored requests and refreshes them at once; with none, the form shows.
    void onStart() override;

    statusReqestList_screen status() const { return m_status; }
    bool showingList() const { return m_status == statusReqestList_screen::show_list; }
    bool refreshing() const { return m_refreshing; }
    bool sending() const { return m_sending; }
    RequestListModel* requests() { return &m_requests; }

    Q_INVOKABLE void submit(const QString& text);
    // Sends text as typed, stores the service's request and shows the list. While a request is
    // on its way, another is not sent.
    QCoro::Task<void> submitRequest(QString text);
    Q_INVOKABLE void refresh();
    // Asks the service for the state of every listed request and stores the answers.
    QCoro::Task<void> refreshStatuses();

    Q_INVOKABLE void showRequestForm();
    Q_INVOKABLE void showRequestList();
    // The film the service linked to the request of row, if any, opens on the home route.
    Q_INVOKABLE void openFilmAt(int row);

signals:
    void statusChanged();
    void refreshingChanged();
    void sendingChanged();
    void filmOpenRequested(const Movie& film);

private:
    void setStatus(statusReqestList_screen status);
    void setRefreshing(bool refreshing);
    void setSending(bool sending);
    void showFailure(const QString& call, const net::NetError& error);

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    net::CatalogueService m_service;
    statusReqestList_screen m_status = statusReqestList_screen::new_request;
    RequestListModel m_requests;
    bool m_refreshing = false;
    bool m_sending = false;
    // Only the answer of the latest refresh is stored.
    app::LatestCall m_refreshes{this};
};

} // namespace kinelo

#pragma once

#include "api_client.h"
#include "catalogue/records.h"
#include "drovane_index.h"
#include "film_list_filter.h"
#include "service_refusal.h"
#include "startup_data.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>

namespace kinelo::net {

// What the details page needs of "/api/get_full_information/".
struct FilmInformation
{
    // The film as it stands now, its saved flag read from the saved films.
    Movie film;
    // A series' seasons, or a film's own files.
    QList<Season> seasons;
    QList<SeasonPart> parts;
    // The confirmed comments on film.
    QList<UserComment> comments;
};

// The service's endpoints as typed calls: each coroutine builds its request, sends it and gives
// the records its caller needs. A refusal by the service throws ServiceRefusal; a failed call (no
// answer, a status outside 2xx, an answer of the wrong shape, working without the service) throws
// NetError. The version and the user's name are read from the settings when a call starts; the
// films' saved flags are read from the saved films when the answer has arrived.
//
// Destroying the service ends its calls in flight without resuming their callers (see ApiClient),
// so a controller that owns its service needs no check of its own lifetime after a call.
class CatalogueService
{
public:
    // Calls go to the "base_url" setting as it is now: a later discovery does not move them.
    // key is the shared key that decrypts the films' addresses.
    CatalogueService(const store::SettingsStore& settings, QByteArray key);
    // Calls go to baseAddress until a discovery finds the service's own.
    CatalogueService(const QString& baseAddress, const store::SettingsStore& settings, QByteArray key);

    // See ApiClient::discoverServerAddress; on success the later calls go to the address found.
    QCoro::Task<bool> discoverServerAddress(ShowMessage showMessage);
    // "/api/basic_data". answered runs once the answer
    // has arrived, before it is read, so that the start-up's time waiting on the service leaves
    // the reading out. A refusal may carry the address of a forced update.
    QCoro::Task<StartupData> basicData(store::SavedFilmsStore saved, std::function<void()> answered);

    // "/api/getUsername": the Telegram user name linked to verificationCode, decrypted.
    QCoro::Task<QString> linkedUserName(QString verificationCode);
    // "/api/setActiveNotify" for the user.
    QCoro::Task<void> setNotifications(bool on);

    // "/api/explore": a page of the feed. Its answer is read whatever its status.
    QCoro::Task<QList<Movie>> explorePage(qint64 page, qint64 categoryId, store::SavedFilmsStore saved);
    // "/api/getList": a page of the film list; none when the answer holds no "result".
    QCoro::Task<std::optional<QList<Movie>>> filmList(FilmListFilter filter, qint64 page,
                                                      store::SavedFilmsStore saved);
    // "/api/search": the films found, none when the answer holds no "result".
    QCoro::Task<QList<Movie>> search(QString text, store::SavedFilmsStore saved);

    // "/api/get_full_information/" of the film filmId, for the user; series says whether its links
    // are seasons or the film's own files.
    QCoro::Task<FilmInformation> fullInformation(qint64 filmId, bool series, store::SavedFilmsStore saved);
    // "/api/submit_report" of link of the film filmId; only the status "success" takes it.
    QCoro::Task<void> submitReport(qint64 filmId, QString link, QString text);

    // "/api/sendComment": the user's comment on film, as the service took it.
    QCoro::Task<UserComment> sendComment(QString text, Movie film);
    // "/api/deleteComment" of the user's comment; its id travels encrypted.
    QCoro::Task<void> deleteComment(qint64 commentId);

    // "/api/getDrovaneInfo" for the user: where the outside index answers. Anything but the status
    // "success" is a refusal.
    QCoro::Task<DrovaneAddresses> drovaneAddresses();

    // "/api/sub_requestMovie": the user's new request, as the service took it.
    QCoro::Task<MovieRequest> requestMovie(QString movieName);
    // "/api/info_request_movie": the requests of requestIds as they stand, with their linked films.
    QCoro::Task<QList<MovieRequest>> requestStates(QList<qint64> requestIds, store::SavedFilmsStore saved);

private:
    ApiClient m_client;
    store::SettingsStore m_settings;
    QByteArray m_key;
};

} // namespace kinelo::net

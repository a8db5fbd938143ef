#include "catalogue_service.h"

#include "catalogue_json.h"
#include "crypto.h"
#include "endpoints.h"
#include "envelope.h"
#include "json_fields.h"
#include "logging/logging.h"
#include "request_json.h"

namespace kinelo::net {

namespace {

// The answer's envelope when the service took the call.
Envelope accepted(const QJsonValue& body, const QString& path)
{
    Envelope envelope(body, path);
    if (!envelope.succeeded())
        throw ServiceRefusal(envelope.message());
    return envelope;
}

} // namespace

CatalogueService::CatalogueService(const store::SettingsStore& settings, QByteArray key)
    : CatalogueService(settings.baseUrl(), settings, std::move(key))
{
}

CatalogueService::CatalogueService(const QString& baseAddress, const store::SettingsStore& settings,
                                   QByteArray key)
    : m_client(baseAddress, settings), m_settings(settings), m_key(std::move(key))
{
}

QCoro::Task<bool> CatalogueService::discoverServerAddress(ShowMessage showMessage)
{
    co_return co_await m_client.discoverServerAddress(m_key, std::move(showMessage));
}

QCoro::Task<StartupData> CatalogueService::basicData(store::SavedFilmsStore saved, std::function<void()> answered)
{
    const QString path = endpoints::basicData(m_settings.version());
    const QJsonValue body = co_await m_client.get(path);
    answered();
    const Envelope envelope(body, path);
    if (!envelope.succeeded())
        throw ServiceRefusal(envelope.message(), envelope.forcedUpdateAddress());
    co_return startupDataFromJson(envelope.resultObject(), m_key, saved.savedIds());
}

QCoro::Task<QString> CatalogueService::linkedUserName(QString verificationCode)
{
    const QString path = endpoints::getUsername(m_settings.version(), verificationCode);
    const Envelope envelope = accepted(co_await m_client.get(path), path);
    co_return decryptServerText(envelope.resultText(), m_key);
}

QCoro::Task<void> CatalogueService::setNotifications(bool on)
{
    const QString path = endpoints::setActiveNotify(m_settings.version(), m_settings.usernameUser(), on);
    accepted(co_await m_client.get(path), path);
}

QCoro::Task<QList<Movie>> CatalogueService::explorePage(qint64 page, qint64 categoryId, store::SavedFilmsStore saved)
{
    const QString path = endpoints::explore(page, categoryId, m_settings.version());
    const Envelope envelope(co_await m_client.get(path), path);
    co_return moviesFromJson(envelope.resultArray(), m_key, saved.savedIds());
}

QCoro::Task<std::optional<QList<Movie>>> CatalogueService::filmList(FilmListFilter filter, qint64 page,
                                                                    store::SavedFilmsStore saved)
{
    const QString path = endpoints::getList(m_settings.version(), filter, page);
    const Envelope envelope = accepted(co_await m_client.get(path), path);
    if (!envelope.hasResult())
        co_return std::nullopt;
    co_return moviesFromJson(envelope.resultArray(), m_key, saved.savedIds());
}

QCoro::Task<QList<Movie>> CatalogueService::search(QString text, store::SavedFilmsStore saved)
{
    const QString path = endpoints::search(text, m_settings.version());
    const Envelope envelope = accepted(co_await m_client.get(path), path);
    if (!envelope.hasResult())
        co_return QList<Movie>();
    co_return moviesFromJson(envelope.resultArray(), m_key, saved.savedIds());
}

QCoro::Task<FilmInformation> CatalogueService::fullInformation(qint64 filmId, bool series,
                                                               store::SavedFilmsStore saved)
{
    const QString path = endpoints::fullInformation(filmId, m_settings.version(), m_settings.usernameUser());
    const JsonFields fields(accepted(co_await m_client.get(path), path).resultObject(), "full information");
    FilmInformation information;
    if (series)
        information.seasons = seasonsFromJson(fields.value("links"));
    else
        information.parts = seasonPartsFromJson(fields.value("links"));
    const QJsonValue film = fields.value("movie");
    information.film =
        movieFromJson(film, decryptServerText(JsonFields(film, "film").text("server_address"), m_key), false);
    information.film.isSaved = saved.isSaved(information.film.id);
    information.comments = commentsFromJson(fields.value("comments"), information.film, true);
    co_return information;
}

QCoro::Task<void> CatalogueService::submitReport(qint64 filmId, QString link, QString text)
{
    const QString path = endpoints::submitReportPath(m_settings.version());
    const QJsonValue answer =
        co_await m_client.post(path, endpoints::submitReportBody(m_settings.usernameUser(), filmId, link, text));
    const Envelope envelope(answer, path);
    qCDebug(lcNet).noquote() << "report status:" << envelope.status();
    if (!envelope.succeeded())
        throw ServiceRefusal(envelope.message());
}

QCoro::Task<UserComment> CatalogueService::sendComment(QString text, Movie film)
{
    const QString path = QLatin1String(endpoints::kSendComment);
    const QJsonValue body =
        co_await m_client.post(path, endpoints::sendCommentBody(m_settings.usernameUser(), text, film.id));
    co_return commentFromJson(accepted(body, path).resultObject(), film, false);
}

QCoro::Task<void> CatalogueService::deleteComment(qint64 commentId)
{
    // Under a vector of its own each time, so that no two requests look alike.
    const QString protectedId = encryptServerText(QString::number(commentId), m_key);
    const QString path = endpoints::deleteComment(m_settings.version(), protectedId);
    accepted(co_await m_client.get(path), path);
}

QCoro::Task<DrovaneAddresses> CatalogueService::drovaneAddresses()
{
    const QString path = endpoints::drovaneInfo(m_settings.version(), m_settings.usernameUser());
    const JsonFields addresses(accepted(co_await m_client.get(path), path).resultObject(), "index addresses");
    co_return DrovaneAddresses{addresses.text("drovane_search"), addresses.text("drovane_info")};
}

QCoro::Task<MovieRequest> CatalogueService::requestMovie(QString movieName)
{
    const QString path = QLatin1String(endpoints::kSubRequestMovie);
    const QJsonValue body =
        co_await m_client.post(path, endpoints::subRequestMovieBody(m_settings.usernameUser(), movieName));
    co_return movieRequestFromJson(accepted(body, path).resultObject());
}

QCoro::Task<QList<MovieRequest>> CatalogueService::requestStates(QList<qint64> requestIds, store::SavedFilmsStore saved)
{
    const QString path = endpoints::infoRequestMovie(m_settings.version(), requestIds);
    const Envelope envelope = accepted(co_await m_client.get(path), path);
    co_return movieRequestsFromJson(envelope.resultArray(), m_key, saved.savedIds());
}

} // namespace kinelo::net

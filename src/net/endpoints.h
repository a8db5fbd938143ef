#pragma once

#include "film_list_filter.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// Request paths and bodies of the service's API: the one place that knows each endpoint's
// fields and their order. GET paths carry their query; POST bodies leave out "version",
// which ApiClient::post adds.
namespace kinelo::net::endpoints {

inline constexpr char kBasicData[] = "/api/basic_data";
inline constexpr char kExplore[] = "/api/explore";
inline constexpr char kGetList[] = "/api/getList";
inline constexpr char kSearch[] = "/api/search";
inline constexpr char kFullInformation[] = "/api/get_full_information/";
inline constexpr char kSendComment[] = "/api/sendComment";
inline constexpr char kSubmitReport[] = "/api/submit_report";
inline constexpr char kInfoRequestMovie[] = "/api/info_request_movie";
inline constexpr char kSubRequestMovie[] = "/api/sub_requestMovie";
inline constexpr char kDeleteComment[] = "/api/deleteComment";
inline constexpr char kSetActiveNotify[] = "/api/setActiveNotify";
inline constexpr char kGetUsername[] = "/api/getUsername";
inline constexpr char kDrovaneInfo[] = "/api/getDrovaneInfo";

QString basicData(const QString& version);
QString explore(qint64 page, qint64 categoryId, const QString& version);
QString getList(const QString& version, const FilmListFilter& filter, qint64 page);
QString search(const QString& text, const QString& version);
QString fullInformation(qint64 filmId, const QString& version, const QString& telegramUsername);
QString infoRequestMovie(const QString& version, const QList<qint64>& requestIds);
// protectedId is the Base64 text of the encrypted comment id; the query percent-encodes it.
QString deleteComment(const QString& version, const QString& protectedId);
QString setActiveNotify(const QString& version, const QString& username, bool active);
QString getUsername(const QString& version, const QString& verificationCode);
QString drovaneInfo(const QString& version, const QString& username);

QJsonObject sendCommentBody(const QString& username, const QString& text, qint64 movieId);
// This POST carries "version" in its query as well as in its body.
QString submitReportPath(const QString& version);
QJsonObject submitReportBody(const QString& username, qint64 movieId, const QString& link,
                             const QString& text);
QJsonObject subRequestMovieBody(const QString& username, const QString& movieName);

} // namespace kinelo::net::endpoints

#include "user_state.h"

#include "film_query.h"

#include <QDateTime>
#include <QJsonArray>
#include <stdexcept>

namespace kinelo::devserver {

namespace {

QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A review that never comes by itself: an admin call set the item back under review.
constexpr Clock::time_point kNever = Clock::time_point::max();

QJsonObject commentState(const StoredComment& c, Clock::time_point now)
{
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("movie_id"), c.filmId},
            {QStringLiteral("username"), c.username},
            {QStringLiteral("text"), c.text},
            {QStringLiteral("created_at"), c.createdAt},
            {QStringLiteral("state"), !c.reviewed(now) ? QStringLiteral("under_review")
                                      : c.rejected     ? QStringLiteral("rejected")
                                                       : QStringLiteral("approved")}};
}

QJsonObject requestState(const StoredRequest& r, Clock::time_point now)
{
    QJsonObject object{{QStringLiteral("id"), r.id},
                       {QStringLiteral("username"), r.username},
                       {QStringLiteral("movie_name"), r.movieName},
                       {QStringLiteral("created_at"), r.createdAt},
                       {QStringLiteral("status"), r.status(now)}};
    if (r.filmId)
        object.insert(QStringLiteral("movie_id"), *r.filmId);
    return object;
}

} // namespace

UserState::UserState(const Catalogue& catalogue, std::chrono::seconds reviewDelay)
    : catalogue_(catalogue), reviewDelay_(reviewDelay)
{
    for (const SeedComment& seed : catalogue.comments)
        comments_.append({seed.id,
                          seed.filmId,
                          {},
                          seed.text,
                          seed.createdAt,
                          false,
                          seed.rejected,
                          Clock::time_point()});
    for (const QString& member : catalogue.drovaneMembers)
        members_.insert(member);
}

StoredComment UserState::addComment(const QString& username, qint64 filmId, const QString& text)
{
    const bool blocked =
        std::any_of(catalogue_.blockedWords.cbegin(), catalogue_.blockedWords.cend(),
                    [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
    std::lock_guard lock(mutex_);
    StoredComment comment{nextCommentId_++, filmId, username, text,
                          nowText(),        true,   blocked,  Clock::now() + reviewDelay_};
    comments_.append(comment);
    return comment;
}

QList<StoredComment> UserState::reviewedComments(qint64 filmId) const
{
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    QList<StoredComment> result;
    for (const StoredComment& c : comments_)
        if (c.filmId == filmId && c.reviewed(now))
            result.append(c);
    return result;
}

bool UserState::deleteComment(qint64 id)
{
    std::lock_guard lock(mutex_);
    return comments_.removeIf([id](const StoredComment& c) { return c.fromUser && c.id == id; }) >
           0;
}

StoredRequest UserState::addRequest(const QString& username, const QString& movieName)
{
    const Film* film = filmNamedIn(catalogue_, movieName);
    std::lock_guard lock(mutex_);
    StoredRequest request{nextRequestId_++,
                          username,
                          movieName,
                          nowText(),
                          film ? kApproved : kRejected,
                          film ? std::optional(film->movie.id) : std::nullopt,
                          Clock::now() + reviewDelay_};
    requests_.append(request);
    return request;
}

QList<StoredRequest> UserState::requests(const QList<qint64>& ids) const
{
    std::lock_guard lock(mutex_);
    QList<StoredRequest> result;
    for (const StoredRequest& r : requests_)
        if (ids.contains(r.id))
            result.append(r);
    return result;
}

void UserState::addReport(const QJsonObject& report)
{
    std::lock_guard lock(mutex_);
    QJsonObject stored = report;
    stored.insert(QStringLiteral("created_at"), nowText());
    reports_.append(stored);
}

void UserState::linkCode(const QString& code, const QString& username, bool drovaneMember)
{
    std::lock_guard lock(mutex_);
    codes_.insert(code, username);
    if (drovaneMember)
        members_.insert(username);
    else
        members_.remove(username);
}

std::optional<QString> UserState::usernameFor(const QString& code) const
{
    std::lock_guard lock(mutex_);
    const auto it = codes_.constFind(code);
    return it == codes_.cend() ? std::nullopt : std::optional(*it);
}

bool UserState::isDrovaneMember(const QString& username) const
{
    std::lock_guard lock(mutex_);
    return members_.contains(username);
}

void UserState::setNotifications(const QString& username, bool active)
{
    std::lock_guard lock(mutex_);
    notifications_.insert(username, active);
}

StoredComment* UserState::userComment(qint64 id)
{
    for (StoredComment& c : comments_)
        if (c.fromUser && c.id == id)
            return &c;
    throw std::invalid_argument("no comment of a user has the id " + std::to_string(id));
}

StoredRequest* UserState::request(qint64 id)
{
    for (StoredRequest& r : requests_)
        if (r.id == id)
            return &r;
    throw std::invalid_argument("no request has the id " + std::to_string(id));
}

void UserState::reviewComments(std::optional<qint64> id, std::optional<bool> rejected)
{
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    if (!id) {
        for (StoredComment& c : comments_)
            c.reviewAt = std::min(c.reviewAt, now);
        return;
    }
    StoredComment* comment = userComment(*id);
    comment->reviewAt = now;
    if (rejected)
        comment->rejected = *rejected;
}

void UserState::reviewRequests(std::optional<qint64> id, std::optional<int> status,
                               std::optional<qint64> filmId)
{
    if (status && (*status < kUnderReview || *status > kApproved))
        throw std::invalid_argument("a request's status is 1, 2 or 3");
    if (filmId && !catalogue_.film(*filmId))
        throw std::invalid_argument("no film has the id " + std::to_string(*filmId));
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    if (!id) {
        for (StoredRequest& r : requests_)
            r.reviewAt = std::min(r.reviewAt, now);
        return;
    }
    StoredRequest* r = request(*id);
    r->reviewAt = status == kUnderReview ? kNever : now;
    if (status && *status != kUnderReview)
        r->verdict = *status;
    if (filmId)
        r->filmId = filmId;
}

QJsonObject UserState::snapshot() const
{
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    QJsonArray comments, requests, reports;
    for (const StoredComment& c : comments_)
        if (c.fromUser)
            comments.append(commentState(c, now));
    for (const StoredRequest& r : requests_)
        requests.append(requestState(r, now));
    for (const QJsonObject& report : reports_)
        reports.append(report);
    QJsonObject codes, notifications;
    for (auto it = codes_.cbegin(); it != codes_.cend(); ++it)
        codes.insert(it.key(), it.value());
    for (auto it = notifications_.cbegin(); it != notifications_.cend(); ++it)
        notifications.insert(it.key(), it.value());
    QStringList members = members_.values();
    members.sort();
    return {{QStringLiteral("comments"), comments},
            {QStringLiteral("requests"), requests},
            {QStringLiteral("reports"), reports},
            {QStringLiteral("bot_codes"), codes},
            {QStringLiteral("drovane_members"), QJsonArray::fromStringList(members)},
            {QStringLiteral("notifications"), notifications}};
}

} // namespace kinelo::devserver

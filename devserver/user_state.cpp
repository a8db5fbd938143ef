/*
 * Keeps the users' changes in memory, with one mutex guarding the lists, tables and id counters. A
 * comment or request gets its verdict on arrival, together with the time from which that verdict
 * counts. No timer runs: readers compare that time with the current one, and the admin calls work
 * by moving it. Methods hand out copies, so callers never hold references into the guarded lists.
 */
#include "user_state.h"

#include "film_query.h"

#include <QDateTime>
#include <QJsonArray>
#include <stdexcept>

namespace kinelo::devserver {

namespace {

// Local time to the minute, kept only as text. Review times use the steady clock instead, so
// changing the system's clock does not hasten or delay a review.
QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A review that never comes by itself: an admin call set the item back under review.
constexpr Clock::time_point kNever = Clock::time_point::max();

// The time is tested before the verdict, because rejected may already be set while the comment
// still waits.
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
    // The link does not wait for the review: a request that matched a film on arrival shows its
    // movie_id while its status is still 1.
    if (r.filmId)
        object.insert(QStringLiteral("movie_id"), *r.filmId);
    return object;
}

} // namespace

UserState::UserState(const Catalogue& catalogue, std::chrono::seconds reviewDelay)
    : m_catalogue(catalogue), m_reviewDelay(reviewDelay)
{
    // Seeded comments have no username and fromUser false, which keeps them out of deletion, admin
    // review and the snapshot. Their default review time is the clock's epoch, so they count as
    // reviewed from the start.
    for (const SeedComment& seed : catalogue.comments)
        m_comments.append({seed.id,
                          seed.filmId,
                          {},
                          seed.text,
                          seed.createdAt,
                          false,
                          seed.rejected,
                          Clock::time_point()});
    for (const QString& member : catalogue.drovaneMembers)
        m_members.insert(member);
}

StoredComment UserState::addComment(const QString& username, qint64 filmId, const QString& text)
{
    // Matches anywhere in the text and in any letter case, so a blocked "bad" also rejects
    // "Badge". The catalogue is only read here, so this needs no lock.
    const bool blocked =
        std::any_of(m_catalogue.blockedWords.cbegin(), m_catalogue.blockedWords.cend(),
                    [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
    std::lock_guard lock(m_mutex);
    // The verdict is settled now but hidden until the delay has passed. With a delay of 5 seconds,
    // the first comment gets id 1000, reads as under review for 5 seconds and then as approved or
    // rejected.
    StoredComment comment{m_nextCommentId++, filmId, username, text,
                          nowText(),        true,   blocked,  Clock::now() + m_reviewDelay};
    m_comments.append(comment);
    return comment;
}

QList<StoredComment> UserState::reviewedComments(qint64 filmId) const
{
    // One reading of the clock serves the whole list, so all comments are judged at the same
    // moment.
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    QList<StoredComment> result;
    for (const StoredComment& c : m_comments)
        if (c.filmId == filmId && c.reviewed(now))
            result.append(c);
    return result;
}

bool UserState::deleteComment(qint64 id)
{
    std::lock_guard lock(m_mutex);
    // The fromUser test keeps a seeded comment in place even when its id is the one given.
    return m_comments.removeIf([id](const StoredComment& c) { return c.fromUser && c.id == id; }) >
           0;
}

StoredRequest UserState::addRequest(const QString& username, const QString& movieName)
{
    // A null result means the name matched no film: the request will be rejected and carries no
    // film id. A match will be approved and linked to that film.
    const Film* film = filmNamedIn(m_catalogue, movieName);
    std::lock_guard lock(m_mutex);
    StoredRequest request{m_nextRequestId++,
                          username,
                          movieName,
                          nowText(),
                          film ? kApproved : kRejected,
                          film ? std::optional(film->movie.id) : std::nullopt,
                          Clock::now() + m_reviewDelay};
    m_requests.append(request);
    return request;
}

// The result follows the order of arrival, not that of ids. Unknown ids are skipped, and an id
// given twice yields its request once.
QList<StoredRequest> UserState::requests(const QList<qint64>& ids) const
{
    std::lock_guard lock(m_mutex);
    QList<StoredRequest> result;
    for (const StoredRequest& r : m_requests)
        if (ids.contains(r.id))
            result.append(r);
    return result;
}

void UserState::addReport(const QJsonObject& report)
{
    std::lock_guard lock(m_mutex);
    QJsonObject stored = report;
    // Replaces any created_at that the report brought along, so the stored time is the service's
    // own.
    stored.insert(QStringLiteral("created_at"), nowText());
    m_reports.append(stored);
}

void UserState::linkCode(const QString& code, const QString& username, bool drovaneMember)
{
    std::lock_guard lock(m_mutex);
    m_codes.insert(code, username);
    // The latest call decides: linking a name without membership also removes one that came from
    // the catalogue.
    if (drovaneMember)
        m_members.insert(username);
    else
        m_members.remove(username);
}

std::optional<QString> UserState::usernameFor(const QString& code) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_codes.constFind(code);
    return it == m_codes.cend() ? std::nullopt : std::optional(*it);
}

bool UserState::isDrovaneMember(const QString& username) const
{
    std::lock_guard lock(m_mutex);
    return m_members.contains(username);
}

void UserState::setNotifications(const QString& username, bool active)
{
    std::lock_guard lock(m_mutex);
    m_notifications.insert(username, active);
}

// The caller must already hold m_mutex, which cannot be locked twice by one thread. The pointer is
// good only under that lock and until the list changes. It is never null, as an unknown id throws.
StoredComment* UserState::userComment(qint64 id)
{
    for (StoredComment& c : m_comments)
        if (c.fromUser && c.id == id)
            return &c;
    throw std::invalid_argument("no comment of a user has the id " + std::to_string(id));
}

// Needs the lock held by the caller, as userComment does.
StoredRequest* UserState::request(qint64 id)
{
    for (StoredRequest& r : m_requests)
        if (r.id == id)
            return &r;
    throw std::invalid_argument("no request has the id " + std::to_string(id));
}

void UserState::reviewComments(std::optional<qint64> id, std::optional<bool> rejected)
{
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    if (!id) {
        // Taking the earlier time leaves items already reviewed as they were and ends the wait of
        // the others.
        for (StoredComment& c : m_comments)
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
    // These checks, and the id lookup below, come before the first change, so a refused call
    // leaves the request untouched.
    if (status && (*status < kUnderReview || *status > kApproved))
        throw std::invalid_argument("a request's status is 1, 2 or 3");
    if (filmId && !m_catalogue.film(*filmId))
        throw std::invalid_argument("no film has the id " + std::to_string(*filmId));
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    if (!id) {
        for (StoredRequest& r : m_requests)
            r.reviewAt = std::min(r.reviewAt, now);
        return;
    }
    StoredRequest* r = request(*id);
    // An absent status compares unequal to kUnderReview and so means review now. Setting status 1
    // keeps the old verdict: a request with verdict 3 then shows 1, and a later call without an id
    // brings back 3.
    r->reviewAt = status == kUnderReview ? kNever : now;
    if (status && *status != kUnderReview)
        r->verdict = *status;
    // Without a film id the existing link stays, whatever the new status.
    if (filmId)
        r->filmId = filmId;
}

QJsonObject UserState::snapshot() const
{
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    QJsonArray comments, requests, reports;
    for (const StoredComment& c : m_comments)
        if (c.fromUser)
            comments.append(commentState(c, now));
    for (const StoredRequest& r : m_requests)
        requests.append(requestState(r, now));
    for (const QJsonObject& report : m_reports)
        reports.append(report);
    QJsonObject codes, notifications;
    for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it)
        codes.insert(it.key(), it.value());
    for (auto it = m_notifications.cbegin(); it != m_notifications.cend(); ++it)
        notifications.insert(it.key(), it.value());
    // A set has no fixed order, so the names are sorted to make equal states give equal output.
    QStringList members = m_members.values();
    members.sort();
    return {{QStringLiteral("comments"), comments},
            {QStringLiteral("requests"), requests},
            {QStringLiteral("reports"), reports},
            {QStringLiteral("bot_codes"), codes},
            {QStringLiteral("drovane_members"), QJsonArray::fromStringList(members)},
            {QStringLiteral("notifications"), notifications}};
}

} // namespace kinelo::devserver

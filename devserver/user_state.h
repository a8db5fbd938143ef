#pragma once

#include "catalogue.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <chrono>
#include <mutex>
#include <optional>

namespace kinelo::devserver {

using Clock = std::chrono::steady_clock;

// A comment as the service keeps it. Comments of users wait for review; the seeded ones of the
// sample catalogue are reviewed already.
struct StoredComment
{
    qint64 id = 0;
    qint64 filmId = 0;
    QString username;
    QString text;
    QString createdAt;
    bool fromUser = false;
    bool rejected = false; // the review's verdict, in force from reviewAt on
    Clock::time_point reviewAt;

    bool reviewed(Clock::time_point now) const { return now >= reviewAt; }
};

// Review states of a film request, as the client shows them.
enum RequestStatus { kUnderReview = 1, kRejected = 2, kApproved = 3 };

struct StoredRequest
{
    qint64 id = 0;
    QString username;
    QString movieName;
    QString createdAt;
    int verdict = kRejected;      // in force from reviewAt on
    std::optional<qint64> filmId; // the catalogue film an approval links
    Clock::time_point reviewAt;

    int status(Clock::time_point now) const { return now >= reviewAt ? verdict : kUnderReview; }
};

// What users change on the service: comments, film requests, link reports, the Telegram names
// that the bot linked to verification codes, Drovane members and notification switches. Reviews
// happen by themselves reviewDelay after a comment or request arrives, or at once by an admin call.
// Safe to use from the server's threads.
class UserState
{
public:
    UserState(const Catalogue& catalogue, std::chrono::seconds reviewDelay);

    StoredComment addComment(const QString& username, qint64 filmId, const QString& text);
    // The reviewed comments of a film, approved and rejected, oldest first.
    QList<StoredComment> reviewedComments(qint64 filmId) const;
    // False when no comment of a user has that id.
    bool deleteComment(qint64 id);

    StoredRequest addRequest(const QString& username, const QString& movieName);
    QList<StoredRequest> requests(const QList<qint64>& ids) const;

    void addReport(const QJsonObject& report);

    void linkCode(const QString& code, const QString& username, bool drovaneMember);
    std::optional<QString> usernameFor(const QString& code) const;
    bool isDrovaneMember(const QString& username) const;
    void setNotifications(const QString& username, bool active);

    // Admin calls. Without an id every waiting item is reviewed now, with its own verdict. With an
    // id, that item is reviewed now with the given verdict. Throw std::invalid_argument.
    void reviewComments(std::optional<qint64> id, std::optional<bool> rejected);
    void reviewRequests(std::optional<qint64> id, std::optional<int> status,
                        std::optional<qint64> filmId);

    QJsonObject snapshot() const;

private:
    StoredComment* userComment(qint64 id);
    StoredRequest* request(qint64 id);

    const Catalogue& m_catalogue;
    const std::chrono::seconds m_reviewDelay;
    mutable std::mutex m_mutex;
    QList<StoredComment> m_comments;
    QList<StoredRequest> m_requests;
    QList<QJsonObject> m_reports;
    QHash<QString, QString> m_codes;
    QSet<QString> m_members;
    QHash<QString, bool> m_notifications;
    qint64 m_nextCommentId = 1000;
    qint64 m_nextRequestId = 1;
};

} // namespace kinelo::devserver

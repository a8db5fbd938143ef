#pragma once

#include <QJsonObject>
#include <QString>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace kinelo::devserver {

// Faults that tests switch on through POST /admin/faults. Each applies to the requests whose
// target (the path and the query as sent) starts with its "path" (every request when it has
// none), never to /admin/. A "path" with a query picks out single calls of an endpoint.
enum class Fault {
    ErrorEnvelope, // /api/ answers the error envelope with "msg"
    Http500,       // status 500
    NotJson,       // status 200 with an HTML page
    BadFilm,       // the first film of an answer has the wrong shape
    StallHeaders,  // the answer is held back while the switch is on
    StallBody,     // headers and part of the body, the rest held back while the switch is on
    SlowBody,      // the body in pieces with a pause of "ms" before each piece after the first
    DropAfter,     // the connection closes after "bytes" bytes of the body
    RateLimit,     // bodies at most "bytes_per_second"
    IgnoreRange,   // "Range" is ignored: 200 with the whole body
};
constexpr std::size_t kFaultCount = 10;

struct FaultRule
{
    QString path;
    QString msg;              // ErrorEnvelope
    bool forceUpdate = false; // ErrorEnvelope on /api/basic_data
    qint64 amount = 0;        // SlowBody: ms; DropAfter: bytes; RateLimit: bytes per second
};

using FaultSet = std::array<std::optional<FaultRule>, kFaultCount>;

// Reads the JSON of POST /admin/faults; throws std::invalid_argument naming what is wrong.
FaultSet faultsFromJson(const QJsonObject& object);
QJsonObject faultsToJson(const FaultSet& faults);

// The switches in force, shared by the server's threads. Also wakes every waiting answer when the
// service stops.
class FaultSwitch
{
public:
    void replace(const FaultSet& faults);
    FaultSet current() const;

    std::optional<FaultRule> active(Fault fault, const std::string& path) const;

    // Blocks while the fault applies to path; false when the service is stopping.
    bool waitWhileActive(Fault fault, const std::string& path);
    // Sleeps, waking early only when the service stops; false then.
    bool pause(std::chrono::milliseconds duration);

    void stop();

private:
    std::optional<FaultRule> activeLocked(Fault fault, const std::string& path) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    FaultSet m_faults;
    bool m_stopping = false;
};

} // namespace kinelo::devserver

#pragma once

#include <QJsonObject>
#include <map>
#include <mutex>
#include <string>

namespace kinelo::devserver {

// How many requests each path has had, as they arrive (before any answer), so that a test can see
// that a client never asked for something. Shared by the server's threads.
class RequestCounts
{
public:
    void add(const std::string& path);
    // {"<path>": <count>, ...}
    QJsonObject toJson() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, qint64> m_counts;
};

} // namespace kinelo::devserver

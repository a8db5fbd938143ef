/*
 * One mutex covers both the increment and the copy to JSON, so a copy shows the counts of a single
 * moment.
 */
#include "request_counts.h"

namespace kinelo::devserver {

void RequestCounts::add(const std::string& path)
{
    const std::lock_guard lock(m_mutex);
    ++m_counts[path];
}

QJsonObject RequestCounts::toJson() const
{
    const std::lock_guard lock(m_mutex);
    QJsonObject counts;
    for (const auto& [path, count] : m_counts)
        counts.insert(QString::fromStdString(path), count);
    return counts;
}

} // namespace kinelo::devserver

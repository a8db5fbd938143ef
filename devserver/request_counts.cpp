#include "request_counts.h"

namespace kinelo::devserver {

void RequestCounts::add(const std::string& path)
{
    const std::lock_guard lock(mutex_);
    ++counts_[path];
}

QJsonObject RequestCounts::toJson() const
{
    const std::lock_guard lock(mutex_);
    QJsonObject counts;
    for (const auto& [path, count] : counts_)
        counts.insert(QString::fromStdString(path), count);
    return counts;
}

} // namespace kinelo::devserver

#pragma once

#include <QString>
#include <stdexcept>

namespace kinelo::net {

// A failed server call, a bad answer or a text that does not decrypt. Raised inside the
// coroutines of the network layer and caught where the screen shows its message.
class NetError : public std::runtime_error
{
public:
    explicit NetError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace kinelo::net

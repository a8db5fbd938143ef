#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace kinelo::net {

// The service answered, and refused the call: its error answer, with the "msg" to show the user.
// On purpose no NetError, which is a call that failed (no answer, or one that cannot be read):
// the screens show the two differently.
class ServiceRefusal : public std::runtime_error
{
public:
    explicit ServiceRefusal(const QString& message, std::optional<QString> forcedUpdateAddress = std::nullopt)
        : std::runtime_error(message.toStdString()), m_forcedUpdateAddress(std::move(forcedUpdateAddress))
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    // "/api/basic_data" only: where the new version is, when this one is no longer served.
    const std::optional<QString>& forcedUpdateAddress() const { return m_forcedUpdateAddress; }

private:
    std::optional<QString> m_forcedUpdateAddress;
};

} // namespace kinelo::net

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>

namespace kinelo::app {

// The key shared with the service. It is kept out of every log line and message: there is no
// way to print it, only to hand its bytes to the crypto layer.
class SharedKey
{
public:
    SharedKey() = default;
    explicit SharedKey(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Values supplied with the installation, read from kinelo-install.ini.
struct InstallSettings
{
    QString discoveryUrl;  // default location of the address-discovery file
    SharedKey sharedKey;   // 32 characters
    QString telegramBot;   // the bot's Telegram user name
};

inline constexpr const char* kInstallFileName = "kinelo-install.ini";

// Where the installation file is looked for, in order: beside the running executable, then, outside
// Windows, /etc/kinelo (an installed package's executable folder is no place for configuration).
// The first that exists is read; the others are not consulted.
QStringList installSettingsPaths();

// Reads the [install] section of the file at path. On failure gives a text that names the file
// and what is wrong with it, never the key's value.
std::variant<InstallSettings, QString> readInstallSettings(const QString& path);

// Reads the first of paths that exists. When none does, the fault names every place looked in.
std::variant<InstallSettings, QString> readFirstInstallSettings(const QStringList& paths);

} // namespace kinelo::app

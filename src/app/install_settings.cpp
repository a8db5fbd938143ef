/*
 * Looks for the installation file in a list of paths and turns the first one found into
 * InstallSettings, or into a message that says what is wrong. The variant holds either complete
 * settings or the first problem met, never a partial result. installSettingsPaths gives the places
 * in order, readFirstInstallSettings picks one, and readInstallSettings checks its content.
 */
#include "install_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace kinelo::app {

namespace {
constexpr int kSharedKeyLength = 32;
}

QStringList installSettingsPaths()
{
    const QString name = QString::fromLatin1(kInstallFileName);
    QStringList paths{QDir(QCoreApplication::applicationDirPath()).filePath(name)};
#ifndef Q_OS_WIN
    paths << QStringLiteral("/etc/kinelo/") + name;
#endif
    return paths;
}

std::variant<InstallSettings, QString> readInstallSettings(const QString& path)
{
    const auto problem = [&](const QString& what) { return QStringLiteral("%1: %2").arg(path, what); };
    // Asked first because QSettings reports no error for a file that does not exist.
    if (!QFileInfo(path).isFile())
        return problem(QStringLiteral("the installation settings file is missing"));

    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return problem(QStringLiteral("the file is not a readable INI file"));
    ini.beginGroup(QStringLiteral("install"));
    const QString discovery = ini.value(QStringLiteral("discovery_url")).toString().trimmed();
    // Not trimmed, unlike the other two values: blanks inside quotes count towards the key's
    // length.
    const QString key = ini.value(QStringLiteral("shared_key")).toString();
    const QString bot = ini.value(QStringLiteral("telegram_bot")).toString().trimmed();
    ini.endGroup();

    const QUrl discoveryUrl(discovery, QUrl::StrictMode);
    if (discovery.isEmpty())
        return problem(QStringLiteral("[install] discovery_url is missing"));
    if (!discoveryUrl.isValid() || discoveryUrl.isRelative() ||
        !QStringList{QStringLiteral("http"), QStringLiteral("https")}.contains(discoveryUrl.scheme()))
        return problem(QStringLiteral("[install] discovery_url is not an http or https address"));
    if (key.isEmpty())
        return problem(QStringLiteral("[install] shared_key is missing"));
    // size() counts UTF-16 units and toUtf8() gives bytes, so both equal 32 only for pure ASCII:
    // 31 plain letters and one "é" make 33 bytes.
    if (key.size() != kSharedKeyLength || key.toUtf8().size() != kSharedKeyLength)
        return problem(QStringLiteral("[install] shared_key must be %1 ASCII characters").arg(kSharedKeyLength));
    if (bot.isEmpty())
        return problem(QStringLiteral("[install] telegram_bot is missing"));

    return InstallSettings{discovery, SharedKey(key.toUtf8()), bot};
}

std::variant<InstallSettings, QString> readFirstInstallSettings(const QStringList& paths)
{
    // The first existing file decides, even if its content is rejected: its problem is returned
    // and later paths are not tried.
    for (const QString& path : paths) {
        if (QFileInfo(path).isFile())
            return readInstallSettings(path);
    }
    return QStringLiteral("the installation settings file is missing; looked for %1")
        .arg(paths.join(QStringLiteral(" and ")));
}

} // namespace kinelo::app

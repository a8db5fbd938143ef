#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVersionNumber>
#include <string>

namespace kinelo::devserver {

struct Options
{
    int port = 8765;
    QString keyFile;
    QString mediaDir;
    QString adminToken;
    QString adminTokenFile;
    QVersionNumber minimumVersion;
    int reviewSeconds = 30;
    qint64 bigFileMegabytes = 0;
};

// Reads the command line; prints the help or an error and ends the process when asked or wrong.
Options parseOptions(const QStringList& arguments);

// The 32-byte key of the key file (a final line break is allowed). Throws std::runtime_error
// without ever quoting the file's content.
QByteArray readSharedKey(const QString& path);

// The token of the admin calls: --admin-token, else the content of --admin-token-file, else a new
// random token, written to --admin-token-file (readable by its owner only) when one is named.
std::string adminToken(const Options& options);

} // namespace kinelo::devserver

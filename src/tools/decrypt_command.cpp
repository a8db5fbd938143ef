/*
 * Decrypts one text from standard input with a key read from a file. The arguments and the key are
 * checked before standard input is read, so a wrong key file is reported without waiting for
 * input. The plain text goes to standard output as UTF-8, and a failure goes to standard error
 * with the failure code.
 */
#include "net/crypto.h"
#include "net/net_error.h"
#include "tool_command.h"

#include <QFile>
#include <cstdio>
#include <optional>

namespace kinelo::tool {

namespace {

constexpr qsizetype kKeyBytes = 32;

// The key file holds the 32 key bytes, optionally followed by one line break.
std::optional<QByteArray> readKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        writeErrorLine(QStringLiteral("Cannot read the key file %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray key = file.readAll();
    // One line break at most is removed: 32 bytes and "\r\n" make 34 and come down to 32, while a
    // second "\n" would leave 33 and be refused below.
    if (key.endsWith('\n'))
        key.chop(key.endsWith("\r\n") ? 2 : 1);
    if (key.size() != kKeyBytes) {
        // The message names the length found and leaves the key's content out.
        writeErrorLine(QStringLiteral("The key file %1 must hold %2 bytes, not %3")
                           .arg(path)
                           .arg(kKeyBytes)
                           .arg(key.size()));
        return std::nullopt;
    }
    return key;
}

QByteArray readStandardInput()
{
    QFile in;
    return in.open(stdin, QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

int runDecrypt(const QStringList& arguments)
{
    // The size is tested first, so the indexing that follows stays within the list.
    if (arguments.size() != 2 || arguments[0] != QLatin1String("--key-file"))
        return kExitUsage;
    const std::optional<QByteArray> key = readKeyFile(arguments[1]);
    if (!key)
        return kExitFailure;
    try {
        const QString plain = net::decryptServerText(QString::fromUtf8(readStandardInput()), *key);
        writeOut(plain.toUtf8() + '\n');
    } catch (const net::NetError& error) {
        writeErrorLine(QStringLiteral("Cannot decrypt: %1").arg(error.message()));
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

const ToolCommand kDecryptCommand{
    "decrypt", "--key-file KEYFILE",
    "Reads one text encrypted by the service on standard input (line breaks and\n"
    "  spaces anywhere are ignored) and prints its plain text and a line feed.\n"
    "  KEYFILE holds the installation's 32-character shared key, optionally\n"
    "  followed by a line break; the key is never taken from the command line.",
    runDecrypt};

} // namespace kinelo::tool

#include "startup.h"

#include "logging/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace kinelo::app {

std::optional<QString> storeHome()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir().mkpath(documents))
        return std::nullopt;
    return documents;
}

std::unique_ptr<store::LocalStore> openLocalStore(const QString& directory,
                                                  const InstallSettings& install)
{
    return std::make_unique<store::LocalStore>(directory, install.discoveryUrl);
}

void ensureVerificationCode(const store::SettingsStore& settings)
{
    if (settings.hasVrfCode())
        return;
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // The code is all that ties a Telegram account to this store: it must not be guessable, so
    // it comes from the system's secure source, not from a seeded generator.
    QString code = QStringLiteral("im-");
    for (int i = 0; i < 6; ++i)
        code.append(alphabet.at(QRandomGenerator::system()->bounded(alphabet.size())));
    // A code that cannot be written serves this run, and the next start makes another.
    if (const store::WriteStatus written = settings.setVrfCode(code); !written.ok())
        qCWarning(lcApp).noquote() << "the verification code is not kept:" << written.error;
}

QString programVersion()
{
    return QCoreApplication::applicationVersion();
}

} // namespace kinelo::app

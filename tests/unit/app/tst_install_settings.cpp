/*
 * Checks how install settings are read from ini files, where the result is a variant holding
 * either the settings or an error text. The tests write small files into a temporary directory,
 * hand the paths to readInstallSettings() or readFirstInstallSettings(), and check which
 * alternative came back before unpacking it. The directory belongs to the test object, so a file
 * outlives the test or data row that wrote it and later ones can still find it.
 */
#include "app/install_settings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kinelo::app;

namespace {
// Exactly 32 characters, the length the reader asks for. The fault rows derive from it: chopped(1)
// leaves 31 and an added X makes 33, so a change of length here upsets both the good and the bad
// cases.
const QByteArray kKey = "K3y0fThirtyTwoCharactersExactly9";
}

class InstallSettingsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Returns the full path of the written file. A repeated name overwrites the earlier content,
    // and the QFile closes on return, so the bytes are flushed before a reader opens the path. A
    // failed open ends the process through qFatal, because QVERIFY cannot be used in a function
    // that returns a value.
    QString writeIni(const QByteArray& content, const QString& name = QStringLiteral("kinelo-install.ini"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test file");
        file.write(content);
        return path;
    }

private slots:
    void aCompleteFileIsRead()
    {
        const QString path = writeIni("[install]\ndiscovery_url=https://code.example/raw/address.txt\n"
                                      "shared_key=" + kKey + "\ntelegram_bot=kinelo_bot\n");
        const auto read = readInstallSettings(path);
        // QVERIFY leaves the test on failure, so the std::get below cannot throw for holding the
        // other alternative.
        QVERIFY(std::holds_alternative<InstallSettings>(read));
        const auto& settings = std::get<InstallSettings>(read);
        QCOMPARE(settings.discoveryUrl, QStringLiteral("https://code.example/raw/address.txt"));
        QCOMPARE(settings.sharedKey.bytes(), kKey);
        QCOMPARE(settings.telegramBot, QStringLiteral("kinelo_bot"));
    }

    void faultsNameTheFileAndTheProblem_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("problem");

        const QByteArray key = "shared_key=" + kKey + "\n";
        const QByteArray url = "discovery_url=http://127.0.0.1:8765/discovery.txt\n";
        const QByteArray bot = "telegram_bot=kinelo_bot\n";
        // All three settings are present but stand outside [install], so the error reports
        // discovery_url as missing.
        QTest::newRow("no section") << url + key + bot << "discovery_url is missing";
        QTest::newRow("no address") << "[install]\n" + key + bot << "discovery_url is missing";
        QTest::newRow("relative address") << "[install]\ndiscovery_url=discovery.txt\n" + key + bot
                                          << "not an http or https address";
        // A complete URL is still refused when its scheme is neither http nor https.
        QTest::newRow("file address") << "[install]\ndiscovery_url=file:///etc/passwd\n" + key + bot
                                      << "not an http or https address";
        QTest::newRow("no key") << "[install]\n" + url + bot << "shared_key is missing";
        QTest::newRow("short key") << "[install]\n" + url + "shared_key=" + kKey.chopped(1) + "\n" + bot
                                   << "must be 32 ASCII characters";
        QTest::newRow("long key") << "[install]\n" + url + "shared_key=" + kKey + "X\n" + bot
                                  << "must be 32 ASCII characters";
        QTest::newRow("no bot") << "[install]\n" + url + key << "telegram_bot is missing";
    }

    void faultsNameTheFileAndTheProblem()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);
        const QString path = writeIni(content);
        const auto read = readInstallSettings(path);
        QVERIFY(std::holds_alternative<QString>(read));
        const QString& error = std::get<QString>(read);
        QVERIFY2(error.startsWith(path), qPrintable(error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        // The first 31 characters are common to the short, the exact and the long key, so this
        // single search would notice any of them in the error text.
        QVERIFY2(!error.contains(QString::fromLatin1(kKey.chopped(1))), "the key must never be shown");
    }

    // The first file that exists is read whole; a later one is never mixed in.
    void theFirstPlaceThatHasTheFileWins_data()
    {
        QTest::addColumn<bool>("besideExists");
        QTest::addColumn<bool>("systemExists");
        QTest::addColumn<QString>("bot");

        QTest::newRow("beside the executable only") << true << false << "beside_bot";
        QTest::newRow("system folder only") << false << true << "system_bot";
        QTest::newRow("both: beside wins") << true << true << "beside_bot";
    }

    void theFirstPlaceThatHasTheFileWins()
    {
        QFETCH(bool, besideExists);
        QFETCH(bool, systemExists);
        QFETCH(QString, bot);
        const QStringList paths{m_dir.filePath(QStringLiteral("beside.ini")), m_dir.filePath(QStringLiteral("system.ini"))};
        // The rows share one directory. Without the removal, the "system folder only" row would
        // still find the beside.ini left by the row before it and read the wrong bot.
        QFile::remove(paths[0]);
        QFile::remove(paths[1]);
        const QByteArray common = "[install]\ndiscovery_url=https://code.example/a.txt\nshared_key=" + kKey + "\n";
        if (besideExists)
            writeIni(common + "telegram_bot=beside_bot\n", QStringLiteral("beside.ini"));
        if (systemExists)
            writeIni(common + "telegram_bot=system_bot\n", QStringLiteral("system.ini"));

        const auto read = readFirstInstallSettings(paths);
        QVERIFY(std::holds_alternative<InstallSettings>(read));
        // The two files differ in the bot name alone, so the name tells which file was read.
        QCOMPARE(std::get<InstallSettings>(read).telegramBot, bot);
    }

    void aBrokenFirstFileIsNotPassedOver()
    {
        // The first file exists but its section is empty, while the second is complete. Existence
        // decides which file is read, so the error must concern the first one and the good second
        // file must not hide it.
        const QStringList paths{writeIni("[install]\n", QStringLiteral("beside.ini")),
                                writeIni("[install]\ndiscovery_url=https://code.example/a.txt\nshared_key=" + kKey +
                                             "\ntelegram_bot=system_bot\n",
                                         QStringLiteral("system.ini"))};
        const auto read = readFirstInstallSettings(paths);
        QVERIFY(std::holds_alternative<QString>(read));
        QVERIFY(std::get<QString>(read).startsWith(paths[0]));
    }

    void noFileAnywhereNamesEveryPlace()
    {
        // No test writes these names, so they stay absent although the directory is shared.
        const QStringList paths{m_dir.filePath(QStringLiteral("absent-a.ini")), m_dir.filePath(QStringLiteral("absent-b.ini"))};
        const auto read = readFirstInstallSettings(paths);
        QVERIFY(std::holds_alternative<QString>(read));
        const QString& error = std::get<QString>(read);
        QVERIFY2(error.contains(paths[0]) && error.contains(paths[1]) && error.contains(QStringLiteral("missing")),
                 qPrintable(error));
    }

    void aMissingFileIsAFault()
    {
        const QString path = m_dir.filePath(QStringLiteral("absent.ini"));
        const auto read = readInstallSettings(path);
        QVERIFY(std::holds_alternative<QString>(read));
        QVERIFY(std::get<QString>(read).contains(QStringLiteral("missing")));
    }
};

QTEST_GUILESS_MAIN(InstallSettingsTest)
#include "tst_install_settings.moc"

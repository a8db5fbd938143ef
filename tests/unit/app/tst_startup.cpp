/*
 * Checks the steps of a program start that need no window: log levels, opening the local store,
 * making the verification code and recording a failed start in a log file. Stores are opened in
 * temporary folders, and a folder can be held by one open store at a time, so the tests depend on
 * when a store goes out of scope.
 */
#include "app/startup.h"
#include "app/startup_failure.h"
#include "logging/logging.h"
#include "store/store_error.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kinelo;
using namespace kinelo::app;

class StartupTest : public QObject
{
    Q_OBJECT

private:
    InstallSettings m_install{QStringLiteral("https://code.example/raw/a.txt"), SharedKey("k"), QStringLiteral("bot")};

private slots:
    // A start from a terminal shows what went wrong and the start-up time, and no debug detail
    // unless QT_LOGGING_RULES asks for it.
    void debugLinesAreOffByDefault_data()
    {
        QTest::addColumn<const QLoggingCategory*>("category");
        for (const QLoggingCategory* category :
             {&lcApp(), &lcStartup(), &lcStore(), &lcNet(), &lcPlayer(), &lcDownload(), &lcLoading(), &lcDetails(),
              &lcMovieList(), &lcSettings(), &lcSearch(), &lcExplore(), &lcRequests(), &lcDrovane()})
            QTest::newRow(category->categoryName()) << category;
    }
    void debugLinesAreOffByDefault()
    {
        QFETCH(const QLoggingCategory*, category);
        QVERIFY(!category->isDebugEnabled());
        QVERIFY(category->isInfoEnabled());
        QVERIFY(category->isWarningEnabled());
    }

    void aFirstStartCreatesTheBoxesAndACode()
    {
        // Declared before the stores, so the folder is removed only after they have been
        // destroyed.
        QTemporaryDir documents;
        {
            // The inner block closes the first store. Without it, opening the same folder again
            // below would throw.
            auto store = openLocalStore(documents.path(), m_install);
            ensureVerificationCode(store->settings());
        }
        QCOMPARE(QDir(documents.path()).entryList({QStringLiteral("*.box")}, QDir::Files).size(), 16);

        auto store = openLocalStore(documents.path(), m_install);
        const QString code = store->settings().vrfCode();
        QVERIFY2(QRegularExpression(QStringLiteral("^im-[A-Z0-9]{6}$")).match(code).hasMatch(), qPrintable(code));
        // A code that already exists must be kept: the second call leaves the stored one
        // unchanged.
        ensureVerificationCode(store->settings());
        QCOMPARE(store->settings().vrfCode(), code);
    }

    void codesAreDrawnFromTheWholeAlphabet()
    {
        QSet<QChar> seen;
        // 200 codes of 6 characters give 1200 draws from 36 letters and digits, about 33 for each.
        // Seeing 30 or fewer different ones by chance is practically impossible, so the check does
        // not fail at random.
        for (int i = 0; i < 200; ++i) {
            QTemporaryDir documents;
            auto store = openLocalStore(documents.path(), m_install);
            ensureVerificationCode(store->settings());
            // mid(3) drops the fixed "im-" in front, leaving the six drawn characters.
            for (QChar c : store->settings().vrfCode().mid(3))
                seen.insert(c);
        }
        QVERIFY2(seen.size() > 30, "the code's characters should spread over A-Z and 0-9");
    }

    // A program started from the Start menu has no terminal: the log file keeps every failed start.
    void aFailedStartIsAddedToTheLogFile()
    {
        // Test mode redirects the application data folder away from the user's own, so it has to
        // be on before the log path is asked for.
        QStandardPaths::setTestModeEnabled(true);
        const QString log = startupLogPath();
        QVERIFY(log.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        // Reports are appended, so lines left by an earlier run would break the count of two.
        QFile::remove(log);
        reportStartupFailure(QStringLiteral("C:/Kinelo/kinelo-install.ini: [install] shared_key is missing"));
        // The path contains letters outside ASCII, which must come back intact when the file is
        // read as UTF-8.
        reportStartupFailure(QStringLiteral("Cannot open lock file D:/اسناد/setting.lock: Access is denied."));

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // Only the end of the line is compared, which leaves open what stands before the message.
        QVERIFY2(lines[0].endsWith(QStringLiteral(" start-up failed: C:/Kinelo/kinelo-install.ini: [install] shared_key is missing")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(" start-up failed: Cannot open lock file D:/اسناد/setting.lock: Access is denied.")),
                 qPrintable(lines[1]));
        QFile::remove(log);
        QStandardPaths::setTestModeEnabled(false);
    }

    void aBoxHeldElsewhereEndsTheStartWithTheStoresError()
    {
        QTemporaryDir documents;
        // This store must stay in scope, because it is what holds the boxes during the second
        // attempt.
        auto first = openLocalStore(documents.path(), m_install);
        try {
            openLocalStore(documents.path(), m_install);
            QFAIL("the second store opened");
        } catch (const store::StoreError& error) {
            QVERIFY(error.message().contains(QStringLiteral("already open")));
        }
    }
};

// No GUI application is created, so this program runs without a display.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"

// The real program started twice on the same store: the second start brings the first one's
// window to the front and ends at once; a first one killed leaves its socket behind, and the
// next start starts all the same.

#include "support/devserver_fixture.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

// Both texts are looked for byte for byte in the program's standard error. If the program words
// either log line differently, the waits below run to their timeouts.
const QByteArray kHomeShown = "kinelo.startup: first frame of /home";
const QByteArray kAskedForTheWindow = "another start asked for the window";

// One run of the program, its debug output kept.
class ProgramRun
{
public:
    ProgramRun(const QString& program, const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(program, {});
    }
    // A failed check returns from the test function at once, so the kill here is what keeps a run
    // from outliving its test.
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess& process() { return m_process; }
    // Reading drains the process's buffer, so new output is appended to what earlier calls kept. A
    // line seen once is found again later.
    const QByteArray& errors()
    {
        m_errors += m_process.readAllStandardError();
        return m_errors;
    }
    bool waitForErrorLine(const QByteArray& text, int timeoutMs)
    {
        // qWaitFor handles events between polls, and through them QProcess takes in new output.
        return QTest::qWaitFor([&] { return errors().contains(text); }, timeoutMs);
    }

private:
    QProcess m_process;
    QByteArray m_errors;
};

} // namespace

// All runs share one program file, one home and one runtime folder, so a later run meets what an
// earlier one left there, and none of them touches the developer's own session.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

    DevServer m_service;
    std::unique_ptr<QTemporaryDir> m_programDir;
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QString m_program;
    QProcessEnvironment m_environment;

    QStringList socketsLeft() const
    {
        // On Unix, QDir lists sockets only with QDir::System; QDir::Files alone would leave them
        // out.
        return QDir(m_runtime.path()).entryList({QStringLiteral("kinelo-*")}, QDir::System | QDir::Files);
    }

private slots:
    // The program reads its installation file beside itself: a link to the built program in a
    // folder of its own, with the file for the development service.
    void initTestCase()
    {
        QVERIFY(m_service.start());
        m_programDir = std::make_unique<QTemporaryDir>(QStringLiteral(KINELO_TEST_SCRATCH "/single-instance-XXXXXX"));
        QVERIFY(m_programDir->isValid());
        m_program = m_programDir->filePath(QStringLiteral("kinelo"));
        // A hard link cannot cross file systems, so a copy takes its place when linking fails. A
        // symbolic link would not do as well: on Linux the running program's own path resolves to
        // the link's target.
        if (::link(KINELO_PROGRAM_PATH, QFile::encodeName(m_program).constData()) != 0)
            QVERIFY(QFile::copy(QStringLiteral(KINELO_PROGRAM_PATH), m_program));
        QFile install(m_programDir->filePath(QStringLiteral("kinelo-install.ini")));
        QVERIFY(install.open(QIODevice::WriteOnly));
        install.write("[install]\ndiscovery_url=" + m_service.discoveryUrl().toUtf8() + "\nshared_key=" +
                      m_service.key() + "\ntelegram_bot=kinelo_dev_bot\n");
        install.close();

        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        // Setting HOME is not enough, as Qt takes XDG_CONFIG_HOME before the folder under HOME.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_DOWNLOAD_DIR", "QT_QPA_PLATFORM"})
            m_environment.remove(QString::fromLatin1(name));
        m_environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kinelo.desktop.debug=true"));
        m_environment.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
        // The runtime folder has to be open to its owner alone, which Qt checks.
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void aSecondStartBringsTheFirstToTheFront()
    {
        ProgramRun first(m_program, m_environment);
        // The second start has to wait until the first is fully up, or the two would race to be
        // first.
        QVERIFY2(first.waitForErrorLine(kHomeShown, 60000), first.errors().constData());

        ProgramRun second(m_program, m_environment);
        QVERIFY(second.process().waitForFinished(30000));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        // The whole output is compared, line end included, so any further line on standard output
        // fails the test.
        QCOMPARE(second.process().readAllStandardOutput(),
                 QByteArray("Kinelo is already running: its window is brought to the front.\n"));
        QVERIFY(!second.errors().contains(kHomeShown));
        QVERIFY2(first.waitForErrorLine(kAskedForTheWindow, 10000), first.errors().constData());
        QCOMPARE(first.process().state(), QProcess::Running);
    }

    void aStartAfterACrashStarts()
    {
        {
            ProgramRun crashed(m_program, m_environment);
            QVERIFY2(crashed.waitForErrorLine(kHomeShown, 60000), crashed.errors().constData());
            // On Unix this sends SIGKILL, which leaves the program no chance to remove its socket.
            crashed.process().kill();
            QVERIFY(crashed.process().waitForFinished(10000));
        }
        // Without a socket left over, the start below would prove nothing about recovery.
        QVERIFY2(!socketsLeft().isEmpty(), "a killed program leaves its socket behind");

        ProgramRun next(m_program, m_environment);
        QVERIFY2(next.waitForErrorLine(kHomeShown, 60000), next.errors().constData());
        // It answers on the socket it made anew.
        ProgramRun another(m_program, m_environment);
        // Had `next` failed to listen anew, this run would find nobody to answer and would go on
        // as a first start.
        QVERIFY(another.process().waitForFinished(30000));
        QCOMPARE(another.process().exitCode(), 0);
        QVERIFY(next.waitForErrorLine(kAskedForTheWindow, 10000));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"

// Where a film file was left, kept while it plays: a player killed in the middle of the
// development service's three-minute film has its place stored at most five seconds back.

#include "store/local_store.h"
#include "support/devserver_fixture.h"

#include <QProcess>
#include <csignal>

using namespace kinelo;

class PlaybackMemoryTest : public QObject
{
    Q_OBJECT

    DevServer server;

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    void aKilledPlayerLosesAtMostFiveSeconds()
    {
        const QString fullLength = server.partAddress(44, 4450);
        QVERIFY(!fullLength.isEmpty());
        QTemporaryDir folder;
        const QString key = store::PlaybackMarkStore::partKey(44, 4450);
        QProcess probe;
        probe.start(QStringLiteral(KINELO_PLAYBACK_PROBE_PATH), {folder.path(), fullLength, key});
        QVERIFY(probe.waitForStarted());
        // Long enough for one place to be kept, and then some.
        double position = 0;
        while (position < 7 && probe.waitForReadyRead(15000))
            while (probe.canReadLine())
                position = QString::fromLatin1(probe.readLine()).section(' ', 1).toDouble();
        QVERIFY2(position >= 7, "the film did not play");
        ::kill(pid_t(probe.processId()), SIGKILL);
        QVERIFY(probe.waitForFinished());
        while (probe.canReadLine())
            position = QString::fromLatin1(probe.readLine()).section(' ', 1).toDouble();

        const store::LocalStore store(folder.path(), QStringLiteral("http://127.0.0.1/discovery.txt"));
        const std::optional<PlaybackMark> mark = store.playbackMarks().mark(key);
        QVERIFY(mark);
        QVERIFY2(position - mark->position <= 5.0,
                 qPrintable(QStringLiteral("played to %1, kept %2").arg(position).arg(mark->position)));
        QVERIFY(mark->position > 0);
        QCOMPARE(mark->duration, 180.0);
    }
};

QTEST_GUILESS_MAIN(PlaybackMemoryTest)
#include "tst_playback_memory.moc"

// The media player layer without a display (no picture, no sound) against films served by the
// development service.

#include "player/mpv_core.h"
#include "player/player.h"
#include "support/devserver_fixture.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <clocale>
#include <memory>
#include <mpv/client.h>

using kinelo::player::Player;
using kinelo::player::Output;

namespace {

// Two cues, the second of two lines, as both subtitle formats the player takes.
const QString kWebVtt = QStringLiteral("WEBVTT\n\n"
                                       "00:00:01.000 --> 00:00:02.500\n"
                                       "سلام، دنیا! ۱۲۳ (2024)\n\n"
                                       "00:00:03.000 --> 00:00:04.500\n"
                                       "خط اول\nخط دوم\n\n");
// The same cues and times with carriage returns, cue numbers and a comma before the milliseconds.
// The expected text has plain line breaks for both formats, so the player has to drop the carriage
// returns.
const QString kSubRip = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,500\r\n"
                                       "سلام، دنیا! ۱۲۳ (2024)\r\n\r\n"
                                       "2\r\n00:00:03,000 --> 00:00:04,500\r\n"
                                       "خط اول\r\nخط دوم\r\n\r\n");

} // namespace

// Each test makes a player of its own and shares only the service and the film's address. Requests
// to libmpv are answered later, through the event loop, so expected states are polled for or
// caught with a signal spy. To show that something did not happen, a test calls settle first and
// then looks.
class PlayerTest : public QObject
{
    Q_OBJECT

    DevServer server;
    // Set once in initTestCase and only read after that.
    QString filmAddress;

    // Without picture and sound the tests need neither a window nor an audio device.
    std::unique_ptr<Player> makePlayer() { return std::make_unique<Player>(Output::None); }

    // Opens the film and waits until it is loaded.
    static bool openFilm(Player& player, const QString& address, bool play)
    {
        // The spy is there before open is called, so a quick load is not missed. False means that
        // no file was loaded within ten seconds.
        QSignalSpy loaded(&player, &Player::fileLoaded);
        player.open(address, play);
        return loaded.wait(10000);
    }

    // Waits until libmpv has answered every request made so far: a volume change made last is
    // reported after all of them.
    static bool settle(Player& player)
    {
        // The new volume has to differ from the present one, or there would be no change to
        // report: 100 becomes 50, and 50 becomes 51. The player is left at the new volume, so a
        // test that checks the volume cannot use this.
        QSignalSpy volume(&player, &Player::volumeChanged);
        player.setVolume(player.volume() == 50 ? 51 : 50);
        return volume.wait(5000);
    }

private slots:
    void initTestCase()
    {
        // libmpv needs the "C" number format and refuses to start without it. Qt takes over the
        // user's locale when the application object is made, so this has to come after that and
        // before the first player.
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY(server.start());
        filmAddress = server.firstPartAddress();
        QVERIFY(!filmAddress.isEmpty());
    }

    // An address that fails to open must never start an outside program: no player of any kind
    // hands one to youtube-dl.
    void noPlayerRunsTheYoutubeDlHook_data()
    {
        QTest::addColumn<Output>("output");
        QTest::newRow("picture and sound") << Output::ViewAndSound;
        QTest::newRow("picture only") << Output::ViewOnly;
        QTest::newRow("neither") << Output::None;
    }

    void noPlayerRunsTheYoutubeDlHook()
    {
        // No file is opened: the option is read back from libmpv itself as soon as the player has
        // been made.
        QFETCH(Output, output);
        const Player player(output);
        QVERIFY(player.core());
        char* ytdl = mpv_get_property_string(player.core()->handle(), "ytdl");
        QVERIFY(ytdl);
        // libmpv hands over a string of its own that must go back through mpv_free, so the text is
        // copied before it is freed.
        const QByteArray value(ytdl);
        mpv_free(ytdl);
        QCOMPARE(value, QByteArray("no"));
    }

    void opensPausedThenPlays()
    {
        auto player = makePlayer();
        QVERIFY(openFilm(*player, filmAddress, false));
        QVERIFY(player->paused());
        QVERIFY(!player->playing());
        // The length may be reported after the file counts as loaded, hence the polling; the
        // position must still be 0, as nothing has played yet.
        QTRY_VERIFY(player->duration() > 5);
        QCOMPARE(player->position(), 0.0);

        QSignalSpy playing(player.get(), &Player::playingChanged);
        player->play();
        QTRY_VERIFY(player->playing());
        // Starting is told once, without a flicker between playing and not playing.
        QCOMPARE(playing.count(), 1);
        QTRY_VERIFY(player->position() > 0.2);

        player->playPause();
        QTRY_VERIFY(!player->playing());
        QVERIFY(player->paused());
    }

    void openWithPlayStartsAtOnce()
    {
        auto player = makePlayer();
        QVERIFY(openFilm(*player, filmAddress, true));
        QTRY_VERIFY(player->playing());
    }

    void rateFollowsEachRequest()
    {
        auto player = makePlayer();
        QVERIFY(openFilm(*player, filmAddress, true));
        QSignalSpy rateChanges(player.get(), &Player::rateChanged);
        // Each rate is waited for before the next one is set, so that no two changes can merge
        // into one report. From 2 to 3 to 1 makes three signals.
        for (const double rate : {2.0, 3.0, 1.0}) {
            player->setRate(rate);
            QTRY_COMPARE(player->rate(), rate);
        }
        QCOMPARE(rateChanges.count(), 3);

        // The same rate again changes nothing and tells nobody.
        player->setRate(1);
        // By the time the volume change is reported, a change of rate would have been reported
        // too, so the unchanged count below means something.
        QVERIFY(settle(*player));
        QCOMPARE(rateChanges.count(), 3);
    }

    void volumeStaysWithinRange_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("expected");
        // The range is 0 to 100 and a value outside it is moved to the nearest end: 150 becomes
        // 100 and -5 becomes 0. No film needs to be open for this.
        QTest::newRow("inside") << 40.0 << 40.0;
        QTest::newRow("above") << 150.0 << 100.0;
        QTest::newRow("below") << -5.0 << 0.0;
    }

    void volumeStaysWithinRange()
    {
        QFETCH(double, asked);
        QFETCH(double, expected);
        auto player = makePlayer();
        player->setVolume(asked);
        QTRY_COMPARE(player->volume(), expected);
    }

    void subtitleTextAtCueTimes_data()
    {
        QTest::addColumn<QString>("track");
        QTest::addColumn<bool>("beforeLoad");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        const QString first = QStringLiteral("سلام، دنیا! ۱۲۳ (2024)");
        const QString second = QStringLiteral("خط اول\nخط دوم");
        // Four rows for each format. The cues run from 1.0 to 2.5 and from 3.0 to 4.5 seconds, so
        // 1.7 and 3.5 lie well inside them and 2.8 lies in the gap, where the text must be empty.
        for (const auto& [format, track] : {std::pair{"WebVTT", kWebVtt}, std::pair{"SubRip", kSubRip}}) {
            const QByteArray name(format);
            QTest::newRow(name + " first cue") << track << false << 1.7 << first;
            QTest::newRow(name + " second cue, two lines") << track << false << 3.5 << second;
            QTest::newRow(name + " between cues") << track << false << 2.8 << QString();
            QTest::newRow(name + " set while opening") << track << true << 1.7 << first;
        }
    }

    void subtitleTextAtCueTimes()
    {
        QFETCH(QString, track);
        QFETCH(bool, beforeLoad);
        QFETCH(double, seconds);
        QFETCH(QString, text);
        auto player = makePlayer();
        QSignalSpy loaded(player.get(), &Player::fileLoaded);
        QSignalSpy errors(player.get(), &Player::errorOccurred);
        player->open(filmAddress, false);
        // Here the file is still loading, as open returns before that is done. The track has to be
        // kept and used once the film is there.
        if (beforeLoad)
            player->setSubtitleTrack(track, QStringLiteral("زیر نویس"), QStringLiteral("fa"));
        QVERIFY(loaded.wait(10000));
        if (!beforeLoad)
            player->setSubtitleTrack(track);
        // Away from every cue first, so that the text read below is the one at the new time.
        player->seek(0.2);
        // A seek is answered later, so the position is waited for. The place 0.2 lies before the
        // first cue at 1.0.
        QTRY_VERIFY(qAbs(player->position() - 0.2) < 0.05);
        QTRY_COMPARE(player->subtitleText(), QString());
        player->seek(seconds);
        QTRY_VERIFY(qAbs(player->position() - seconds) < 0.05);
        QTRY_COMPARE(player->subtitleText(), text);
        // The film never played: the text follows from the seek alone.
        QVERIFY(player->paused());
        QCOMPARE(errors.count(), 0);
    }

    void openingAnotherFileDropsTheTrack()
    {
        auto player = makePlayer();
        QVERIFY(openFilm(*player, filmAddress, false));
        player->setSubtitleTrack(kWebVtt);
        // The same film again, so only the act of opening can have removed the track.
        QVERIFY(openFilm(*player, filmAddress, false));
        // Inside the first cue, where a track still in place would show its text. Settling before
        // the check gives that text the time to arrive.
        player->seek(1.7);
        QTRY_VERIFY(qAbs(player->position() - 1.7) < 0.05);
        QVERIFY(settle(*player));
        QCOMPARE(player->subtitleText(), QString());
    }

    // A film played to its end stays loaded and paused on its last picture: ended, not idle,
    // until a seek back plays it again; after stop it is idle.
    void theEndIsToldFromAPause()
    {
        auto player = makePlayer();
        QVERIFY(openFilm(*player, filmAddress, true));
        QVERIFY(!player->idle());
        QVERIFY(!player->ended());
        QTRY_VERIFY(player->duration() > 5);
        // Half a second before the end, so that the end is reached by playing without waiting for
        // the whole film. The length has to be known first, or the target would be wrong.
        player->seek(player->duration() - 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(player->ended(), 10000);
        QTRY_VERIFY(!player->playing());
        QVERIFY(!player->idle());
        player->seek(1);
        // The film was left paused at its end, so the seek alone would not set it going again.
        player->play();
        QTRY_VERIFY(!player->ended());
        QTRY_VERIFY(player->playing());
        player->stop();
        QTRY_VERIFY(player->idle());
        QVERIFY(!player->ended());
    }

    void stopUnloadsTheFile()
    {
        auto player = makePlayer();
        QVERIFY(openFilm(*player, filmAddress, true));
        QTRY_VERIFY(player->playing());
        QSignalSpy errors(player.get(), &Player::errorOccurred);
        player->stop();
        QTRY_VERIFY(!player->playing());
        // A length of 0 shows that the film is unloaded and not just paused.
        QTRY_COMPARE(player->duration(), 0.0);
        // Nothing to seek in or pause any more: harmless.
        player->seekBy(10);
        player->pause();
        // An error from the two calls above would come later, so the count is read only after
        // libmpv has answered them.
        QVERIFY(settle(*player));
        QCOMPARE(errors.count(), 0);
    }

    void unplayableAddressReportsOneError_data()
    {
        QTest::addColumn<QString>("address");
        // The rows fail at different points: the service has no such file, the disk has none, and
        // the last address can be read but holds text. The service's address is known here because
        // initTestCase runs before the data functions.
        QTest::newRow("missing on the server") << server.baseUrl() + "/files/films/43/none.mp4";
        QTest::newRow("missing local file") << QStringLiteral("/nonexistent/kinelo/film.mp4");
        QTest::newRow("not a film") << server.baseUrl() + "/discovery.txt";
    }

    void unplayableAddressReportsOneError()
    {
        QFETCH(QString, address);
        auto player = makePlayer();
        QSignalSpy errors(player.get(), &Player::errorOccurred);
        // The error is the player's report: libmpv's own lines about it are debug detail.
        static int playerWarnings = 0;
        // The handler must be a plain function and cannot capture, so the count is static and
        // would carry over from one row to the next.
        playerWarnings = 0;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString&) {
                if (type == QtWarningMsg && QLatin1String(context.category) == QLatin1String("kinelo.player"))
                    ++playerWarnings;
            });
        // A failed check returns from the test early; the guard puts the former handler back on
        // that path too.
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        // Whoever hears of the error sees a player that no longer plays.
        QList<bool> playingWhenHeard;
        // The slot runs while the signal is being sent, so it records the state at that very
        // moment and not one corrected later.
        connect(player.get(), &Player::errorOccurred, this,
                [&] { playingWhenHeard.append(player->playing()); });
        // Opened with play, so that "not playing" below is due to the failure and not to a paused
        // start.
        player->open(address, true);
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
        QVERIFY2(errors.first().first().toString().contains(address),
                 qPrintable(errors.first().first().toString()));
        QCOMPARE(playingWhenHeard, QList<bool>{false});
        // A second report of the same failure would come before the volume change, so one error is
        // still the count afterwards.
        QVERIFY(settle(*player));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(playerWarnings, 0);

        // The player still works.
        QVERIFY(openFilm(*player, filmAddress, false));
    }
};

// A core application is enough, as the tests show no window.
QTEST_GUILESS_MAIN(PlayerTest)
#include "tst_player.moc"

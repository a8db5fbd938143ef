// What the program asks of the desktop over a private session bus, where a helper stands for the
// desktop's screen saver, notification service and file manager and writes down every call: the
// screen saver held off only while the television view's film plays, the downloads' notices, the
// media controls, and a file shown in its folder. Films come from the development service.

#include "desktop/desktop_session.h"
#include "desktop/file_reveal.h"
#include "desktop/media_player_bus.h"
#include "player/player.h"
#include "support/devserver_fixture.h"
#include "support/temporary_store.h"
#include "support/url_catcher.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QWindow>
#include <clocale>
#include <functional>
#include <memory>

using namespace kinelo;
using desktop::TvPlayback;
using player::Output;
using player::Player;
using Outcome = DownloadTask::Outcome;

namespace {

const QString kMpris = QString::fromLatin1(desktop::MediaPlayerBus::kServiceName);
const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kMprisPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const TvPlayback::Film kFilm{QStringLiteral("مسافر زمان"), QStringLiteral("http://127.0.0.1:1/poster.jpg")};

// How the television view's film stops playing.
enum class Release { Pause, End, Close, ProgramEnd };

} // namespace

// Both enums are types of data columns below, which QTest handles as metatypes. The macro belongs
// at global scope, outside any namespace.
Q_DECLARE_METATYPE(Release)
Q_DECLARE_METATYPE(Outcome)

class DesktopBusTest : public QObject
{
    Q_OBJECT

    DevServer m_service;
    QString m_filmAddress;
    QProcess m_fakes;
    // The lines the helper has written since the current test began. They arrive while the event
    // loop runs, so tests wait for them with the QTRY macros.
    QStringList m_calls;
    QTemporaryDir m_folder;
    // From here on, the members are made anew for each test by init and dropped by cleanup; those
    // above last for the whole run.
    std::optional<kinelo::test::TemporaryStore> m_store;
    std::unique_ptr<DownloadEngine> m_engine;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<desktop::SingleInstance> m_instance;
    std::unique_ptr<TvPlayback> m_playback;
    std::unique_ptr<desktop::DesktopSession> m_session;

    // The calls of member heard so far, their arguments as the helper wrote them.
    QStringList callsOf(const QString& member) const
    {
        // The space in the prefix keeps out longer names that begin with the same letters. "Notify
        // a|b -> 3" gives "a|b -> 3". A call without arguments is not found, as its line loses the
        // trailing space when it is read.
        QStringList found;
        for (const QString& line : m_calls)
            if (line.startsWith(member + QLatin1Char(' ')))
                found.append(line.mid(member.size() + 1));
        return found;
    }

    // Opens the film in player and waits until it plays.
    bool playFilm(Player& player)
    {
        player.open(m_filmAddress, true);
        // Runs the event loop while it waits, and gives false if the film does not play within ten
        // seconds.
        return QTest::qWaitFor([&] { return player.playing(); }, 10000);
    }

    // A call to the program's media controls through a bus connection of another program.
    QDBusMessage callMpris(const QString& interface, const QString& member, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kMpris, kMprisPath, interface, member);
        message.setArguments(arguments);
        // The media controls are served by this same process, from its event loop. A blocking call
        // would keep that loop from running and so wait for an answer that could not be made; the
        // asynchronous call leaves the loop to qWaitFor.
        QDBusPendingCall call = QDBusConnection(QStringLiteral("probe")).asyncCall(message);
        // On a timeout the empty message returned has the type InvalidMessage, which
        // mprisProperties tells from a reply.
        if (!QTest::qWaitFor([&] { return call.isFinished(); }, 5000))
            return {};
        return call.reply();
    }

    // The player's properties as another program reads them, or an empty map when the call fails,
    // in which case a missing status compares as an empty string.
    QVariantMap mprisProperties()
    {
        const QDBusMessage reply = callMpris(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"),
                                             {kMprisPlayer});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().value(0));
        // The outer cast unpacks one level only: the metadata is a map inside a variant and is
        // still a QDBusArgument, so it is unpacked by itself and put back in its place.
        properties[QStringLiteral("Metadata")] =
            qdbus_cast<QVariantMap>(properties.value(QStringLiteral("Metadata")).value<QDBusArgument>());
        return properties;
    }

    // Asks the bus, not the program, whether the name is taken. The bus is another process, so
    // this call may block.
    static bool mprisOffered()
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(kMpris).value();
    }

private slots:
    void initTestCase()
    {
        // On Unix the application object takes the C library's locale from the environment. This
        // brings back the point as decimal separator before a player is made.
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs a session bus of its own (dbus-run-session)");
        // A second connection has a bus name of its own, so calls through it reach the media
        // controls as those of another program would. callMpris finds it by the name "probe".
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("probe")).isConnected());
        // Connected before the helper starts, so that no line is missed. One signal may bring
        // several lines, hence the loop; an incomplete line stays in the buffer until its rest
        // arrives.
        connect(&m_fakes, &QProcess::readyReadStandardOutput, this, [this] {
            while (m_fakes.canReadLine())
                m_calls.append(QString::fromUtf8(m_fakes.readLine()).trimmed());
        });
        // The helper's complaint about a service it cannot offer then appears among the test's own
        // errors.
        m_fakes.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_fakes.start(QStringLiteral(KINELO_BUS_FAKES_PATH));
        // The helper writes "ready" after it has registered its services; calls made earlier could
        // find nobody on the bus.
        QTRY_VERIFY_WITH_TIMEOUT(m_calls.contains(QStringLiteral("ready")), 10000);
        QVERIFY(m_service.start());
        m_filmAddress = m_service.firstPartAddress();
        QVERIFY(!m_filmAddress.isEmpty());
    }

    void cleanupTestCase()
    {
        m_fakes.terminate();
        m_fakes.waitForFinished(5000);
    }

    void init()
    {
        // Counts of calls in a test start from nothing, and "ready" goes with the rest.
        m_calls.clear();
        m_store.emplace();
        m_engine = std::make_unique<DownloadEngine>((**m_store).downloads());
        m_window = std::make_unique<QWindow>();
        m_instance = std::make_unique<desktop::SingleInstance>(m_folder.path());
        m_playback = std::make_unique<TvPlayback>();
        // Made last, because it is given references to the window, the instance, the engine and
        // the playback.
        m_session = std::make_unique<desktop::DesktopSession>(*m_window, m_folder.path(), *m_instance, *m_engine,
                                                              *m_playback);
    }

    void cleanup()
    {
        // The reverse of the order in init: the session goes before the objects it was given, and
        // the engine before the store. After a test that has already dropped the session, this
        // reset does nothing.
        m_session.reset();
        m_playback.reset();
        m_instance.reset();
        m_window.reset();
        m_engine.reset();
        m_store.reset();
    }

    void theScreenSaverIsHeldWhileTheTvFilmPlays_data()
    {
        QTest::addColumn<Release>("release");
        QTest::newRow("until it is paused") << Release::Pause;
        QTest::newRow("until it ends") << Release::End;
        QTest::newRow("until the television view closes") << Release::Close;
        QTest::newRow("until the program ends") << Release::ProgramEnd;
    }

    // Whatever stops the film, the screen saver must be held once and released once, with the
    // number the hold was answered with.
    void theScreenSaverIsHeldWhileTheTvFilmPlays()
    {
        QFETCH(Release, release);
        // The player is destroyed when the test returns, before cleanup drops the playback and the
        // session.
        Player tv(Output::None);
        m_playback->follow(&tv, kFilm);
        QVERIFY(playFilm(tv));
        QTRY_COMPARE(callsOf(QStringLiteral("Inhibit")).size(), 1);
        // The helper numbers its answers through the whole run, for notices as well, so the cookie
        // is read from the line and not assumed to be 1. "a|b -> 4" gives "4".
        const QString cookie = callsOf(QStringLiteral("Inhibit")).constFirst().section(QStringLiteral(" -> "), 1);
        QVERIFY(callsOf(QStringLiteral("UnInhibit")).isEmpty());

        // The helper writes Inhibit down 300 ms before it answers, so a pause, a close or the
        // program's end here usually comes while the cookie is still on its way. The release has
        // to be sent all the same, with that cookie.
        switch (release) {
        case Release::Pause:
            tv.pause();
            break;
        case Release::End:
            // The duration is not known at once. Waiting until it exceeds one second also keeps
            // the seek target positive: 90 seconds gives 89.5, and the last half second plays out
            // by itself.
            QTRY_VERIFY(tv.duration() > 1);
            tv.seek(tv.duration() - 0.5);
            break;
        case Release::Close:
            m_playback->follow(nullptr);
            break;
        case Release::ProgramEnd:
            // Dropping the session stands for the program's end; the player and the playback are
            // still there.
            m_session.reset();
            break;
        }
        // Comparing the whole list checks both the cookie and that there was a single release. The
        // longer limit leaves time for the film to play to its end.
        QTRY_COMPARE_WITH_TIMEOUT(callsOf(QStringLiteral("UnInhibit")), QStringList{cookie}, 10000);
        QCOMPARE(callsOf(QStringLiteral("Inhibit")).size(), 1);
    }

    void playingAgainHoldsItAgain()
    {
        Player tv(Output::None);
        m_playback->follow(&tv, kFilm);
        QVERIFY(playFilm(tv));
        tv.pause();
        // The first hold is over before the film plays again, so the second Inhibit is a new hold.
        // The earlier call stays in the list, hence the count of 2 below.
        QTRY_COMPARE(callsOf(QStringLiteral("UnInhibit")).size(), 1);
        tv.play();
        QTRY_COMPARE(callsOf(QStringLiteral("Inhibit")).size(), 2);
    }

    // A trailer (the explore feed's, the details page's) is a player the television view does not
    // own: it never holds the screen saver, and offers no media controls.
    void aTrailerHoldsNothing()
    {
        Player trailer(Output::None);
        QVERIFY(playFilm(trailer));
        // The followed player opens no film, so the one film playing is the trailer, which the
        // playback knows nothing of.
        Player tv(Output::None);
        m_playback->follow(&tv, kFilm);
        // That a call does not come cannot be waited for; half a second gives a wrong one time to
        // show.
        QTest::qWait(500);
        QVERIFY(callsOf(QStringLiteral("Inhibit")).isEmpty());
        QVERIFY(!mprisOffered());
    }

    // Another start asked for the window: it comes back as it was before it was minimised.
    void aSecondStartBringsTheWindowBack_data()
    {
        QTest::addColumn<Qt::WindowStates>("before");
        QTest::addColumn<Qt::WindowStates>("after");
        QTest::newRow("minimised") << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("minimised from maximised") << (Qt::WindowMinimized | Qt::WindowMaximized)
                                                  << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("behind another window") << Qt::WindowStates(Qt::WindowNoState)
                                               << Qt::WindowStates(Qt::WindowNoState);
    }

    void aSecondStartBringsTheWindowBack()
    {
        QFETCH(Qt::WindowStates, before);
        QFETCH(Qt::WindowStates, after);
        m_window->show();
        m_window->setWindowStates(before);
        // Makes sure the starting state was really taken on before the request is sent.
        QCOMPARE(m_window->windowStates(), before);
        // Sent by hand in place of a second start of the program. The states are compared right
        // after it without waiting, so the window has to be restored while the signal is being
        // delivered.
        emit m_instance->showRequested();
        QCOMPARE(m_window->windowStates(), after);
        QVERIFY(m_window->isVisible());
        // The window system grants activation in its own time, so this check waits.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void aDownloadTellsTheDesktopHowItEnded_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("windowActive");
        QTest::addColumn<QString>("title");  // empty: no notice
        const QString done = QStringLiteral("دانلود تمام شد");
        const QString failed = QStringLiteral("دانلود ناتمام ماند");
        // Three different failures share one title. The two rows without a notice differ in their
        // reason: the outcome itself in the first, the active window in the second.
        QTest::newRow("complete") << Outcome::Complete << false << done;
        QTest::newRow("the file server failed") << Outcome::Stopped << false << failed;
        QTest::newRow("the file could not be written") << Outcome::Ended << false << failed;
        QTest::newRow("the record could not be stored") << Outcome::NotStored << false << failed;
        QTest::newRow("paused") << Outcome::Cancelled << false << QString();
        QTest::newRow("complete, the window in front") << Outcome::Complete << true << QString();
    }

    void aDownloadTellsTheDesktopHowItEnded()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, windowActive);
        QFETCH(QString, title);
        const QString url = QStringLiteral("http://127.0.0.1:1/films/43/Time.Traveller.mkv");
        DownloadRecord record;
        record.url = url;
        // The name on disk differs from the one in the address, so the check of the notice's text
        // shows that it comes from the record's path.
        record.path = m_folder.filePath(QStringLiteral("Time Traveller (2).mkv"));
        QVERIFY((**m_store).downloads().add(record).status.ok());
        // In the other rows the window is never shown and so cannot be active.
        if (windowActive) {
            m_window->show();
            m_window->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        }
        // The engine's signal is sent by hand; no transfer runs and the address is not fetched.
        emit m_engine->transferEnded(url, outcome, {});
        if (title.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(callsOf(QStringLiteral("Notify")).isEmpty());
            return;
        }
        QTRY_COMPARE(callsOf(QStringLiteral("Notify")).size(), 1);
        // The fields follow the order of Notify's arguments: 0 is the program's name, 1 the notice
        // to replace, 3 the title and 4 the text. A missing field reads as an empty string and
        // fails the comparison.
        const QStringList notice = callsOf(QStringLiteral("Notify")).constFirst().split(QLatin1Char('|'));
        QCOMPARE(notice.value(0), QStringLiteral("Kinelo"));
        QCOMPARE(notice.value(3), title);
        QCOMPARE(notice.value(4), QStringLiteral("Time Traveller (2).mkv"));
    }

    // A download that fails, is continued and then completes shows its second notice in place of
    // its first; another download has one of its own.
    void aDownloadShowsOneNoticeAtATime()
    {
        const QString first = QStringLiteral("http://127.0.0.1:1/films/43/a.mkv");
        const QString second = QStringLiteral("http://127.0.0.1:1/films/43/b.mkv");
        emit m_engine->transferEnded(first, Outcome::Stopped, {});
        QTRY_COMPARE(callsOf(QStringLiteral("Notify")).size(), 1);
        // The number the service gave the first notice, taken from the end of its line.
        const QString firstId = callsOf(QStringLiteral("Notify")).constLast().section(QStringLiteral(" -> "), 1);
        // Field 1 is the notice to replace; 0 asks for a new one.
        QCOMPARE(callsOf(QStringLiteral("Notify")).constLast().section(QLatin1Char('|'), 1, 1), QStringLiteral("0"));
        emit m_engine->transferEnded(first, Outcome::Complete, {});
        QTRY_COMPARE(callsOf(QStringLiteral("Notify")).size(), 2);
        QCOMPARE(callsOf(QStringLiteral("Notify")).constLast().section(QLatin1Char('|'), 1, 1), firstId);
        // Another address must not take over the notice of the first, so 0 is expected again.
        emit m_engine->transferEnded(second, Outcome::Complete, {});
        QTRY_COMPARE(callsOf(QStringLiteral("Notify")).size(), 3);
        QCOMPARE(callsOf(QStringLiteral("Notify")).constLast().section(QLatin1Char('|'), 1, 1), QStringLiteral("0"));
    }

    void theMediaControlsActOnTheTvFilm()
    {
        QVERIFY(!mprisOffered());
        Player tv(Output::None);
        m_playback->follow(&tv, kFilm);
        QVERIFY(playFilm(tv));
        QTRY_VERIFY(mprisOffered());

        QVariantMap properties = mprisProperties();
        QCOMPARE(properties.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
        const QVariantMap metadata = properties.value(QStringLiteral("Metadata")).toMap();
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), kFilm.title);
        QCOMPARE(metadata.value(QStringLiteral("mpris:artUrl")).toString(), kFilm.poster);
        QCOMPARE(properties.value(QStringLiteral("CanGoNext")).toBool(), false);
        QCOMPARE(properties.value(QStringLiteral("CanGoPrevious")).toBool(), false);
        QCOMPARE(properties.value(QStringLiteral("CanPause")).toBool(), true);

        callMpris(kMprisPlayer, QStringLiteral("PlayPause"));
        QTRY_VERIFY(tv.paused());
        // Each try reads the properties afresh, as the status may follow the player's pause a
        // moment later.
        QTRY_COMPARE(mprisProperties().value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
        // A paused film keeps its controls, or it could not be resumed from them.
        QVERIFY(mprisOffered());
        callMpris(kMprisPlayer, QStringLiteral("Play"));
        QTRY_VERIFY(tv.playing());
        callMpris(kMprisPlayer, QStringLiteral("Pause"));
        QTRY_VERIFY(tv.paused());

        // The spy stands before the call, so that the signal cannot slip past. Stop is expected to
        // ask for the film to be closed; the test does not look at the player afterwards.
        QSignalSpy closing(m_playback.get(), &TvPlayback::closeRequested);
        callMpris(kMprisPlayer, QStringLiteral("Stop"));
        QTRY_COMPARE(closing.size(), 1);
    }

    void theMediaControlsGoWhenTheFilmEnds()
    {
        Player tv(Output::None);
        m_playback->follow(&tv, kFilm);
        QVERIFY(playFilm(tv));
        QTRY_VERIFY(mprisOffered());
        QTRY_VERIFY(tv.duration() > 1);
        // Half a second before the end, so that the film ends by playing out and not by a pause or
        // a close.
        tv.seek(tv.duration() - 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(!mprisOffered(), 10000);
    }

    void aFileIsShownSelectedInItsFolder()
    {
        // The file is never created: what is checked is the request to the file manager, with a
        // name outside ASCII.
        const QString path = m_folder.filePath(QStringLiteral("فیلم.mkv"));
        QVERIFY(desktop::showInFolder(path));
        QTRY_COMPARE(callsOf(QStringLiteral("ShowItems")).size(), 1);
        // The helper joins the list of addresses with commas and puts a bar before the next
        // argument, the startup id. Nothing after the bar means that the id is empty.
        QCOMPARE(callsOf(QStringLiteral("ShowItems")).constFirst(), QUrl::fromLocalFile(path).toString() + "|");
    }

    void aFileOpensWithTheDesktopsProgram()
    {
        // Has to exist before the file is opened, since the address is looked for in its list.
        const kinelo::test::UrlCatcher catcher;
        const QString path = m_folder.filePath(QStringLiteral("فیلم.mkv"));
        QVERIFY(desktop::openWithSystem(path));
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    }
};

int main(int argc, char* argv[])
{
    const QTemporaryDir runtime;
    // Set before the application and the test object are made, so that what they start finds this
    // directory. It is declared first in main and therefore removed last.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication application(argc, argv);
    DesktopBusTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_bus.moc"

// The television view with the development service's three-minute film: where a film file was
// left, the subtitle timing and size keys, and the key help. The tests run in order on one store.
// Pictures go to build/screenshots/tv-view-*.png.

#include "app/application.h"
#include "app/navigation.h"
#include "player/player.h"
#include "screens/details/film_details_controller.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QSignalSpy>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::findShownItem;
using kinelo::test::findShownText;
using kinelo::test::saveScreenshot;
using kinelo::test::subtitleLineText;

namespace {

constexpr qint64 kFilm = 44;
// The length matters to the tests: stored marks give it as 180 seconds, and seeks to 10 and 20
// seconds land on cues.
constexpr qint64 kFullLengthPart = 4450; // three minutes, a cue every ten seconds from 0:10
constexpr qint64 kShortPart = 4401;
const QString kFirstCue = QStringLiteral("جملهٔ 1: این زیرنویس در 0:10 می‌آید.");

} // namespace

// Most tests follow one path: play a part, pause, seek, act, then backToDetails, which stores the
// mark that the next play of that part reads. Marks and settings outlive a test, so a test that
// depends on them writes its own starting values first, and one that changes settings puts usable
// values back.
class TvViewUiTest : public QObject
{
    Q_OBJECT

public:
    explicit TvViewUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    QQuickItem* shown(const QString& name) const { return findShownItem(content(), name); }
    FilmDetailsController* details() { return m_app->shell().registry().find<FilmDetailsController>(); }
    player::Player* player() { return details()->playback()->player(); }
    store::PlaybackMarkStore marks() { return m_app->store().playbackMarks(); }

    // Plays a part of the film in the television view and waits until it has loaded, paused.
    void play(qint64 partId)
    {
        // playLink takes a position in the film's part list, not an id, so the id is looked up
        // here and turned into an index. The list belongs to the details controller, which
        // initTestCase has filled by waiting for show_link.
        const QList<SeasonPart>& parts = details()->filmParts();
        const auto part = std::find_if(parts.cbegin(), parts.cend(), [&](const SeasonPart& p) { return p.id == partId; });
        QVERIFY2(part != parts.cend(), "the film lacks the part");
        // The spy is connected before playLink starts the load, so that it is listening when the
        // file reports itself loaded.
        QSignalSpy loaded(player(), &player::Player::fileLoaded);
        details()->playLink(int(part - parts.cbegin()));
        QVERIFY(details()->playback()->inTvMode());
        QVERIFY(loaded.wait(15000));
    }

    void seekAndWait(double seconds)
    {
        player()->seek(seconds);
        // The tolerance has to stay below the 0.1 second by which the delay test clears a cue's
        // start: a seek to 10.1 ends between 10.05 and 10.15, past a cue at 10.0 and short of one
        // at 10.3.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->position() - seconds) < 0.05, 10000);
    }

    void pressOnThePicture(Qt::Key key)
    {
        QQuickItem* stage = shown(QStringLiteral("playerStage"));
        QVERIFY(stage);
        // Key events go to the item with focus, which may be a button clicked earlier, so the
        // stage takes it back before each key.
        stage->forceActiveFocus();
        QTest::keyClick(window(), key);
    }

    QString shownSubtitle()
    {
        QQuickItem* line = shown(QStringLiteral("subtitleLine"));
        // No line on show and a line without text both give an empty string, so callers can
        // compare with QString() for "no subtitle".
        return line ? subtitleLineText(line) : QString();
    }

private slots:
    void initTestCase()
    {
        kinelo::test::startAtHome(m_service, m_app, m_home);
        Movie film;
        for (const Movie& cached : m_app->store().movieCache().all())
            if (cached.id == kFilm)
                film = cached;
        // When no cached film matches, film keeps its default id and this comparison stops the run
        // before anything is opened.
        QCOMPARE(film.id, kFilm);
        m_app->shell().registry().find<Navigation>()->openFilm(film);
        QTRY_COMPARE_WITH_TIMEOUT(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link,
                                  15000);
        // A toggle would hide subtitles that are already on, so it is used only when they are off.
        if (!details()->playback()->subtitlesVisible())
            details()->playback()->toggleSubtitles();
    }

    void cleanupTestCase() { m_app.reset(); }

    void playingAgainResumesWhereItWasLeft()
    {
        play(kFullLengthPart);
        seekAndWait(90);
        details()->playback()->backToDetails();
        // The mark is read straight after backToDetails, with no retry: leaving the view has to
        // have stored the position by the time it returns.
        QVERIFY(qAbs(marks().mark(store::PlaybackMarkStore::partKey(kFilm, kFullLengthPart))->position - 90) < 1);

        play(kFullLengthPart);
        // Allows for a resume a few seconds away from the mark; the message still names the marked
        // time, 90 seconds as 1:30.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->position() - 90) <= 5, 10000);
        const QString title = QStringLiteral("ادامه از 1:30");
        QTRY_COMPARE(m_app->shell().messageBar()->title(), title);
        QTRY_VERIFY(findShownText(content(), title));
        QTRY_VERIFY(findShownText(content(), QStringLiteral("از ابتدا")));
        saveScreenshot(window(), QStringLiteral("tv-view-resume-message"), 1200);

        QVERIFY(kinelo::test::clickItem(window(), QStringLiteral("messageBarAction")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() < 5, 10000);
        QTRY_VERIFY(!m_app->shell().messageBar()->showing());
        details()->playback()->backToDetails();
        // Leaving after the restart replaces the mark of 90 seconds with one near the start.
        QVERIFY(marks().mark(store::PlaybackMarkStore::partKey(kFilm, kFullLengthPart))->position < 5);
    }

    // A file left in its last twentieth, or in its first seconds, starts from the beginning.
    void startsAtTheBeginning_data()
    {
        QTest::addColumn<double>("left");
        // The last twentieth of 180 seconds begins at 171, so 175 lies inside it.
        QTest::newRow("watched to its end") << 175.0;
        QTest::newRow("barely begun") << 3.0;
    }

    void startsAtTheBeginning()
    {
        QFETCH(double, left);
        QVERIFY(marks().put(store::PlaybackMarkStore::partKey(kFilm, kFullLengthPart), {left, 180.0, 0}).ok());
        // The message bar is shared by all tests, so a message from an earlier one has to go
        // before this play can be judged by it.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->shell().messageBar()->showing(), 10000);
        play(kFullLengthPart);
        player()->play();
        // Reaching one second proves that the film is running, and the bound of 4 that it did not
        // resume at 175. The title check then rules out a resume message.
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() >= 1, 10000);
        QVERIFY(player()->position() < 4);
        QVERIFY(!m_app->shell().messageBar()->title().startsWith(QStringLiteral("ادامه")));
        details()->playback()->backToDetails();
    }

    void subtitleDelayMovesTheCuesOfThatFileOnly()
    {
        // Clears the position and the delay that earlier tests may have left for this part.
        QVERIFY(marks().put(store::PlaybackMarkStore::partKey(kFilm, kFullLengthPart), {0, 180.0, 0}).ok());
        play(kFullLengthPart);
        player()->pause();
        seekAndWait(10.1);
        QTRY_COMPARE(shownSubtitle(), kFirstCue);

        for (int press = 0; press < 3; ++press)
            pressOnThePicture(Qt::Key_X);
        // Each press of X adds 0.1 second. The comparison of doubles is approximate, so three
        // summed steps match 0.3 despite rounding.
        QTRY_COMPARE(player()->subtitleDelay(), 0.3);
        QQuickItem* indicator = shown(QStringLiteral("subtitleDelayIndicator"));
        QVERIFY(indicator);
        QCOMPARE(indicator->property("text").toString(), QStringLiteral("+0.3 s"));
        saveScreenshot(window(), QStringLiteral("tv-view-subtitle-delay"), 200);

        // With a delay of 0.3 the cue of 0:10 begins at 10.3, so the time that showed it before,
        // 10.1, is now too early and 10.4 is late enough.
        seekAndWait(10.1);
        QTRY_COMPARE(shownSubtitle(), QString());
        seekAndWait(10.4);
        QTRY_COMPARE(shownSubtitle(), kFirstCue);

        QVERIFY(kinelo::test::clickItem(window(), QStringLiteral("subtitleEarlierButton")));
        QTRY_COMPARE(player()->subtitleDelay(), 0.2);
        details()->playback()->backToDetails();
        // The player counts the delay in seconds and the mark in whole milliseconds, so 0.2 is
        // stored as 200.
        QCOMPARE(marks().mark(store::PlaybackMarkStore::partKey(kFilm, kFullLengthPart))->subtitleDelayMs, 200);

        // Switching to another part and back shows that the delay is kept by part: the short one
        // starts at 0 and the long one gets its 0.2 again.
        play(kShortPart);
        QTRY_COMPARE(player()->subtitleDelay(), 0.0);
        details()->playback()->backToDetails();
        play(kFullLengthPart);
        QTRY_COMPARE(player()->subtitleDelay(), 0.2);
        details()->playback()->backToDetails();
        // The short part may have no mark at all, so that is tested before the mark is read.
        QVERIFY(!marks().mark(store::PlaybackMarkStore::partKey(kFilm, kShortPart)) ||
                marks().mark(store::PlaybackMarkStore::partKey(kFilm, kShortPart))->subtitleDelayMs == 0);
    }

    // S takes the next of the settings' sizes, after the largest the smallest, and keeps it.
    void sizeKeyCyclesTheSettingsSizes()
    {
        // Starting at 17 lets three presses cover a plain step to 18, the wrap from the largest
        // size to 9, and the step after the wrap to 10.
        kinelo::test::seed(m_app->store().settings().setFontSizeSubtitle(17.0));
        play(kFullLengthPart);
        player()->pause();
        seekAndWait(20.5);
        QTRY_VERIFY(!shownSubtitle().isEmpty());
        QQuickItem* line = shown(QStringLiteral("subtitleLine"));
        for (const double size : {18.0, 9.0, 10.0}) {
            pressOnThePicture(Qt::Key_S);
            QTRY_COMPARE(details()->playback()->subtitleFontSize(), size);
            QCOMPARE(m_app->store().settings().fontSizeSubtitle(), size);
            // The line is drawn at 1.5 pixels per unit of size: 18 gives 27, 10 gives 15 and 9
            // gives 13.5. pixelSize() is a whole number, so half a pixel of tolerance accepts
            // either 13 or 14 for the last.
            QTRY_VERIFY(qAbs(line->property("font").value<QFont>().pixelSize() - size * 1.5) <= 0.5);
        }
        kinelo::test::seed(m_app->store().settings().setFontSizeSubtitle(14.0));
        details()->playback()->backToDetails();
    }

    // Colours chosen while a film plays (the settings route lies above the television view) show
    // on the line at once, without leaving the view.
    void aStyleChosenWhilePlayingShowsAtOnce()
    {
        play(kFullLengthPart);
        player()->pause();
        seekAndWait(20.5);
        QTRY_VERIFY(!shownSubtitle().isEmpty());
        QQuickItem* line = shown(QStringLiteral("subtitleLine"));
        QVERIFY(line);
        QCOMPARE(line->property("color").value<QColor>(), QColor(Qt::white));
        kinelo::test::seed(m_app->store().settings().setColorSubtitle(QStringLiteral("#FFFFEB3B")));
        kinelo::test::seed(m_app->store().settings().setBgcolorSubtitle(QStringLiteral("#CC1A237E")));
        // Both the setting and rgba() put alpha first, so the strings and the numbers correspond
        // digit by digit. Only the first colour is retried; the background, which is the line's
        // parent item, is compared once the text colour has changed.
        QTRY_COMPARE(line->property("color").value<QColor>().rgba(), 0xFFFFEB3Bu);
        QCOMPARE(line->parentItem()->property("color").value<QColor>().rgba(), 0xCC1A237Eu);
        QVERIFY(details()->playback()->inTvMode());
        saveScreenshot(window(), QStringLiteral("tv-view-style-changed-while-playing"), 200);
        // The text goes back to white, the colour this test itself expects at its start.
        kinelo::test::seed(m_app->store().settings().setColorSubtitle(QStringLiteral("#ffffff")));
        kinelo::test::seed(m_app->store().settings().setBgcolorSubtitle(QStringLiteral("#292929")));
        details()->playback()->backToDetails();
    }

    void questionMarkShowsTheKeys()
    {
        play(kFullLengthPart);
        player()->pause();
        pressOnThePicture(Qt::Key_Question);
        QTRY_VERIFY(shown(QStringLiteral("keyHelpOverlay")));
        for (const QString& text : {QStringLiteral("Z"), QStringLiteral("X"), QStringLiteral("S"),
                                    QStringLiteral("زیرنویس ۱۰۰ میلی‌ثانیه زودتر"), QStringLiteral("تمام صفحه")})
            QVERIFY2(findShownText(content(), text), qPrintable(text));
        saveScreenshot(window(), QStringLiteral("tv-view-key-help"), 200);
        // Sent to the window without moving focus to the stage, so that whatever holds focus while
        // the help is open receives it.
        QTest::keyClick(window(), Qt::Key_Escape); // closes the help, not the television view
        QTRY_VERIFY(!shown(QStringLiteral("keyHelpOverlay")));
        QVERIFY(details()->playback()->inTvMode());
        details()->playback()->backToDetails();
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<TvViewUiTest>(argc, argv);
}

#include "tst_tv_view_ui.moc"

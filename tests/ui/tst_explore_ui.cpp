#include "app/application.h"
#include "app/navigation.h"
#include "app/router.h"
#include "app/theme.h"
#include "player/player.h"
#include "screens/explore/explore_controller.h"
#include "support/ui_harness.h"

#include <QGuiApplication>
#include <QQuickItem>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::player::Player;
using kinelo::test::findShownItem;
using kinelo::test::itemsNamed;
using kinelo::test::saveScreenshot;
using kinelo::test::turnWheel;

// The explore feed on page 0 of the home window: the skeleton, trailers that play while they are
// in view, the players kept only near the view, the wheel, the volume, the tap and the bookmark.
// The service's trailers last 4 seconds: a trailer that plays to its end stops on its last picture.
class ExploreUiTest : public QObject
{
    Q_OBJECT

public:
    explicit ExploreUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    DevServer m_service;
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    QQuickItem* shown(const QString& name) const { return findShownItem(content(), name); }
    ExploreController* explore() { return m_app->shell().registry().find<ExploreController>(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    QQuickItem* feed() const { return shown(QStringLiteral("exploreList")); }
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // The entry the feed draws for row, or null.
    QQuickItem* entry(int row) const
    {
        for (QQuickItem* item : itemsNamed(feed(), QStringLiteral("exploreEntry")))
            if (item->property("index").toInt() == row && item->isVisible())
                return item;
        return nullptr;
    }
    double fraction(int row) const { return entry(row)->property("visibleFraction").toDouble(); }
    void scrollTo(double contentY) { feed()->setProperty("contentY", contentY); }
    double scrollEnd() const
    {
        return feed()->property("contentHeight").toDouble() - feed()->height() + feed()->property("originY").toDouble();
    }
    // Scrolls half a view at a time, the next pages coming as the end nears, until the entry at
    // row is drawn; then brings its top to the top of the feed.
    void showEntry(int row)
    {
        while (!entry(row)) {
            const double end = scrollEnd();
            const double contentY = feed()->property("contentY").toDouble();
            if (contentY >= end - 1)
                QTRY_VERIFY_WITH_TIMEOUT(scrollEnd() > end + 1, 10000);
            scrollTo(std::min(contentY + feed()->height() / 2, scrollEnd()));
            QMetaObject::invokeMethod(feed(), "forceLayout");
        }
        scrollTo(entry(row)->y());
        QTRY_COMPARE(fraction(row), 1.0);
    }
    void openExplore()
    {
        navigation()->switchPage(Navigation::Explore);
        QTRY_VERIFY(feed());
        QTRY_VERIFY_WITH_TIMEOUT(!explore()->loading(), 10000);
        QTRY_VERIFY(entry(0));
    }
    bool playing(int row) const
    {
        Player* player = const_cast<ExploreUiTest*>(this)->explore()->playerAt(row);
        return player && !player->paused();
    }

private slots:
    void initTestCase() { kinelo::test::startAtHome(m_service, m_app, m_home); }
    void cleanupTestCase() { m_app.reset(); }

    void theSkeletonShowsUntilTheFirstPage()
    {
        faults({{"stall_headers", QJsonObject{{"path", "/api/explore"}}}});
        m_app->shell().router()->replaceAll(QStringLiteral("/home"));
        QTRY_VERIFY(explore());
        navigation()->switchPage(Navigation::Explore);
        QTRY_VERIFY(shown(QStringLiteral("exploreSkeleton")));
        QVERIFY(explore()->loading());
        QCOMPARE(explore()->livePlayerCount(), 0);
        saveScreenshot(window(), QStringLiteral("explore-skeleton"), 800);

        faults({});
        QTRY_VERIFY_WITH_TIMEOUT(!explore()->loading(), 10000);
        QTRY_VERIFY(!shown(QStringLiteral("exploreSkeleton")));
        QTRY_VERIFY(entry(0));
        const Movie first = explore()->items()->filmAt(0).value();
        QTRY_VERIFY(kinelo::test::findShownText(entry(0), first.name_en));
        QTRY_VERIFY(playing(0));
        saveScreenshot(window(), QStringLiteral("explore-playing-light"), 1500);
        m_app->theme().setDark(true);
        saveScreenshot(window(), QStringLiteral("explore-playing-dark"), 800);
        m_app->theme().setDark(false);
    }

    // Of two entries half in view neither plays; the one scrolled 80 % into view starts.
    void onlyAnEntryMostlyInViewPlays()
    {
        openExplore();
        scrollTo(entry(0)->y() + entry(0)->height() / 2);
        QTRY_COMPARE(fraction(0), 0.5);
        QTRY_VERIFY(entry(1));
        QVERIFY(fraction(1) > 0.3);
        QVERIFY(fraction(1) < 0.8);
        QTRY_VERIFY(!playing(0));
        QTRY_VERIFY(explore()->playerAt(1));
        QVERIFY(!playing(1));

        scrollTo(entry(1)->y());
        QTRY_COMPARE(fraction(1), 1.0);
        QTRY_VERIFY(playing(1));
        QVERIFY(!playing(0));
    }

    // Far down the feed only the entries near the view hold a player; an entry that comes back
    // goes on from where it was left, as loud as it was.
    void playersStayNearTheView()
    {
        openExplore();
        showEntry(1);
        QTRY_VERIFY(playing(1));
        explore()->playerAt(1)->setVolume(35);
        QTRY_VERIFY_WITH_TIMEOUT(explore()->playerAt(1)->position() > 1.0, 10000);

        showEntry(20);
        QTRY_VERIFY(playing(20));
        QVERIFY(explore()->livePlayerCount() <= 6);
        QCOMPARE(explore()->playerAt(1), nullptr);
        QVERIFY(explore()->items()->rowCount() > 20);

        scrollTo(0);
        showEntry(1);
        Player* again = nullptr;
        QTRY_VERIFY((again = explore()->playerAt(1)));
        QTRY_COMPARE(again->volume(), 35.0);
        QTRY_VERIFY(again->position() >= 1.0);
    }

    // Ten clicks of the wheel over the video scroll the feed on a desktop, the volume as it was; a
    // tap pauses and plays.
    void theWheelOverTheVideoScrollsTheFeed()
    {
        openExplore();
        showEntry(2);
        QTRY_VERIFY(playing(2));
        Player* player = explore()->playerAt(2);
        player->setVolume(80);
        QTRY_COMPARE(player->volume(), 80.0);
        QQuickItem* video = entry(2)->findChild<QQuickItem*>(QStringLiteral("exploreVideo"));
        const QPointF centre = video->mapToScene({video->width() / 2, video->height() / 2});
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_VERIFY(!playing(2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_VERIFY(playing(2));

        const double contentY = feed()->property("contentY").toDouble();
        for (int click = 0; click < 10; ++click)
            turnWheel(window(), centre, -120);
        // How far depends on how quickly the clicks come, as the feed flicks by their speed.
        QTRY_VERIFY_WITH_TIMEOUT(feed()->property("contentY").toDouble() > contentY + 20, 10000);
        QTRY_VERIFY(!feed()->property("moving").toBool());
        saveScreenshot(window(), QStringLiteral("explore-wheel-scrolled"));
        // The entry may have been scrolled far enough to let its player go: the one it has back
        // plays as loud as before.
        scrollTo(0);
        showEntry(2);
        QTRY_VERIFY((player = explore()->playerAt(2)));
        QTRY_COMPARE(player->volume(), 80.0);
    }

    // The volume moves by 5 within 0 to 100 with the wheel over its control, and with Up and Down
    // while the entry has the keyboard; the feed stays where it is.
    void theVolumeTakesItsOwnWheelAndTheArrows()
    {
        openExplore();
        showEntry(3);
        Player* player = nullptr;
        QTRY_VERIFY((player = explore()->playerAt(3)));
        player->setVolume(100);
        QTRY_COMPARE(player->volume(), 100.0);
        QQuickItem* volume = nullptr;
        QTRY_VERIFY((volume = kinelo::test::findShownItem(entry(3), QStringLiteral("volumeControl"))));
        const QPointF control = volume->mapToScene({volume->width() / 2, volume->height() / 2});
        const double contentY = feed()->property("contentY").toDouble();
        turnWheel(window(), control, 120);
        QTest::qWait(100);
        QCOMPARE(player->volume(), 100.0);
        turnWheel(window(), control, -120);
        QTRY_COMPARE(player->volume(), 95.0);
        turnWheel(window(), control, -120);
        QTRY_COMPARE(player->volume(), 90.0);

        // From the film's heading and from the picture, the entry's stops before the volume's own.
        for (const char* stop : {"exploreFilmButton", "playerStage"}) {
            entry(3)->findChild<QQuickItem*>(QLatin1String(stop))->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window(), Qt::Key_Down);
            QTRY_COMPARE(player->volume(), 85.0);
            QTest::keyClick(window(), Qt::Key_Up);
            QTRY_COMPARE(player->volume(), 90.0);
        }
        QCOMPARE(feed()->property("contentY").toDouble(), contentY);
        QCOMPARE(navigation()->currentPage(), Navigation::Explore);
        saveScreenshot(window(), QStringLiteral("explore-volume"));
    }

    void theBookmarkTurnsAndSavesTheFilm()
    {
        openExplore();
        showEntry(0);
        QQuickItem* bookmark = entry(0)->findChild<QQuickItem*>(QStringLiteral("savedButton"));
        QVERIFY(bookmark);
        const qint64 id = explore()->items()->filmAt(0)->id;
        const bool before = m_app->store().savedFilms().isSaved(id);
        QCOMPARE(bookmark->property("saved").toBool(), before);
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          bookmark->mapToScene({bookmark->width() / 2, bookmark->height() / 2}).toPoint());
        QTRY_COMPARE(bookmark->property("saved").toBool(), !before);
        QCOMPARE(m_app->store().savedFilms().isSaved(id), !before);
        saveScreenshot(window(), QStringLiteral("explore-bookmark"));
    }

    // Another page of the home window silences the feed and lets its players go; back on page 0
    // the entry in view plays on from where it was.
    void leavingThePageReleasesEveryPlayer()
    {
        openExplore();
        showEntry(0);
        QTRY_VERIFY(playing(0));
        QTRY_VERIFY_WITH_TIMEOUT(explore()->playerAt(0)->position() > 1.0, 10000);
        navigation()->switchPage(Navigation::Feed);
        QTRY_COMPARE(explore()->livePlayerCount(), 0);
        navigation()->switchPage(Navigation::Explore);
        QTRY_VERIFY(explore()->playerAt(0));
        QTRY_VERIFY(explore()->playerAt(0)->position() >= 1.0);
    }

    void theHeadingOpensTheFilm()
    {
        openExplore();
        showEntry(0);
        QQuickItem* heading = entry(0)->findChild<QQuickItem*>(QStringLiteral("exploreHeading"));
        QTest::mouseClick(window(), Qt::LeftButton, {}, heading->mapToScene({heading->width() / 2, heading->height() / 2}).toPoint());
        QTRY_COMPARE(navigation()->currentPage(), Navigation::Details);
        QCOMPARE(m_app->store().movieCache().activeFilm()->id, explore()->items()->filmAt(0)->id);
        QTRY_VERIFY(!playing(0));
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<ExploreUiTest>(argc, argv);
}

#include "tst_explore_ui.moc"

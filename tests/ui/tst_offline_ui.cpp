/*
 * Checks what still works once the service has gone. initTestCase() runs the application with the
 * service up, saves one film, plants a finished download of another, then shuts both down and
 * starts a second application on the same install file. The tests after that form one path through
 * that second application and depend on their order: the retry view leads offline to the home
 * window, then come the saved films, the download, a film's details and the return to the loading
 * screen. What they look for comes from the store that the first application filled.
 */
#include "app/application.h"
#include "app/navigation.h"
#include "main/composition.h"
#include "net/failure_messages.h"
#include "player/player.h"
#include "screens/details/film_details_controller.h"
#include "screens/downloads/downloads_controller.h"
#include "support/devserver_fixture.h"
#include "support/ui_harness.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QStandardPaths>
#include <algorithm>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::findShownText;
using kinelo::test::saveScreenshot;

// The program without its service: a first start stores the catalogue, a film is saved and a file
// has been downloaded; then the service is gone, and the user goes on without it.
class OfflineUiTest : public QObject
{
    Q_OBJECT

public:
    explicit OfflineUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    // Held by pointer so that the service can be ended in the middle of the run while the test
    // object lives on.
    std::unique_ptr<DevServer> m_service = std::make_unique<DevServer>();
    std::unique_ptr<Application> m_app;
    QString m_installFile;
    // Copies of two cached films, kept here because the application they came from is destroyed
    // before the tests use them.
    Movie m_saved;
    Movie m_downloaded;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    FilmDetailsController* details() { return m_app->shell().registry().find<FilmDetailsController>(); }
    DownloadsController* downloads() { return m_app->shell().registry().find<DownloadsController>(); }

    // A finished download of the service's first film, as the engine leaves one: the file in the
    // Downloads folder and its record marked done.
    void addFinishedDownload(const Movie& film)
    {
        // The sample video lies in a media folder beside the development server's executable, so
        // its path is worked out from there.
        const QString media = QFileInfo(QStringLiteral(KINELO_DEVSERVER_PATH)).dir().filePath(QStringLiteral("media/part-480p.mp4"));
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("film-480p.mp4"));
        // QFile::copy() doesn't overwrite, so this fails if a file of that name is already in the
        // folder.
        QVERIFY2(QFile::copy(media, path), qPrintable(media));
        DownloadRecord record;
        record.film = film;
        record.url = QStringLiteral("https://files.example/film-480p.mp4");
        record.size = QFileInfo(path).size();
        record.path = path;
        // The done flag and a progress of 1.0 go together with the real size and path of the
        // copied file, so the record matches what is on disk.
        record.done = true;
        record.progress = 1.0;
        record.title = QStringLiteral("کیفیت 480");
        QVERIFY(m_app->store().downloads().add(record).key.has_value());
    }

private slots:
    void initTestCase()
    {
        kinelo::test::startAtHome(*m_service, m_app, m_home);
        const QList<Movie> cached = m_app->store().movieCache().all();
        // Two films are needed so that the saved one and the downloaded one differ, and each page
        // can be checked for its own film.
        QVERIFY(cached.size() >= 2);
        m_saved = cached[0];
        m_downloaded = cached[1];
        QVERIFY(m_app->store().savedFilms().toggleSavedFilm(m_saved).ok());
        addFinishedDownload(m_downloaded);
        m_installFile = QDir(m_home).filePath(QStringLiteral("kinelo-install.ini"));

        // The first application is gone before the service stops, and both are gone before the
        // second one starts. It therefore meets a missing service from its very first request.
        m_app.reset();
        m_service.reset();
        m_app = std::make_unique<Application>(QStringList{m_installFile}, kinelo::app::composition());
        QVERIFY2(m_app->start(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void theRetryViewOffersToGoOnWithoutTheService()
    {
        // The retry view appears only after the application has failed to reach the service, hence
        // the longer wait of 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(findShownText(content(), QStringLiteral("ادامه بدون اتصال")), 15000);
        QVERIFY(findShownText(content(), QStringLiteral("ارتباط مجدد")));
        saveScreenshot(window(), QStringLiteral("offline_retry"));
        QVERIFY(kinelo::test::clickItem(window(), QStringLiteral("goOfflineButton")));
        QTRY_COMPARE(m_app->shell().router()->currentRoute(), QStringLiteral("/home"));
    }

    void theHomeWindowShowsTheLastCatalogue()
    {
        QVERIFY(m_app->shell().workingOffline());
        QTRY_VERIFY(kinelo::test::findShownItem(content(), QStringLiteral("offlineNotice")));
        const QList<Movie> cached = m_app->store().movieCache().all();
        // One cached title on screen is enough, since the window need not have room for all of
        // them.
        QTRY_VERIFY(std::any_of(cached.cbegin(), cached.cend(),
                                [&](const Movie& film) { return findShownText(content(), film.name_fa); }));
        saveScreenshot(window(), QStringLiteral("offline_home"));
    }

    void savedFilmsAreThere()
    {
        navigation()->switchPage(Navigation::Saved);
        QTRY_VERIFY(findShownText(content(), m_saved.name_fa));
    }

    void aFinishedDownloadPlays()
    {
        navigation()->switchPage(Navigation::Downloads);
        QTRY_VERIFY(findShownText(content(), m_downloaded.name_fa));
        // Row 0 is the planted download, the only one this test has added.
        downloads()->playAt(0);
        QTRY_VERIFY(details()->playback()->inTvMode());
        // A position above 0.3 shows that playback really moves on, which the playing flag alone
        // would not.
        QTRY_VERIFY_WITH_TIMEOUT(details()->playback()->player()->playing() && details()->playback()->player()->position() > 0.3, 15000);
        // Back first closes a message bar that shows, then leaves the TV view.
        QTRY_VERIFY((m_app->shell().goBack(), !details()->playback()->inTvMode()));
    }

    void aFilmsDetailsSayTheServiceCannotBeReached()
    {
        navigation()->openFilm(m_saved);
        QTRY_VERIFY(details()->linksFailed());
        // The message must already be up when the links are marked as failed, so it is checked
        // without polling.
        QVERIFY(m_app->shell().messageBar()->holds(net::messages::kWorkingOffline.title, net::messages::kWorkingOffline.text));
        kinelo::test::expectMessageBar(*m_app, net::messages::kWorkingOffline.title, net::messages::kWorkingOffline.text);
    }

    void tryingAgainGoesBackToTheLoadingScreen()
    {
        // The page in this picture is the film opened by the test before.
        saveScreenshot(window(), QStringLiteral("offline_details"));
        // A click while the page still settles from the TV view can go astray: click until it lands.
        QTRY_VERIFY((void(kinelo::test::clickItem(window(), QStringLiteral("tryServiceAgainButton"))),
                     m_app->shell().router()->currentRoute() == QLatin1String("/loadin")));
        QVERIFY(!m_app->shell().workingOffline());
        // The service is still gone, so the new attempt ends at the same offer to go on without
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(findShownText(content(), QStringLiteral("ادامه بدون اتصال")), 15000);
    }

    void cleanupTestCase() { m_app.reset(); }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<OfflineUiTest>(argc, argv);
}

#include "tst_offline_ui.moc"

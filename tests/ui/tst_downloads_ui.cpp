/*
 * Drives one application window against a local service, from the empty downloads page through the
 * start, pause, resume, playback and removal of two transfers. Qt Test runs the slots in the order
 * they are declared, and they share state: the film opened for its links stays the current film,
 * its video becomes row 0 of the downloads and its subtitle row 1. Speed limits set in the service
 * hold a transfer unfinished long enough to be looked at, and are lifted before it has to finish.
 * The checks read both the controllers and the items on screen.
 */
#include "app/application.h"
#include "app/navigation.h"
#include "main/composition.h"
#include "player/player.h"
#include "screens/details/film_details_controller.h"
#include "screens/downloads/downloads_controller.h"
#include "support/devserver_fixture.h"
#include "support/ui_harness.h"
#include "support/url_catcher.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QQuickItem>
#include <QTemporaryDir>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::clickItem;
using kinelo::test::findVisibleItem;
using kinelo::test::saveScreenshot;

// The links area of the details page, the link options sheet and the downloads page against
// the development service, with the transfers they start.
class DownloadsUiTest : public QObject
{
    Q_OBJECT

public:
    explicit DownloadsUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    // Declared before m_app, so it is destroyed after it and outlives the application that talks
    // to it.
    DevServer m_service;
    std::unique_ptr<Application> m_app;
    // Read once in initTestCase from the service's basic data; filmId finds nothing before that.
    QJsonArray m_films;

    QQuickWindow* window() const { return m_app->window(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    FilmDetailsController* details() { return m_app->shell().registry().find<FilmDetailsController>(); }
    DownloadsController* downloads() { return m_app->shell().registry().find<DownloadsController>(); }
    // A limit set in one slot carries into the next, and the slots send an empty object to lift
    // it.
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }

    // The first series of the service with at least two seasons, or its first film with a subtitle.
    qint64 filmId(bool series)
    {
        for (const QJsonValue& film : m_films) {
            const qint64 id = film["id"].toInteger();
            if (film["is_serial"].toBool() != series)
                continue;
            // The number of seasons comes only with the full information, so each candidate of the
            // right kind costs one request. A series with 1 entry in links is passed over, one
            // with 2 is taken.
            const QJsonArray links = m_service.api(QStringLiteral("/api/get_full_information/%1").arg(id))
                                         .value("result").toObject().value("links").toArray();
            if (series ? links.size() >= 2 : film["has_subtitle"].toBool())
                return id;
        }
        // No film has matched. openFilm looks this value up in the cache like any other id and
        // stops at its check when it is absent.
        return -1;
    }

    void openFilm(bool series)
    {
        const qint64 id = filmId(series);
        // Held in a local because the iterator found below points into it and is dereferenced for
        // the navigation call.
        const auto cached = m_app->store().movieCache().all();
        const auto film = std::find_if(cached.cbegin(), cached.cend(), [&](const Movie& m) { return m.id == id; });
        QVERIFY(film != cached.cend());
        navigation()->openFilm(*film);
        // Once the links are shown, callers can read the seasons and parts of the film without
        // waiting themselves.
        QTRY_COMPARE_WITH_TIMEOUT(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link,
                                  10000);
    }

    // Scrolls the page that holds item so that item shows near its top.
    static void scrollTo(QQuickItem* item)
    {
        for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
            if (parent->inherits("QQuickFlickable")) {
                QQuickItem* content = parent->property("contentItem").value<QQuickItem*>();
                // Measured against the content item and not the window, so the result does not
                // depend on how far the page is already scrolled.
                const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
                // Keeps the target within the scrollable range. With a content height of 1500 and
                // a page height of 700 the limit is 800: an item at 900 scrolls to 700, one at
                // 1200 stops at 800 and one at 50 stays at 0. Content shorter than the page gives
                // 0.
                const qreal maxY = std::max(0.0, parent->property("contentHeight").toReal() - parent->height());
                parent->setProperty("contentY", std::min(maxY, std::max(0.0, y - 200)));
                return;
            }
        }
    }

    // Picks the first part of the current film that has a subtitle and whose file is an .mkv. The
    // file name is the last path segment in Base64: "bW92aWUubWt2" decodes to "movie.mkv" and
    // matches. Without a match an empty part comes back, which the film's slot detects by its
    // missing file.
    SeasonPart bigPart()
    {
        for (const SeasonPart& part : details()->filmParts())
            if (part.subtitle && QByteArray::fromBase64(part.file->section('/', -1).toLatin1()).endsWith(".mkv"))
                return part;
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_service.start());
        m_films = m_service.api(QStringLiteral("/api/basic_data")).value("result").toObject().value("movies").toArray();
        // The service has to be running by now, as the install file is written with its discovery
        // address and key.
        m_app = std::make_unique<Application>(QStringList{
            kinelo::test::writeInstallFile(m_home, m_service.discoveryUrl(), m_service.key())}, kinelo::app::composition());
        QVERIFY2(m_app->start(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->shell().router()->currentRoute(), QStringLiteral("/home"), 15000);
        // Later slots store files, so the run stops here if there is no folder for them.
        QVERIFY(DownloadsController::downloadsFolder());
    }

    // Ends the application while the service is still there to answer it.
    void cleanupTestCase() { m_app.reset(); }

    // Has to come before the slots that start downloads, since the list is expected to have no
    // entries yet.
    void anEmptyListShowsThePicture()
    {
        navigation()->switchPage(Navigation::Downloads);
        QVERIFY(downloads()->isEmpty());
        QVERIFY(!findVisibleItem(window()->contentItem(), QStringLiteral("downloadsList")));
        saveScreenshot(window(), QStringLiteral("downloads-empty"));
    }

    void theLinksOfASeriesHaveATabPerSeason()
    {
        openFilm(true);
        QQuickItem* tabs = findVisibleItem(window()->contentItem(), QStringLiteral("seasonTabs"));
        QVERIFY(tabs);
        // The second tab and the second season are used below, so one season would not do.
        QVERIFY(details()->seasonList().size() >= 2);
        QCOMPARE(tabs->property("count").toInt(), details()->seasonList().size());
        tabs->setProperty("currentIndex", 1);
        QQuickItem* parts = findVisibleItem(window()->contentItem(), QStringLiteral("seasonParts"));
        QVERIFY(parts);
        // The parts follow the tab with a delay, hence the retry instead of a direct comparison.
        QTRY_COMPARE(parts->property("count").toInt(), details()->seasonList().at(1).parts.size());
        scrollTo(tabs);
        saveScreenshot(window(), QStringLiteral("links-series"));
        m_app->theme().chooseDarkMode(true);
        saveScreenshot(window(), QStringLiteral("links-series-dark"));
        // Back to light, so that the pictures of the following slots do not come out dark.
        m_app->theme().chooseDarkMode(false);
    }

    void theLinksOfAFilmOfferTheFileInTheSheet()
    {
        // Slows the video down enough for the next slot to find it still running and pause it.
        faults({{"rate_limit", QJsonObject{{"bytes_per_second", 400000}}}});
        openFilm(false);
        QVERIFY(!findVisibleItem(window()->contentItem(), QStringLiteral("seenMark")));
        // Playing the link and going back is what brings up the seen mark, which was absent just
        // before. The link also stays behind as the last one played, and
        // aFinishedFilmPlaysWithItsDownloadedSubtitle compares against it.
        details()->playLink(0);
        QVERIFY(details()->playback()->inTvMode());
        details()->playback()->backToDetails();
        QTRY_VERIFY(findVisibleItem(window()->contentItem(), QStringLiteral("seenMark")));
        QQuickItem* play = findVisibleItem(window()->contentItem(), QStringLiteral("playPart"));
        QVERIFY(play);
        scrollTo(play);
        saveScreenshot(window(), QStringLiteral("links-film"));

        const SeasonPart part = bigPart();
        QVERIFY(part.file);
        // Only opens the offer; the transfer starts with the choice clicked in the sheet. The flag
        // is true for the video here and false for the subtitle in aSubtitleEntryGetsItsMark.
        downloads()->requestDownload(*details()->currentFilm(), part.title, true, part);
        QVERIFY(downloads()->offerOpen());
        saveScreenshot(window(), QStringLiteral("link-options-sheet"));
        // The choice lies over the navigation bar: the click is the sheet's alone (the bar
        // would switch the page while the click is delivered).
        const Navigation::Page page = navigation()->currentPage();
        QVERIFY(clickItem(window(), QStringLiteral("directDownloadChoice")));
        QCOMPARE(navigation()->currentPage(), page);
        QTRY_VERIFY(!downloads()->offerOpen());
        QCOMPARE(downloads()->downloads().size(), 1);
    }

    void theDownloadsPageFollowsTheTransfer()
    {
        navigation()->switchPage(Navigation::Downloads);
        // value(0) gives a default entry for an empty list, so the retry can poll without a check
        // on the size.
        QTRY_VERIFY(downloads()->downloads().value(0).progress > 0.3);
        QVERIFY(findVisibleItem(window()->contentItem(), QStringLiteral("downloadsList")));
        saveScreenshot(window(), QStringLiteral("downloads-running"), 100);
        QVERIFY(!findVisibleItem(window()->contentItem(), QStringLiteral("openDownloaded")));
        QVERIFY(!findVisibleItem(window()->contentItem(), QStringLiteral("showDownloaded")));

        downloads()->pauseAt(0);
        QTRY_COMPARE(m_app->shell().messageBar()->message(), QStringLiteral("دانلود متوقف شد!"));
        saveScreenshot(window(), QStringLiteral("downloads-stopped"), 1200);

        // The limit goes before the resume, so that the rest of the file arrives within the 20
        // seconds allowed below.
        faults({});
        downloads()->resumeAt(0);
        QTRY_VERIFY_WITH_TIMEOUT(downloads()->downloads().value(0).done, 20000);
        QTRY_VERIFY(findVisibleItem(window()->contentItem(), QStringLiteral("playDownloaded")));
        QCOMPARE(downloads()->unfinishedCount(), 0);

        // Its file opens with the desktop's program.
        {
            // Catches the opened address for the length of this block only. The comparison with a
            // list of one also fails if the click opens the file twice.
            const kinelo::test::UrlCatcher catcher;
            QVERIFY(clickItem(window(), QStringLiteral("openDownloaded")));
            QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(downloads()->downloads().value(0).path)});
        }
        QVERIFY(findVisibleItem(window()->contentItem(), QStringLiteral("showDownloaded")));
    }

    void aSubtitleEntryGetsItsMark()
    {
        // Far slower than for the video, because the entry must still be unfinished at the checks
        // right after it starts.
        faults({{"rate_limit", QJsonObject{{"bytes_per_second", 2000}}}});
        downloads()->requestDownload(*details()->currentFilm(), bigPart().title, false, bigPart());
        downloads()->downloadOffered();
        QCOMPARE(downloads()->unfinishedCount(), 1);
        QVERIFY(!findVisibleItem(window()->contentItem(), QStringLiteral("subtitleDone")));
        faults({});
        // The new entry is row 1, behind the finished video. Pausing and resuming after the limit
        // is lifted restarts it under the new setting.
        downloads()->pauseAt(1);
        downloads()->resumeAt(1);
        QTRY_VERIFY_WITH_TIMEOUT(downloads()->downloads().value(1).done, 10000);
        QTRY_VERIFY(findVisibleItem(window()->contentItem(), QStringLiteral("subtitleDone")));
        // The pause put up a message, which would otherwise be in the picture.
        m_app->shell().messageBar()->dismiss();
        saveScreenshot(window(), QStringLiteral("downloads-complete-and-subtitle"), 1500);
        m_app->theme().chooseDarkMode(true);
        saveScreenshot(window(), QStringLiteral("downloads-complete-and-subtitle-dark"));
        m_app->theme().chooseDarkMode(false);
    }

    void aFinishedFilmPlaysWithItsDownloadedSubtitle()
    {
        // Read before the click, so that it still holds the link streamed from the details page.
        const QString streamedLast = details()->playback()->playingLink();
        QVERIFY(clickItem(window(), QStringLiteral("playDownloaded")));
        QTRY_COMPARE(navigation()->currentPage(), Navigation::Details);
        QVERIFY(details()->playback()->inTvMode());
        QCOMPARE(details()->playback()->playingLink(), streamedLast); // a report never carries the local path
        QTRY_VERIFY_WITH_TIMEOUT(details()->playback()->player()->subtitleText().contains(QStringLiteral("Kinelo")), 10000);
        // Stops on the moment the subtitle text is there, so that the picture taken later still
        // has it.
        details()->playback()->player()->pause();
        // A toggle without this check would hide subtitles that are already visible.
        if (!details()->playback()->subtitlesVisible())
            details()->playback()->toggleSubtitles();
        m_app->shell().messageBar()->dismiss();
        saveScreenshot(window(), QStringLiteral("tv-downloaded-film"), 1500);
    }

    // Gives the item drawn for a row, or null when the list is not visible or has no item for that
    // row. Qt Test does not run it as a test although it stands among the slots, because it takes
    // a parameter and returns a value.
    QQuickItem* entry(int row)
    {
        QQuickItem* list = findVisibleItem(window()->contentItem(), QStringLiteral("downloadsList"));
        if (!list)
            return nullptr;
        QQuickItem* found = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, row));
        return found;
    }

    void aDoubleTapOnACompleteEntryIsRefused()
    {
        navigation()->switchPage(Navigation::Downloads);
        // The text awaited below is the one a pause shows, so a message left from an earlier slot
        // has to be gone first.
        m_app->shell().messageBar()->dismiss();
        QTRY_VERIFY(!m_app->shell().messageBar()->showing());
        QQuickItem* film = entry(0);
        QVERIFY(film);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, film->mapToScene(QPointF(film->width() / 2, 20)).toPoint());
        QTRY_COMPARE(m_app->shell().messageBar()->message(), QStringLiteral("دانلود متوقف شد!"));
        QVERIFY(downloads()->downloads().value(0).done);
    }

    void removingTheEntriesEmptiesThePage()
    {
        navigation()->switchPage(Navigation::Downloads);
        // Both paths are read now, because the entries that hold them are gone when the files are
        // checked.
        const QString path = downloads()->downloads().value(0).path;
        const QString subtitlePath = downloads()->downloads().value(1).path;
        QQuickItem* subtitle = entry(1);
        QVERIFY(subtitle);
        // Drags left by two fifths of the width in ten steps. For an entry 500 wide the press is
        // at 300, each step moves 20 and the release is at 100, where the last step ended.
        const QPoint start = subtitle->mapToScene(QPointF(subtitle->width() * 0.6, subtitle->height() / 2)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window(), start - QPoint(step * int(subtitle->width()) / 25, 0), 10);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, start - QPoint(int(subtitle->width()) * 2 / 5, 0));
        QQuickItem* deleteAction = findVisibleItem(subtitle, QStringLiteral("deleteAction"));
        QVERIFY(deleteAction);
        // The action slides in from the right, so its left edge must have come inside the window
        // before it can be clicked.
        QTRY_VERIFY(deleteAction->mapToScene(QPointF(0, 0)).x() < window()->width());
        saveScreenshot(window(), QStringLiteral("downloads-delete-action"));
        QVERIFY(clickItem(window(), QStringLiteral("deleteAction")));
        QTRY_COMPARE(downloads()->downloads().size(), 1);
        QVERIFY(!QFileInfo::exists(subtitlePath));
        // With the subtitle's row 1 removed first, the video is still at row 0.
        downloads()->removeAt(0);
        QVERIFY(!QFileInfo::exists(path));
        QTRY_VERIFY(!findVisibleItem(window()->contentItem(), QStringLiteral("downloadsList")));
        QCOMPARE(downloads()->unfinishedCount(), 0);
    }
};

int main(int argc, char* argv[])
{
    return kinelo::test::runScreenTest<DownloadsUiTest>(argc, argv);
}

#include "tst_downloads_ui.moc"

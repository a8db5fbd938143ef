/*
 * Takes one running program from a refused start-up through the home window to the film details,
 * the television view and the comments. Qt Test runs the private slots in the order they are
 * declared, and they share one Application, one service and one local store, so the order matters.
 * The first test needs the refusal set up in initTestCase, the second clears it and fills the
 * store, and later tests pick their films from the movie cache by index. Faults set through
 * /admin/faults steer the service's answers, and an empty object clears them again. Tests that
 * open the details go back to the feed page at their end.
 */
#include "app/application.h"
#include "app/navigation.h"
#include "catalogue/film_files.h"
#include "main/composition.h"
#include "net/crypto.h"
#include "player/player.h"
#include "screens/details/film_details_controller.h"
#include "screens/loading/loading_controller.h"
#include "support/player_scene.h"
#include "support/ui_harness.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::clickItem;
using kinelo::test::findShownText;
using kinelo::test::missingText;
using kinelo::test::notClearlyDarker;
using kinelo::test::saveScreenshot;
using kinelo::test::showsErrorPicture;
using kinelo::test::subtitleLineText;

// The program started against the development service: the loading screen, the update demand,
// the start-up data as the service gave it, and the home window.
class HomeUiTest : public QObject
{
    Q_OBJECT

public:
    // home is the folder handed to writeInstallFile, which initTestCase uses to tell the program
    // where its service is.
    explicit HomeUiTest(QString home) : m_home(std::move(home)) {}

private:
    QString m_home;
    // Declared before m_app, so that on destruction the program goes first and the service it
    // talks to goes after it.
    DevServer m_service;
    // Empty until initTestCase has run; the helpers below dereference it without a check.
    std::unique_ptr<Application> m_app;

    QQuickWindow* window() const { return m_app->window(); }
    QQuickItem* content() const { return window()->contentItem(); }
    // Searches anew on each call, so inside a QTRY check it finds an item that is created or shown
    // while the check waits.
    QQuickItem* shownItem(const char* name) const { return kinelo::test::findShownItem(content(), QLatin1String(name)); }
    // The controllers are looked up in the registry at each call rather than kept in members, so a
    // call made after a change of route gets the one registered then.
    FilmDetailsController* details() { return m_app->shell().registry().find<FilmDetailsController>(); }
    LoadingController* loading() { return m_app->shell().registry().find<LoadingController>(); }
    Navigation* navigation() { return m_app->shell().registry().find<Navigation>(); }
    // Counts the shown items under root, root included, whose text property equals text exactly; a
    // longer text that merely contains it does not count. The recursion goes into the children
    // even where the parent itself is not counted.
    static int shownTextCount(QQuickItem* root, const QString& text)
    {
        int count = kinelo::test::isShown(root) && root->property("text").toString() == text ? 1 : 0;
        for (QQuickItem* child : root->childItems())
            count += shownTextCount(child, text);
        return count;
    }
    // From the television view, with the service slow to answer: two presses of "ثبت گزارش"
    // send one report; the button shows that it is busy and the text stays until the answer.
    void sendAReportOnce()
    {
        // The QVERIFY macros leave the function with a plain return, which is why this helper
        // returns nothing. It expects the television view with its report dialog closed, and
        // leaves it in the same state.
        const QString text = QStringLiteral("پخش نمی شود");
        QVERIFY(clickItem(window(), QStringLiteral("reportButton")));
        QTRY_VERIFY(shownItem("reportText"));
        // The key events below go to the window, which hands them to the item with the focus; sent
        // earlier, the letters would miss the field.
        QTRY_VERIFY(shownItem("reportText")->hasActiveFocus());
        // Each letter travels as the text of the event, with Key_unknown as its key, so no key
        // code is needed for the Persian letters.
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        // Reports are counted against this number, so ones the service already holds do not
        // disturb the final check.
        const qsizetype reports = m_service.adminState()["reports"].toArray().size();
        // An answer held back for 1500 ms leaves time to see the busy button, press it again and
        // type into the field while the first report is still under way.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 {{"slow_body", QJsonObject{{"path", "/api/submit_report"}, {"ms", 1500}}}})
                     .status,
                 200);
        QQuickItem* button = shownItem("sendReportButton");
        QVERIFY(button);
        QVERIFY(clickItem(window(), QStringLiteral("sendReportButton")));
        QTRY_VERIFY(button->property("busy").toBool());
        // The second press falls while the button is busy and must not send another report.
        QVERIFY(clickItem(window(), QStringLiteral("sendReportButton")));
        // The field is clicked and given one more character; its text has to stay exactly as it
        // was, without the exclamation mark.
        QVERIFY(clickItem(window(), QStringLiteral("reportText")));
        QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QStringLiteral("!"), Qt::NoModifier);
        QCOMPARE(shownItem("reportText")->property("text").toString(), text);
        saveScreenshot(window(), QStringLiteral("tv-view-report-sending"), 100);
        // The dialog goes once the delayed answer is in, so the limit is well above the 1500 ms of
        // the fault.
        QTRY_VERIFY_WITH_TIMEOUT(!kinelo::test::findVisibleItem(content(), QStringLiteral("reportText")), 10000);
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), {}).status, 200);
        // Gives a second report, had the second press sent one, time to reach the service before
        // the count. With 2 reports at the start, the count must now be 3.
        QTest::qWait(500);
        QCOMPARE(m_service.adminState()["reports"].toArray().size(), reports + 1);
        // Clears the message bar before the caller goes on with the television view.
        m_app->shell().messageBar()->dismiss();
    }

private slots:
    void initTestCase()
    {
        // The service has to run before it can take a fault, and its address and key are needed
        // for the install file.
        QVERIFY(m_service.start());
        // Set before the program starts, so that its first request for the basic data already
        // meets the refusal with force_update.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 QJsonObject{{"error_envelope", QJsonObject{{"path", "/api/basic_data"},
                                                                            {"msg", "این نسخه دیگر پشتیبانی نمیشود"},
                                                                            {"force_update", true}}}})
                     .status,
                 200);
        // The install file carries the discovery address and the key; its path is passed to the
        // program as its argument.
        m_app = std::make_unique<Application>(QStringList{
            kinelo::test::writeInstallFile(m_home, m_service.discoveryUrl(), m_service.key())}, kinelo::app::composition());
        QVERIFY2(m_app->start(), qPrintable(m_app->error()));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    // Ends the program while the service is still there, since m_service lives as long as the test
    // object.
    void cleanupTestCase() { m_app.reset(); }

    void anUnsupportedVersionShowsTheMessageAndTheUpdateDialog()
    {
        // The refusal counts as a failed start-up and brings up both the message bar and the
        // update dialog. Both are left open here, because the next test closes them.
        QTRY_VERIFY_WITH_TIMEOUT(loading()->failed(), 10000);
        QCOMPARE(m_app->shell().messageBar()->title(), QStringLiteral("خطا"));
        QCOMPARE(m_app->shell().messageBar()->message(), QStringLiteral("این نسخه دیگر پشتیبانی نمیشود"));
        QVERIFY(m_app->shell().dialogs()->isOpen());
        QCOMPARE(m_app->shell().dialogs()->title(), QStringLiteral("اپلیکیشن نیاز به آپدیت دارد"));
        // missingText gives back the texts it did not find, so an empty string means that all are
        // shown, and a failure names the ones that are absent. The check is repeated while the
        // dialog comes into view.
        QTRY_COMPARE(missingText(content(), {QStringLiteral("اپلیکیشن نیاز به آپدیت دارد"), QStringLiteral("آپدیت کن"),
                                             QStringLiteral("این نسخه دیگر پشتیبانی نمیشود")}),
                     QString());
        saveScreenshot(window(), QStringLiteral("loadin-update-dialog"), 1300);
    }

    void aRetryReachesHomeWithTheServicesData()
    {
        // The fault goes first; with it still set, the retry would be refused like the first
        // attempt.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), QJsonObject{}).status, 200);
        // Two steps back for two layers: the message bar takes the first one, and the dialog is
        // closed by the second.
        m_app->shell().goBack();  // the message bar
        m_app->shell().goBack();  // the update dialog
        QVERIFY(!m_app->shell().dialogs()->isOpen());
        // Runs the start-up again in the same program, without restarting it; success shows as the
        // route changing to /home.
        loading()->runStartup();
        QTRY_COMPARE_WITH_TIMEOUT(m_app->shell().router()->currentRoute(), QStringLiteral("/home"), 15000);

        // The same data is asked for directly from the service and serves as the reference for
        // everything the program stored.
        const QJsonObject data = m_service.api(QStringLiteral("/api/basic_data")).value("result").toObject();
        store::LocalStore& local = m_app->store();

        const QJsonArray categories = data.value("cat").toArray();
        // Equal counts together with a lookup of every service id rule out both missing and
        // surplus categories, as long as the ids differ.
        QCOMPARE(local.categories().all().size(), categories.size());
        for (const QJsonValue& category : categories) {
            const auto stored = local.categories().byId(category["id"].toInteger());
            QVERIFY(stored);
            QCOMPARE(stored->name, category["name"].toString());
            QCOMPARE(stored->count_movie, category["count_movie"].toInteger());
        }

        // Films are compared as sets of ids, so neither their order nor a repeated entry matters.
        QSet<qint64> filmIds;
        for (const QJsonValue& film : data.value("movies").toArray())
            filmIds.insert(film["id"].toInteger());
        QSet<qint64> storedIds;
        for (const Movie& film : local.movieCache().all()) {
            storedIds.insert(film.id);
            // Each stored film must carry a readable address on the local service, which the
            // picture addresses are built on later.
            QVERIFY(film.server_address.startsWith(QStringLiteral("http://127.0.0.1:")));
        }
        QCOMPARE(storedIds, filmIds);

        QCOMPARE(local.banners().all().size(), data.value("ads").toArray().size());
        QCOMPARE(local.seriesNews().all().size(), data.value("notification_serial").toArray().size());
        // Countries, and the years below, are compared as lists, so the store has to keep the
        // service's order as well.
        QStringList countries;
        for (const QJsonValue& country : data.value("country").toArray())
            countries.append(country.toString());
        QCOMPARE(local.countries().all(), countries);
        QList<qint64> years;
        for (const QJsonValue& year : data.value("years").toArray())
            years.append(year.toInteger());
        QCOMPARE(local.years().all(), years);

        const QJsonObject config = data.value("config").toObject();
        const store::SettingsStore settings = local.settings();
        // The service sends git_url encrypted while the store holds it in plain text, so the
        // expected value is decrypted with the service's key. The two addresses after it are
        // compared as they were sent.
        QCOMPARE(settings.gitUrl(), net::decryptServerText(config["git_url"].toString(), m_service.key()));
        QCOMPARE(settings.telegramUrl(), config["telegram_url"].toString());
        QCOMPARE(settings.instagramUrl(), config["instagram_url"].toString());
        QCOMPARE(settings.baseUrl(), m_service.baseUrl());
        // After a start-up the film list stands at its beginning: page 1, and no list chosen.
        QCOMPARE(settings.lastPageCounterMovieList(), 1);
        QVERIFY(settings.currentMovieList().isEmpty());
    }

    // Plays the first part with a subtitle, paused inside a cue, in the default subtitle style and
    // then in a custom one (the view is left between them).
    void playInTheTelevisionView(FilmDetailsController* details)
    {
        // Qt Test runs only slots without parameters, so this one is not a test by itself;
        // detailsPageStates calls it once the film's links are there.
        const QList<SeasonPart>& parts = details->filmParts();
        const auto withSubtitle =
            std::find_if(parts.cbegin(), parts.cend(), [](const SeasonPart& p) { return p.subtitle.has_value(); });
        // Checked before the row is worked out, as cend() would give a row past the last part. If
        // the third part is the first with a subtitle, the row is 2.
        QVERIFY2(withSubtitle != parts.cend(), "the film has no part with a subtitle");
        const int row = int(withSubtitle - parts.cbegin());
        // The default pass must come first, because it relies on the settings as they stand before
        // the custom pass overwrites them.
        for (const QString& style : {QStringLiteral("default"), QStringLiteral("custom")}) {
            if (style == QLatin1String("custom")) {
                // Eight digits put the alpha first: #FFFFEB3B is an opaque #FFEB3B, the colour
                // expected of the line below, and CC in the background is 204 of 255, or 80 %
                // opaque.
                kinelo::test::seed(m_app->store().settings().setColorSubtitle(QStringLiteral("#FFFFEB3B")));
                kinelo::test::seed(m_app->store().settings().setBgcolorSubtitle(QStringLiteral("#CC1A237E")));
                kinelo::test::seed(m_app->store().settings().setFontSizeSubtitle(18.0));
            }
            player::Player* player = details->playback()->player();
            // wait() below succeeds only for a signal that arrives while it waits, so nothing
            // between playLink and the wait should run the event loop.
            QSignalSpy loaded(player, &player::Player::fileLoaded);
            details->playLink(row);
            QVERIFY(details->playback()->inTvMode());
            // Toggled only when hidden; an unconditional toggle would switch the subtitles off
            // whenever they are already on.
            if (!details->playback()->subtitlesVisible())
                details->playback()->toggleSubtitles();
            QVERIFY(loaded.wait(10000));
            // Paused before the seek, so that the position stays at the target and the same cue
            // stays up for the checks and the picture.
            player->pause();
            QTRY_VERIFY(player->paused());
            // The track arrives after the file has loaded, maybe after the seek: its line shows all the same.
            player->seek(1.2);
            // Both conditions must hold in the same check: a cue is present and the position lies
            // within 0.05 s of 1.2, so between 1.15 and 1.25.
            QTRY_VERIFY_WITH_TIMEOUT(!player->subtitleText().isEmpty() && qAbs(player->position() - 1.2) < 0.05, 15000);
            QQuickItem* line = shownItem("subtitleLine");
            QVERIFY(line);
            QTRY_COMPARE(subtitleLineText(line), player->subtitleText());
            // The colour tells whether the settings reached the line: white in the default pass,
            // yellow in the custom one.
            QCOMPARE(line->property("color").value<QColor>(),
                     QColor(style == QLatin1String("default") ? QStringLiteral("#FFFFFF") : QStringLiteral("#FFEB3B")));
            QVERIFY(shownItem("playerStage"));
            QTRY_VERIFY(kinelo::test::showsPicture(window(), shownItem("playerStage")));
            QCOMPARE(missingText(content(), {QStringLiteral("بازگشت به جزئیات فیلم"), details->film().nameFa}),
                     QString());
            saveScreenshot(window(), QStringLiteral("tv-view-") + style + QStringLiteral("-style"), 800);
            // The report dialog does not depend on the subtitle style, so one pass is enough, and
            // only one report is sent.
            if (style == QLatin1String("default")) {
                QVERIFY(clickItem(window(), QStringLiteral("reportButton")));
                QTRY_VERIFY(shownItem("reportText"));
                QTRY_COMPARE(missingText(content(), {QStringLiteral("گزارش خرابی لینک"), QStringLiteral("ثبت گزارش")}), QString());
                saveScreenshot(window(), QStringLiteral("tv-view-report-dialog"));
                QTest::keyClick(window(), Qt::Key_Escape); // back closes the dialog, not the television view
                QTRY_VERIFY(!kinelo::test::findVisibleItem(window()->contentItem(), QStringLiteral("reportText")));
                QVERIFY(details->playback()->inTvMode());
                // Starts from the closed dialog, which it opens again by itself.
                sendAReportOnce();
            }
            // Leaving the view makes the second pass enter it afresh through playLink, now with
            // the custom settings.
            details->playback()->backToDetails();
            QVERIFY(!details->playback()->inTvMode());
        }
        // Replaces the custom style in the shared store, so that it does not reach later tests.
        kinelo::test::seed(m_app->store().settings().setColorSubtitle(QStringLiteral("#ffffff")));
        kinelo::test::seed(m_app->store().settings().setBgcolorSubtitle(QStringLiteral("#292929")));
        kinelo::test::seed(m_app->store().settings().setFontSizeSubtitle(14.0));
    }

    void detailsPageStates()
    {
        // The local variable hides the method of the same name, hence this->. The empty page can
        // be seen here only because no earlier test has opened a film.
        FilmDetailsController* details = this->details();
        navigation()->switchPage(Navigation::Details);
        QTRY_VERIFY(findShownText(content(), QStringLiteral("فیلمی برای تماشا انتخاب نکرده اید")));
        saveScreenshot(window(), QStringLiteral("details-empty"));

        const Movie film = m_app->store().movieCache().all().at(2);
        navigation()->openFilm(film);
        // show_link is the state in which the film's information and links have arrived; the parts
        // played further down depend on it.
        QTRY_COMPARE_WITH_TIMEOUT(details->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link, 10000);
        QQuickItem* poster = shownItem("headerPoster");
        QVERIFY(poster);
        // At the top of the page the header is expanded and its poster enlarged to 1.5.
        QCOMPARE(poster->scale(), 1.5);
        QTRY_VERIFY(!poster->property("loading").toBool() && !poster->property("failed").toBool());
        QCOMPARE(missingText(content(), {film.name_fa, film.name_en, QStringLiteral("سال ساخت :")}), QString());
        saveScreenshot(window(), QStringLiteral("details-expanded"), 1200);
        QObject* scroll = window()->findChild<QObject*>(QStringLiteral("detailsScroll"));
        QVERIFY(scroll);
        // The scale is read straight after the position is set, without waiting, so it has to
        // follow the scroll position directly. At 300 the header is collapsed, and the film's name
        // must still be shown in it.
        scroll->setProperty("contentY", 300);
        QVERIFY2(poster->scale() < 1.1, qPrintable(QString::number(poster->scale())));
        QVERIFY(findShownText(content(), film.name_fa));
        saveScreenshot(window(), QStringLiteral("details-collapsed"));
        scroll->setProperty("contentY", 0);
        QVERIFY(clickItem(window(), QStringLiteral("commentsButton")));
        QObject* sheet = window()->findChild<QObject*>(QStringLiteral("commentsSheet"));
        QVERIFY(sheet && sheet->property("visible").toBool());
        // Has to come right after the click: an opacity below 1 at this moment is the evidence of
        // the fade, and any wait before it could let the fade finish.
        QVERIFY2(sheet->property("opacity").toReal() < 1, "the comments sheet did not fade in");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(sheet->property("opacity").toReal(), 1.0);
        QVERIFY(findShownText(sheet->property("contentItem").value<QQuickItem*>(), QStringLiteral("نظرات")));
        saveScreenshot(window(), QStringLiteral("details-comments"));
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(20, 20)); // outside the sheet
        QTRY_VERIFY(!sheet->property("visible").toBool());

        playInTheTelevisionView(details);

        // Set only now, since the steps above need the complete information; refresh then asks
        // again and meets the error.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 QJsonObject{{"http_500", QJsonObject{{"path", "/api/get_full_information"}}}})
                     .status,
                 200);
        details->refresh();
        QTRY_COMPARE(details->infoStatus(), FilmDetailsController::StatusFullInformationMovie::error_get_link);
        QTRY_VERIFY(findShownText(content(), QStringLiteral("دریافت اطلاعات فیلم با خطا مواجه شد")));
        QVERIFY(shownItem("retryButton"));
        saveScreenshot(window(), QStringLiteral("details-error"));
        // Cleared before leaving, so that the next film opened gets its information.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), QJsonObject{}).status, 200);
        navigation()->switchPage(Navigation::Feed);
    }

    // The details of the film opened next start at the top, wherever the last film's were left.
    void anotherFilmsDetailsOpenAtTheTop()
    {
        navigation()->openFilm(m_app->store().movieCache().all().at(1));
        QTRY_COMPARE_WITH_TIMEOUT(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link, 10000);
        QQuickItem* scroll = shownItem("detailsScroll");
        QVERIFY(scroll);
        // The wheel point is worked out from the item's place in the scene, so the page must have
        // stopped moving first.
        QVERIFY(kinelo::test::waitUntilStill(scroll));
        // The wheel over the facts, below the video of the header.
        const QPointF facts = scroll->mapToScene({scroll->width() / 2, scroll->height() - 40});
        // 120 is one notch of a wheel and the minus sign scrolls down, so this makes five notches,
        // enough to pass 150.
        for (int click = 0; click < 5; ++click)
            kinelo::test::turnWheel(window(), facts, -120);
        QTRY_VERIFY(scroll->property("contentY").toReal() > 150);
        // Movement left over from the wheel could otherwise shift the page after the next film has
        // opened and blur what the check below shows.
        QTRY_VERIFY(!scroll->property("moving").toBool());

        navigation()->openFilm(m_app->store().movieCache().all().at(3));
        // Compared with originY because the top of a flickable's content need not lie at 0.
        QTRY_COMPARE(scroll->property("contentY").toReal(), scroll->property("originY").toReal());
        QCOMPARE(shownItem("headerPoster")->scale(), 1.5);
        QTRY_COMPARE_WITH_TIMEOUT(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link, 10000);
        navigation()->switchPage(Navigation::Feed);
    }

    void anAutomaticTrailerIsNotRestartedByTheAnswer()
    {
        FilmDetailsController* details = this->details();
        // The setting and the delay both have to be in place before the film opens: the trailer
        // must start by itself while the answer is still 1200 ms away.
        kinelo::test::seed(m_app->store().settings().setAutoTrailer(true));
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 QJsonObject{{"slow_body", QJsonObject{{"path", "/api/get_full_information"}, {"ms", 1200}}}})
                     .status,
                 200);
        navigation()->openFilm(m_app->store().movieCache().all().at(4));
        // Kept to compare at the end, where the answer must not have replaced the player by
        // another one.
        player::Player* player = details->playback()->player();
        QObject* scroll = window()->findChild<QObject*>(QStringLiteral("detailsScroll"));
        QVERIFY(scroll);
        // Scrolls down to where the placeholder of the links can be seen, then back up to the
        // header once the picture is taken.
        scroll->setProperty("contentY", 330);
        QVERIFY(details->linksLoading());
        QVERIFY(shownItem("linksSkeleton"));
        saveScreenshot(window(), QStringLiteral("details-loading"), 200);
        scroll->setProperty("contentY", 0);
        QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->position() > 0.3, 10000);
        // Proves that the trailer was running before the answer came; otherwise the comparison
        // below would show nothing.
        QCOMPARE(details->infoStatus(), FilmDetailsController::StatusFullInformationMovie::waiting);
        const double beforeAnswer = player->position();
        QTRY_COMPARE_WITH_TIMEOUT(details->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link, 10000);
        // Leaves a restart time to show. Had the trailer stood at 0.8 s before the answer and
        // begun again with it, it would be at about 0.3 s now and fail the check.
        QTest::qWait(300);
        QVERIFY(player->playing());
        QVERIFY2(player->position() >= beforeAnswer, qPrintable(QStringLiteral("the answer restarted the trailer: %1 then %2, duration %3").arg(beforeAnswer).arg(player->position()).arg(player->duration())));
        QCOMPARE(details->playback()->player(), player);

        // Switched off again so that the films opened by later tests do not start their trailers.
        kinelo::test::seed(m_app->store().settings().setAutoTrailer(false));
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), QJsonObject{}).status, 200);
        navigation()->switchPage(Navigation::Feed);
        // Leaving the details page must also pause the trailer.
        QTRY_VERIFY(player->paused());
    }

    // The header's poster goes through the network image box: the placeholder while it loads, the
    // error picture when it cannot be fetched.
    void theHeaderPosterLoadsAsANetworkImage()
    {
        // A copy, so the changes to its image below leave the stored film as it is.
        Movie film = m_app->store().movieCache().all().at(6);
        const QString posterPath = QUrl(posterAddress(film)).path();
        // Two faults at once: the poster's headers are held back, which keeps it loading, and the
        // information request fails, so the header has just the film passed to openFilm.
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"),
                                 QJsonObject{{"http_500", QJsonObject{{"path", "/api/get_full_information"}}},
                                             {"stall_headers", QJsonObject{{"path", posterPath}}}})
                     .status,
                 200);
        navigation()->switchPage(Navigation::Details);
        // The query gives the poster a new address, so a copy cached under the old one does not
        // serve, while the path still matches the stalled one.
        film.image += QStringLiteral("?uncached");
        navigation()->openFilm(film);
        QTRY_VERIFY(shownItem("headerPoster") && shownItem("headerPoster")->property("loading").toBool());
        QQuickItem* poster = shownItem("headerPoster");
        QTRY_VERIFY(findShownText(poster, QStringLiteral("درحال دریافت تصویر")));
        saveScreenshot(window(), QStringLiteral("details-poster-loading"));

        film.image = QStringLiteral("posters/never-made.jpg");
        // Opens the same film with a picture the service does not have. The poster item found
        // above is used again, so it has to move from loading to failed by itself.
        navigation()->openFilm(film);
        QTRY_VERIFY(showsErrorPicture(poster));
        QTRY_VERIFY(!findShownText(poster, QStringLiteral("درحال دریافت تصویر")));
        saveScreenshot(window(), QStringLiteral("details-poster-failed"));

        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), QJsonObject{}).status, 200);
        navigation()->switchPage(Navigation::Feed);
    }

    void homeWindowInBothThemes()
    {
        QTRY_VERIFY(shownItem("homeFeedScroll"));
        QVERIFY(shownItem("feedCarousel"));
        QVERIFY(findShownText(content(), QStringLiteral("سریال ها")));
        // The light picture is taken first as the measure for the dark one; notClearlyDarker gives
        // an empty string when the dark one is dark enough.
        const QImage light = saveScreenshot(window(), QStringLiteral("home-light"), 800);
        m_app->theme().chooseDarkMode(true);
        const QImage dark = saveScreenshot(window(), QStringLiteral("home-dark"), 600);
        QCOMPARE(notClearlyDarker(dark, light), QString());
        // The theme belongs to the shared program, so the light one is put back for the tests that
        // follow.
        m_app->theme().chooseDarkMode(false);
    }

    // A home screen entered to show a film's comments opens the sheet about a second later, once.
    void theCommentsOpenOnArrival()
    {
        const Movie film = m_app->store().movieCache().all().at(2);
        // The arguments of the route choose the film, the page to begin on and the comments, in
        // place of the clicks used in the other tests.
        m_app->shell().router()->replaceAll(QStringLiteral("/home"), {{QStringLiteral("movie"), QVariant::fromValue(film)},
                                                                      {QStringLiteral("initPage"), int(Navigation::Details)},
                                                                      {QStringLiteral("show_comments"), true}});
        FilmDetailsController* details = this->details();
        // The request is still pending here and the sheet not yet visible, so both checks must
        // follow the change of route without a wait.
        QVERIFY(details->openCommentsOnShow());
        QCOMPARE(navigation()->currentPage(), Navigation::Details);
        QVERIFY(!kinelo::test::findVisibleItem(window()->contentItem(), QStringLiteral("commentsSheet")));
        // The flag falls when the request is used up, which keeps the sheet from opening again the
        // next time the page is shown.
        QTRY_VERIFY(!details->openCommentsOnShow());
        QObject* sheet = window()->findChild<QObject*>(QStringLiteral("commentsSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        saveScreenshot(window(), QStringLiteral("details-comments-on-arrival"));
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        navigation()->switchPage(Navigation::Feed);
    }

    // The sheet lists the service's comments, then the user's own, which alone is marked as under
    // review; with comments it opens at 40 % of the window.
    void theCommentsSheetListsTheFilmsComments()
    {
        Movie film;  // the service has one comment on film 8
        film.id = 8;
        film.server_address = QStringLiteral("placeholder");
        const UserComment own{900, QStringLiteral("هنوز بررسی نشده"), QStringLiteral("1403/02/01"), false, film, false};
        // Stored before the film is opened, so that the list of the details can include it.
        QVERIFY(m_app->store().myComments().put(own).ok());
        navigation()->openFilm(film);
        QTRY_COMPARE_WITH_TIMEOUT(details()->infoStatus(), FilmDetailsController::StatusFullInformationMovie::show_link,
                                  10000);
        // One comment from the service and the one just stored make two, with the service's first.
        QCOMPARE(details()->comments().size(), 2);
        const UserComment reviewed = details()->comments().first();
        QVERIFY(reviewed.confirmed);

        QVERIFY(clickItem(window(), QStringLiteral("commentsButton")));
        QObject* sheet = window()->findChild<QObject*>(QStringLiteral("commentsSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        // In a window 900 high the sheet would be 360 high.
        QCOMPARE(sheet->property("height").toReal(), window()->height() * 0.4);
        QQuickItem* list = sheet->property("contentItem").value<QQuickItem*>();
        QCOMPARE(missingText(list, {reviewed.text, reviewed.created_at, own.text, own.created_at}), QString());
        // Both comments are on show at this point, so a count of exactly 1 means that the
        // confirmed one carries no mark.
        QCOMPARE(shownTextCount(list, QStringLiteral("(درحال برسی)")), 1);
        saveScreenshot(window(), QStringLiteral("details-comments-listed"));

        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        navigation()->switchPage(Navigation::Feed);
    }
};

int main(int argc, char* argv[])
{
    // Hands the test class over as a type; the harness creates the object and runs its slots.
    return kinelo::test::runScreenTest<HomeUiTest>(argc, argv);
}

#include "tst_home_ui.moc"

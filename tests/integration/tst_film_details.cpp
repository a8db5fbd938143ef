/*
 * Runs the details page's controller through whole user actions, with a real HTTP service on one
 * side and the app's store, router and message bars on the other. A typical test opens a film
 * through Navigation, waits for infoStatus() to reach show_link, acts on the controller, then
 * compares what the page shows with what the store or the service now holds. The service starts
 * once and serves the whole run, while the shell is opened before each test and closed after it.
 * State kept by the service therefore carries over between tests, and state kept by the shell is
 * set up anew.
 */
#include "app/navigation.h"
#include "catalogue/film_files.h"
#include "net/catalogue_json.h"
#include "screens/details/film_details_controller.h"
#include "screens/home/home_feed_controller.h"
#include "support/devserver_fixture.h"
#include "support/model_roles.h"
#include "support/shell_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

using namespace kinelo;
using namespace kinelo::app;
using Tv = kinelo::player::PlaybackController::StatusTvScreen;
using Info = FilmDetailsController::StatusFullInformationMovie;

// The details page's controller against the development service: films come from the service's
// own start-up data, so their addresses decrypt with the service's key.
class FilmDetailsTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so its fault switches and received reports outlast a
    // single test. That is why init() sends an empty set of faults and the report tests count from
    // a number taken beforehand.
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    // Keyed by film id and filled once in initTestCase(). QMap iterates in ascending key order, so
    // a search from the start finds the matching film with the lowest id.
    QMap<qint64, QJsonObject> m_films;
    // Every test drives the page's list models through their tester.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_modelTesters;

    // These three ask the shell on each call instead of keeping a pointer, because init() opens
    // the shell again for every test.
    Navigation* navigation() { return m_core.controller<Navigation>(); }
    HomeFeedController* feed() { return m_core.controller<HomeFeedController>(); }
    FilmDetailsController* details() { return m_core.controller<FilmDetailsController>(); }
    // A film as the service lists it, with its real (decrypted) file-server address.
    Movie film(qint64 id)
    {
        // An id the service did not list gives an empty object here. The film then keeps the id
        // asked for, but has category 0, is no series and has an empty name.
        const QJsonObject object = m_films.value(id);
        Movie m;
        m.id = id;
        m.cat_id = object["cat_id"].toInteger();
        m.is_serial = object["is_serial"].toBool();
        m.name_fa = object["name_fa"].toString();
        // A fixed text that is no address at all. Once the answer is in, currentFilm() must hold
        // an address that starts with the service's base URL, which proves that the answer
        // replaced this one.
        m.server_address = QStringLiteral("placeholder");
        return m;
    }
    // Asks the service again on every call, so it can be polled inside QTRY_COMPARE. New reports
    // are expected at the end of the array.
    QJsonArray reports() { return m_service.adminState()["reports"].toArray(); }
    // Reads one role from top row to bottom as text, so that a whole model can be compared with a
    // list in one step and a wrong order fails too.
    static QStringList column(const QAbstractItemModel& model, const QByteArray& role)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values.append(kinelo::test::roleValue(model, row, role).toString());
        return values;
    }
    QList<SeasonPart> listedParts()
    {
        QList<SeasonPart> parts;
        // partAt() is dereferenced without a check; the loop bound keeps the row inside the model.
        for (int row = 0; row < details()->partModel()->rowCount(); ++row)
            parts.append(*details()->partModel()->partAt(row));
        return parts;
    }
    // Asks the model and not the store, so it tests what a view would be told about the row.
    bool seen(int row)
    {
        const PartListModel* parts = details()->partModel();
        return parts->data(parts->index(row), PartListModel::SeenRole).toBool();
    }
    void faults(const QJsonObject& switches) { QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200); }

private slots:
    // Qt Test runs this once before the first test, and if a check in it fails, none of the tests
    // run.
    void initTestCase()
    {
        QVERIFY(m_service.start());
        // A failed or oddly shaped answer raises no error here: the JSON conversions just yield
        // empty objects and arrays. The size check at the end is what stops the run in that case.
        const QJsonObject data = m_service.api(QStringLiteral("/api/basic_data")).value("result").toObject();
        for (const QJsonValue& value : data.value("movies").toArray())
            m_films.insert(value["id"].toInteger(), value.toObject());
        QVERIFY(m_films.size() > 10);
    }

    // Qt Test calls this before every test and also before every row of a data-driven one, so rows
    // cannot see each other's shell.
    void init()
    {
        // Comes first so that the switches of the test before are dealt with before the new shell
        // can send a request.
        faults({});
        m_core.open({m_service.discoveryUrl(), SharedKey(m_service.key()), QStringLiteral("bot")}, m_service.baseUrl());
        // Gives every test the same starting point: a stack with the home page alone, over which
        // openFilm() puts the details.
        m_core.router().replaceAll(QStringLiteral("/home"));
        // The element type is spelled out because the models have different classes, and a bare
        // braced list would not deduce one common pointer type. In QtTest mode a broken model
        // rule, such as a wrong row count during an insert, is reported as a failure of the
        // running test.
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 details()->partModel(), details()->seasonModel(), details()->commentModel()})
            m_modelTesters.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    void cleanup()
    {
        // The testers are attached to models that belong to the open shell, so they go before the
        // shell closes. After this the vector is empty and init() can fill it for the next test.
        m_modelTesters.clear();
        m_core.close();
    }

    // Nothing returns to the event loop between openFilm() and the first QTRY_COMPARE, so the
    // answer cannot have been handled yet. The checks up to there see only what comes from the
    // Movie passed in; the ones after it see the answer's parts and address.
    void aFilmShowsAtOnceAndItsLinksAfterTheAnswer()
    {
        navigation()->openFilm(film(3));
        QCOMPARE(details()->currentFilm()->id, 3);
        QCOMPARE(details()->film().nameFa, film(3).name_fa);
        QCOMPARE(details()->playback()->tvStatus(), Tv::preview_item);
        QCOMPARE(details()->infoStatus(), Info::waiting);
        QCOMPARE(navigation()->currentPage(), Navigation::Details);

        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        QVERIFY(details()->filmParts().size() >= 3);
        QVERIFY(details()->filmParts().first().file.has_value());
        QVERIFY(details()->currentFilm()->server_address.startsWith(m_service.baseUrl()));
        // The fresh address has to reach the stored copy as well as the controller's.
        QCOMPARE(m_core.store().movieCache().activeFilm()->server_address, details()->currentFilm()->server_address);
        QVERIFY(m_core.bars().isEmpty());
    }

    void aSeriesGetsSeasons()
    {
        // The predicate receives the map's values, not its pairs; the id is read afterwards with
        // series.key().
        const auto series = std::find_if(m_films.cbegin(), m_films.cend(), [](const QJsonObject& f) { return f["is_serial"].toBool(); });
        QVERIFY(series != m_films.cend());
        // Taken before the series opens: its answer must fill seasonList() and leave filmParts()
        // exactly as it was.
        const QList<SeasonPart> partsBefore = details()->filmParts();
        navigation()->openFilm(film(series.key()));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        QVERIFY(!details()->seasonList().isEmpty());
        // Fails if the field's own name came through as the title in place of a real one.
        QVERIFY(details()->seasonList().first().season_title != QStringLiteral("season_title"));
        QCOMPARE(details()->filmParts(), partsBefore);
    }

    // Film 47 has three seasons. The chosen tab survives a new record of the same film (the save
    // button, a refresh, a part marked seen) and goes back to the first for another film.
    void theChosenSeasonStaysWithItsFilm()
    {
        navigation()->openFilm(film(47));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        QCOMPARE(details()->seasonList().size(), 3);
        QCOMPARE(details()->selectedSeason(), 0);
        // Seasons are chosen by index, so 2 is the last of the three. A fall back to the default 0
        // would show in the final check.
        details()->selectSeason(2);
        // Each of these steps renews the film's record in another way. playLink() switches to the
        // television view, so handleBack() returns to the details before the refresh.
        details()->toggleSaved();
        details()->playLink(0);
        details()->handleBack();
        details()->refresh();
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        QCOMPARE(details()->selectedSeason(), 2);

        navigation()->openFilm(film(45));
        // Compared without waiting: the choice is reset when the other film opens, not when its
        // answer arrives.
        QCOMPARE(details()->selectedSeason(), 0);
    }

    // The links area lists the film's parts, or those of the chosen season of a series, and a
    // season tab per season.
    void theLinksAreaListsTheChosenSeasonsParts()
    {
        navigation()->openFilm(film(47));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        const QList<Season> seasons = details()->seasonList();
        QStringList seasonTitles;
        for (const Season& season : seasons)
            seasonTitles.append(season.season_title);
        QCOMPARE(column(*details()->seasonModel(), "title"), seasonTitles);
        // Starts on the tab that is already chosen, jumps forward over one and then steps back, so
        // the list has to be replaced in both directions and not just extended.
        for (int season : {0, 2, 1}) {
            details()->selectSeason(season);
            QCOMPARE(listedParts(), seasons.at(season).parts);
            QCOMPARE(details()->shownSeasonTitle(), seasons.at(season).season_title);
        }

        // Going from a series to a film must take the season's parts out of the list again and
        // leave no season title behind.
        navigation()->openFilm(film(3));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        QCOMPARE(listedParts(), details()->filmParts());
        QCOMPARE(details()->shownSeasonTitle(), QString());
    }

    void failuresShowTheErrorBox_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<QStringList>("bars");
        // All three rows must end in error_get_link and differ in the bars. Only the error
        // envelope brings a text of its own, and it is shown as title and text joined by " | ",
        // here the error title followed by the row's msg.
        QTest::newRow("a failed request shows no message")
            << QJsonObject{{"http_500", QJsonObject{{"path", "/api/get_full_information"}}}} << QStringList();
        QTest::newRow("an error answer also shows the message bar")
            << QJsonObject{{"error_envelope", QJsonObject{{"path", "/api/get_full_information"}, {"msg", "فیلم پیدا نشد"}}}}
            << QStringList{QStringLiteral("خطا | فیلم پیدا نشد")};
        QTest::newRow("an answer that cannot be read is a failed request")
            << QJsonObject{{"bad_film", QJsonObject{{"path", "/api/get_full_information"}}}} << QStringList();
    }

    void failuresShowTheErrorBox()
    {
        QFETCH(QJsonObject, switches);
        QFETCH(QStringList, bars);
        // Must come before openFilm(), which is what sends the request.
        faults(switches);
        navigation()->openFilm(film(5));
        QTRY_COMPARE(details()->infoStatus(), Info::error_get_link);
        QCOMPARE(m_core.bars(), bars);
        // The failure takes away the links but not the film: id and name from the opened Movie are
        // still on show.
        QCOMPARE(details()->currentFilm()->id, 5);
        QCOMPARE(details()->film().nameFa, film(5).name_fa);
    }

    void theLastFilmOpenedWinsOverAnEarlierSlowAnswer()
    {
        // The path includes the id, so the delay of 800 ms holds back film 3 and leaves film 6
        // alone. Film 6 is therefore answered first, and the wait of 1500 ms further down outlasts
        // the delay by 700 ms.
        faults({{"slow_body", QJsonObject{{"path", "/api/get_full_information/3"}, {"ms", 800}}}});
        navigation()->openFilm(film(3));
        navigation()->openFilm(film(6));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        QCOMPARE(details()->currentFilm()->id, 6);
        QTest::qWait(1500);  // the slow answer for film 3 arrives meanwhile and is ignored
        QCOMPARE(details()->currentFilm()->id, 6);
        // A late answer must not write its film to the stored box either.
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 6);
    }

    // The film on show is the one opened; the "movieActive" box only tells the next start, and
    // is written when a film opens and again with the fresh copy of its answer.
    void theFilmOnShowIsTheOneOpenedNotTheBoxs()
    {
        navigation()->openFilm(film(3));
        QCOMPARE(m_core.store().movieCache().activeFilm()->id, 3);
        // Puts film 6 in the box behind the controller's back while the answer for film 3 is still
        // on its way.
        QVERIFY(m_core.store().movieCache().setActiveFilm(film(6)).ok());
        QCOMPARE(details()->currentFilm()->id, 3);
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        QCOMPARE(details()->currentFilm()->id, 3);
        // The answer has written film 3 over the 6 set by hand, and as the same fresh record that
        // the page shows.
        QCOMPARE(m_core.store().movieCache().activeFilm(), details()->currentFilm());
    }

    // The television view's subtitle colours follow the settings as they change; a colour that
    // cannot be read gives white text on black.
    void theSubtitleStyleFollowsTheSettings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QRgb>("textColour");
        QTest::addColumn<QRgb>("backgroundColour");
        // Eight digits put alpha first: in #CC1A237E the alpha is CC, 204 of 255 or 80 percent.
        // With six digits alpha is taken as FF, so #123456 becomes 0xFF123456.
        QTest::newRow("with alpha") << "#FFFFEB3B" << "#CC1A237E" << QRgb(0xFFFFEB3B) << QRgb(0xCC1A237E);
        QTest::newRow("six digits are opaque") << "#00ff00" << "#123456" << QRgb(0xFF00FF00) << QRgb(0xFF123456);
        // "yellow" is a name that QColor itself would accept, so expecting white here fixes that
        // names are not read. The second text has the right length, but G is no hexadecimal digit.
        QTest::newRow("not colours") << "yellow" << "#12345G" << QRgb(0xFFFFFFFF) << QRgb(0xFF000000);
    }

    void theSubtitleStyleFollowsTheSettings()
    {
        QFETCH(QString, text);
        QFETCH(QString, background);
        QFETCH(QRgb, textColour);
        QFETCH(QRgb, backgroundColour);
        const store::SettingsStore settings = m_core.store().settings();
        player::PlaybackController* playback = details()->playback();
        // The colours before anything is written. The default background is 0xFF292929 and differs
        // from the black used for an unreadable one, so the last row can tell the two cases apart.
        QCOMPARE(playback->subtitleStyle().color.rgba(), 0xFFFFFFFFu);
        QCOMPARE(playback->subtitleStyle().background.rgba(), 0xFF292929u);
        QSignalSpy changed(playback, &player::PlaybackController::subtitleStyleChanged);
        QVERIFY(settings.setColorSubtitle(text).ok());
        QVERIFY(settings.setBgcolorSubtitle(background).ok());
        // Read directly after the writes, without waiting: the style must already be up to date
        // when the setters return.
        QCOMPARE(playback->subtitleStyle().color.rgba(), textColour);
        QCOMPARE(playback->subtitleStyle().background.rgba(), backgroundColour);
        // At least one signal for the two writes is enough. In the row "not colours" the text ends
        // as the same white it began with, so one signal per write is not asked for.
        QVERIFY(!changed.isEmpty());
        changed.clear();
        QVERIFY(settings.setFontSizeSubtitle(17.0).ok());
        // The signal stands for the colours alone; a new font size must not raise it.
        QVERIFY(changed.isEmpty());
    }

    // Toggles twice, and after each press checks the page's flag against the store, so the two
    // cannot drift apart.
    void theSaveButtonFollowsTheBox()
    {
        navigation()->openFilm(film(7));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        details()->toggleSaved();
        QVERIFY(details()->film().saved);
        QCOMPARE(m_core.store().savedFilms().all().first().id, 7);
        details()->toggleSaved();
        QVERIFY(!details()->film().saved);
        QVERIFY(m_core.store().savedFilms().all().isEmpty());
    }

    // The saved flag comes from "save_movies", whatever else is saved.
    void openingAFilmReadsItsSavedFlag_data()
    {
        QTest::addColumn<QList<qint64>>("saved");
        QTest::addColumn<bool>("expected");
        QTest::newRow("saved among others") << QList<qint64>{2, 7, 9} << true;
        QTest::newRow("others saved") << QList<qint64>{2, 9} << false;
    }

    void openingAFilmReadsItsSavedFlag()
    {
        QFETCH(QList<qint64>, saved);
        QFETCH(bool, expected);
        // Toggling works as saving here because the ids in a row do not repeat and none of them is
        // saved yet. It happens before the film opens, since the flag is read on opening.
        for (qint64 id : saved)
            kinelo::test::seed(m_core.store().savedFilms().toggleSavedFilm(film(id)));
        navigation()->openFilm(film(7));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        // Checked after the answer, so the fresh record must carry the flag too and not lose it.
        QCOMPARE(details()->film().saved, expected);
        QCOMPARE(details()->currentFilm()->isSaved, expected);
    }

    // Saved from a feed card while the details show the film: the header's button then removes it.
    void theSaveButtonTakesTheBoxsStateNotItsOwn()
    {
        // The feed's toggle is given just the id 7, so the film itself is put in the cache first.
        kinelo::test::seed(m_core.store().movieCache().syncMovies({film(7)}));
        navigation()->openFilm(film(7));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        feed()->toggleSavedFilm(7);
        QVERIFY(m_core.store().savedFilms().isSaved(7));
        // The page opened the film as unsaved, while the store now says saved. Flipping the page's
        // own view would save it once more; going by the store, this press removes it.
        details()->toggleSaved();
        QVERIFY(!m_core.store().savedFilms().isSaved(7));
        QVERIFY(!details()->film().saved);
    }

    void playingAPartMarksItSeenBeforeTheStreamOpens()
    {
        navigation()->openFilm(film(3));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        const QString file = *details()->filmParts().first().file;
        // The precondition of the test: without it, the later check would also pass for a part
        // seen before.
        QVERIFY(!m_core.store().seenLinks().isSeen(file));

        // The mark has to arrive as a change to the row. A reset would make an attached view drop
        // its rows and build them again, and could lose its place in the list.
        QSignalSpy resets(details()->partModel(), &QAbstractItemModel::modelReset);
        details()->playLink(0);
        // No waiting here: the part must be in the store by the time playLink() returns.
        QVERIFY(m_core.store().seenLinks().isSeen(file));
        QVERIFY(seen(0));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(details()->playback()->tvStatus(), Tv::tv_mode);
        // A stream's address is the film's server address, a slash and the part's file, which is
        // why playing needs the address from the answer.
        QCOMPARE(details()->playback()->playingLink(), details()->currentFilm()->server_address + "/" + file);

        details()->handleBack();
        QCOMPARE(details()->playback()->tvStatus(), Tv::preview_item);
    }

    // The desktop (the screen saver's hold, the media controls) follows the television view's
    // player with the film's name and poster, and never the details view's trailer.
    void theDesktopFollowsOnlyTheTvView()
    {
        // Held by reference, so the later checks see the same object change as the television view
        // opens and closes.
        const desktop::TvPlayback& tv = m_core.context().tvPlayback;
        navigation()->openFilm(film(3));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        // The film is open and in preview at this point, yet no player may be offered to the
        // desktop.
        QCOMPARE(tv.player(), nullptr);

        details()->playLink(0);
        QCOMPARE(details()->playback()->tvStatus(), Tv::tv_mode);
        QCOMPARE(tv.player(), details()->playback()->player());
        QCOMPARE(tv.film().title, details()->currentFilm()->name_fa);
        QCOMPARE(tv.film().poster, posterAddress(*details()->currentFilm()));

        details()->handleBack();
        QCOMPARE(details()->playback()->tvStatus(), Tv::preview_item);
        QCOMPARE(tv.player(), nullptr);
        // Name and poster must go together with the player, back to a default Film, so the desktop
        // does not go on naming a film that has stopped.
        QCOMPARE(tv.film(), desktop::TvPlayback::Film{});
    }

    void aPartWithoutAFileIsNotPlayed()
    {
        // Film 11 lists a part that has no file yet.
        navigation()->openFilm(film(11));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        const QList<SeasonPart>& parts = details()->filmParts();
        // An upcoming part is one whose optional file is empty. The search keeps the test
        // independent of where the service lists it.
        const auto upcoming = std::find_if(parts.cbegin(), parts.cend(), [](const SeasonPart& p) { return !p.file; });
        QVERIFY(upcoming != parts.cend());
        // The distance from the start is the part's index; a film's parts are listed in the same
        // order as filmParts(), so it is also the row.
        details()->playLink(int(upcoming - parts.cbegin()));
        QCOMPARE(m_core.bars(), QStringList{QStringLiteral("امکان پخش وجود ندارد | در زمان دیگری فیلم را پخش کنید")});
        QCOMPARE(details()->playback()->tvStatus(), Tv::preview_item);
    }

    // Trace: pressing 2 gives 2.0, pressing 2 again falls back to 1.0, and pressing 2 and then 3
    // gives 3.0, not a sum or a return to normal. The answer is not awaited, as the rate does not
    // depend on it.
    void theSpeedButtonsAreExclusive()
    {
        navigation()->openFilm(film(3));
        details()->playback()->toggleRate(2);
        QCOMPARE(details()->playback()->playbackRate(), 2.0);
        details()->playback()->toggleRate(2);
        QCOMPARE(details()->playback()->playbackRate(), 1.0);
        details()->playback()->toggleRate(2);
        details()->playback()->toggleRate(3);
        QCOMPARE(details()->playback()->playbackRate(), 3.0);
        // The starting value is read, not assumed, so the test holds for either default.
        const bool visible = details()->playback()->subtitlesVisible();
        details()->playback()->toggleSubtitles();
        QCOMPARE(details()->playback()->subtitlesVisible(), !visible);
    }

    void commentsListTheServicesThenTheUsersOwn()
    {
        // Film 8 has comment 3 on the service and comment 4, which the service rejected.
        const auto own = [this](qint64 id, qint64 filmId, const QString& text) {
            UserComment comment{id, text, QStringLiteral("now"), false, film(filmId), false};
            kinelo::test::seed(m_core.store().myComments().put(comment));
        };
        // Four cases: 3 is confirmed by the service and takes its version, 4 was rejected and
        // disappears, 500 is unknown to the service and stays as under review, and 600 belongs to
        // film 1. What remains is 3 and then 500.
        own(3, 8, QStringLiteral("sent before the review"));
        own(4, 8, QStringLiteral("rejected later"));
        own(500, 8, QStringLiteral("still under review"));
        own(600, 1, QStringLiteral("on another film"));

        navigation()->openFilm(film(8));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);

        QList<qint64> ids;
        for (const UserComment& comment : details()->comments())
            ids.append(comment.id);
        QCOMPARE(ids, (QList<qint64>{3, 500}));
        const UserComment reviewed = details()->comments().first();
        QVERIFY(reviewed.confirmed);
        // The service's text replaces the local "sent before the review", although both have id 3.
        QCOMPARE(reviewed.text, QStringLiteral("یکی از بهترین فیلم‌های جنایی کره، حتما ببینید"));
        QVERIFY(!details()->comments().last().confirmed);
        // Three comments on film 8 were seeded, so the answer must also have taken one out of the
        // store, not merely hidden it on the page.
        QVERIFY(m_core.store().myComments().commentsOn(film(8)).size() == 2);
        const CommentListModel* rows = details()->commentModel();
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->data(rows->index(1), CommentListModel::TextRole).toString(), QStringLiteral("still under review"));
        QVERIFY(rows->data(rows->index(1), CommentListModel::UnderReviewRole).toBool());
    }

    // Nothing is seeded here, so the list can come from the service alone, and its rejected
    // comment 4 must not be in it.
    void aFilmWithoutOwnCommentsHidesTheRejectedOnes()
    {
        navigation()->openFilm(film(8));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        QCOMPARE(details()->comments().size(), 1);
        QCOMPARE(details()->comments().first().id, 3);
    }

    void reportsAreSentWithThePlayingLink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("bar");
        QTest::newRow("taken") << "پخش نمی شود" << QJsonObject{} << true << "ممنون از شما | گزارش با موفقیت ثبت شد";
        // Only an empty text is turned down. Spaces are accepted and must arrive untrimmed, since
        // the test compares the received text exactly.
        QTest::newRow("spaces are sent") << "   " << QJsonObject{} << true << "ممنون از شما | گزارش با موفقیت ثبت شد";
        QTest::newRow("empty") << "" << QJsonObject{} << false << "بدون توضیحات | کاراکتری وارد نشده است!";
        QTest::newRow("refused")
            << "x" << QJsonObject{{"error_envelope", QJsonObject{{"path", "/api/submit_report"}, {"msg", "بعدا"}}}} << false
            << "خطا | بعدا";
        // The bars are compared character by character, so the two spaces in the middle of this
        // message belong to the expected text.
        QTest::newRow("no answer") << "x" << QJsonObject{{"http_500", QJsonObject{{"path", "/api/submit_report"}}}} << false
                                   << "خطا | خطا در برقراری  ارتباط با سرور";
    }

    void reportsAreSentWithThePlayingLink()
    {
        QFETCH(QString, text);
        QFETCH(QJsonObject, switches);
        QFETCH(bool, accepted);
        QFETCH(QString, bar);
        navigation()->openFilm(film(3));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        details()->playLink(0);
        // The service keeps reports from earlier tests and rows, so the check is on the difference
        // and not on the total.
        const qsizetype reportsBefore = reports().size();
        // Switched on after the film has loaded and a part plays, so that the fault can meet
        // nothing but the report.
        faults(switches);

        QSignalSpy accepts(details(), &FilmDetailsController::reportAccepted);
        details()->submitReport(text);
        // The bar is the sign that the attempt is over, whatever its result. The signal and the
        // service's list are looked at after it.
        QTRY_COMPARE(m_core.bars(), QStringList{bar});
        QCOMPARE(accepts.size(), accepted ? 1 : 0);
        const QJsonArray after = reports();
        QCOMPARE(after.size(), reportsBefore + (accepted ? 1 : 0));
        if (accepted) {
            QCOMPARE(after.last()["link"].toString(), details()->playback()->playingLink());
            QCOMPARE(after.last()["text"].toString(), text);
            QCOMPARE(after.last()["movie_id"].toInteger(), 3);
        }
    }

    // A downloaded file plays from the user's disk: its path never reaches the service.
    void aReportOnADownloadedFileCarriesTheLastStreamedAddress_data()
    {
        QTest::addColumn<bool>("streamedBefore");
        QTest::newRow("nothing streamed since the start") << false;
        QTest::newRow("a part streamed before") << true;
    }

    void aReportOnADownloadedFileCarriesTheLastStreamedAddress()
    {
        QFETCH(bool, streamedBefore);
        navigation()->openFilm(film(3));
        QTRY_COMPARE(details()->infoStatus(), Info::show_link);
        if (streamedBefore)
            details()->playLink(0);
        // Taken before the file on disk starts, because this is the address the report must still
        // carry afterwards.
        const QString expected = details()->playback()->playingLink();
        // Confirms that the row is what it claims: the link is empty if nothing was streamed and
        // filled if a part was.
        QCOMPARE(expected.isEmpty(), !streamedBefore);
        // Nothing here creates this file. The test needs the television view and the link, not a
        // picture.
        details()->playDownloadedFile(*details()->currentFilm(), QDir(m_core.folder()).filePath(QStringLiteral("Downloads/film.mkv")), {});
        QVERIFY(details()->playback()->inTvMode());
        const qsizetype reportsBefore = reports().size();
        details()->submitReport(QStringLiteral("صدا ندارد"));
        QTRY_COMPARE(reports().size(), reportsBefore + 1);
        QCOMPARE(reports().last()["link"].toString(), expected);
    }

    void anUnknownCategoryReadsUnknown()
    {
        navigation()->openFilm(film(41));
        // Read before any answer can be in, so the genre comes from the film passed to openFilm().
        // A category without a known name gives this fixed word and not an empty text.
        QCOMPARE(details()->film().genre, QStringLiteral("نامشخص"));
    }
};

// The macro defines main(), so the file builds as a program of its own. The class has Q_OBJECT in
// a .cpp file, so moc's output must be included below it or the test does not link.
QTEST_MAIN(FilmDetailsTest)
#include "tst_film_details.moc"

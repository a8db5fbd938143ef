/*
 * Drives the film list's controller through its route, paging, filters and refresh, and compares
 * the films shown with the requests the service logged and with what the settings keep for the
 * next visit. A test typically enters the list, waits for a page number, marks the log, acts, and
 * then compares the queries logged since the mark with the exact ones expected. The service is
 * started once for the class, while the shell is opened and closed around each test. Log lines can
 * arrive after the answer, so expected queries are polled for, and a check that nothing was sent
 * first makes a request of its own.
 */
#include "net/query.h"
#include "screens/movie_list/movie_list_controller.h"
#include "support/model_roles.h"
#include "support/service_shell.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;
using Status = MovieListController::StatusMovieList;
using Filter = MovieListController::Filter;

// The film list's controller against the development service, after the loading screen has
// filled the boxes from the service's start-up data as at every start.
class MovieListTest : public QObject
{
    Q_OBJECT

private:
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
    // Number of log entries when markLog last ran, the empty text at the end included. listQueries
    // therefore starts one entry earlier.
    qsizetype m_logMark = 0;

    // Looked up at each call rather than kept, because leaving and entering again may put another
    // controller behind the same route.
    MovieListController* list() { return m_core.controller<MovieListController>(); }
    const store::SettingsStore settings() { return m_core.store().settings(); }

    // The mark is set before the route is entered, so a first page requested on entry already
    // counts in listQueries. A test that wants to leave that request out calls markLog again after
    // waiting for the page.
    void enterList(const QVariantMap& arguments = {})
    {
        markLog();
        m_core.router().goTo(QStringLiteral("/movie_list"), arguments);
        QVERIFY(list());
        // In QtTest mode a breach of the item model's rules, such as rows added without the
        // matching signals, fails the running test. The tester watches the model through the whole
        // visit, so each paging and filter test checks this too.
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            list()->films(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // The tester is dropped before the route is popped, so that it no longer watches the model
    // while the screen goes away. Landing on "/home" shows that the list was the only route above
    // it.
    void leaveList()
    {
        m_modelTester.reset();
        m_core.router().pop();
        QCOMPARE(m_core.router().currentRoute(), QStringLiteral("/home"));
    }
    // Only the requests of the film list made from now on count.
    void markLog() { m_logMark = m_service.requestLog().size(); }
    // The query of every film list request the program made since the mark, as sent, sorted:
    // the service logs each request once it has answered it, from the thread that answered, so
    // two requests close together may be logged in either order. (The log's last line is the
    // empty text after its last line break; the test's own requests put "version" last.)
    QStringList listQueries()
    {
        QStringList queries;
        const QList<QByteArray> log = m_service.requestLog();
        static const QString start = QStringLiteral("GET /api/getList?version=");
        // With two lines logged the entries are "a", "b" and the empty text, so the mark is 3. The
        // next request takes the place of the empty text at index 2, which is the mark less one. A
        // mark of 0 would give -1, hence the lower bound.
        for (qsizetype line = std::max<qsizetype>(m_logMark - 1, 0); line < log.size(); ++line) {
            const QString text = QString::fromUtf8(log.at(line));
            if (text.startsWith(start))
                queries.append(text.section(u'?', 1).section(u' ', 0, 0));
        }
        queries.sort();
        return queries;
    }
    // The names of a query's fields in order.
    static QStringList fieldNames(const QString& query)
    {
        // queryItems gives the fields in the order they were sent, which a lookup by name could
        // not show.
        QStringList names;
        for (const auto& [name, value] : QUrlQuery(query).queryItems())
            names.append(name);
        return names;
    }
    // Ids in row order, so a comparison with servicePage checks the order of the films as well as
    // which ones are shown.
    QList<qint64> shownIds()
    {
        QList<qint64> ids;
        for (const Movie& film : list()->films()->films())
            ids.append(film.id);
        return ids;
    }
    // The ids the service lists on a page of the given query (without version and page).
    QList<qint64> servicePage(const QString& filters, int page)
    {
        // Without filters the query is "page=1", with them "type=x&page=1"; a separator added in
        // both cases would leave an empty field at the front.
        const QString separator = filters.isEmpty() ? QString() : QStringLiteral("&");
        const QJsonArray films = m_service
                                     .api(QStringLiteral("/api/getList?") + filters + separator +
                                          QStringLiteral("page=%1").arg(page))
                                     .value("result")
                                     .toArray();
        // An answer without a "result" array gives an empty list here, the same as a page without
        // films.
        QList<qint64> ids;
        for (const QJsonValue& film : films)
            ids.append(film["id"].toInteger());
        return ids;
    }
    // The controller's page is the one it will ask for next: 1 before anything is loaded, 2 once
    // page 1 is in, 3 after page 2. A test thus waits for one more than the page it expects. After
    // a filter change it waits for 2 again, which relies on the reload taking the page back from 2
    // at once: otherwise the first check would pass straight away and the status would still be
    // loading.
    void waitForPage(int page)
    {
        QTRY_COMPARE(list()->page(), page);
        QCOMPARE(list()->status(), Status::hasitem);
    }
    // Each key names a fault and its value says which path it applies to, with further settings
    // such as "ms" or "msg". The tests pass an empty object to get normal answers again.
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // A request the controller must not make would be in the log once the service has answered
    // one made after it.
    void settleRequests() { servicePage({}, 1); }

private slots:
    void initTestCase()
    {
        // listQueries depends on this log, so keeping it is asked for before the service starts to
        // answer.
        m_service.keepRequestLog();
        QVERIFY(m_service.start());
    }

    void init()
    {
        // Runs before every test function and every data row, so a row does not start on the
        // screen the row before it left open.
        kinelo::test::openAtHome(m_core, m_service);
    }

    void cleanup()
    {
        // Also reached when a check failed halfway through a visit, with the tester still watching
        // the model; it goes before the shell is closed.
        m_modelTester.reset();
        m_core.close();
    }

    void theFirstPageReplacesThePlaceholders()
    {
        enterList();
        // Read before the event loop has run again, so the answer cannot have arrived yet: what is
        // seen here is the loading state, with one row for each film in the cache.
        QCOMPARE(list()->status(), Status::loading);
        QCOMPARE(list()->films()->rowCount(), m_core.store().movieCache().all().size());

        waitForPage(2);
        QCOMPARE(shownIds(), servicePage({}, 1));
        // The answer may be shown before its log line is written, so the query is polled for. The
        // exact list also shows that entering asked just once.
        QTRY_COMPARE(listQueries(), QStringList{QStringLiteral("version=1.0.0&page=1")});
        QCOMPARE(settings().currentMovieList(), list()->films()->films());
        // The stored counter follows the same rule as page(): 2 means that page 1 is in and page 2
        // comes next.
        QCOMPARE(settings().lastPageCounterMovieList(), 2);
        QVERIFY(m_core.bars().isEmpty());
    }

    // Reaching the end again while a page loads asks for nothing more; the next end asks for the
    // page after the last one loaded.
    void theEndOfTheListAsksForTheNextPageOnce()
    {
        enterList();
        waitForPage(2);
        markLog();
        // The three calls follow each other without a return to the event loop, so the second and
        // third find the first one's page still on its way. Were they not ignored, page 2 would be
        // in the log more than once.
        list()->loadNextPage();
        list()->loadNextPage();
        list()->loadNextPage();
        waitForPage(3);
        list()->loadNextPage();
        waitForPage(4);
        QTRY_COMPARE(listQueries(), (QStringList{QStringLiteral("version=1.0.0&page=2"), QStringLiteral("version=1.0.0&page=3")}));
        // The plain sum of the pages is right only while these three pages share no film, since a
        // repeated film is listed once.
        QCOMPARE(shownIds(), servicePage({}, 1) + servicePage({}, 2) + servicePage({}, 3));
        QCOMPARE(settings().currentMovieList(), list()->films()->films());
        QCOMPARE(settings().lastPageCounterMovieList(), 4);
    }

    void enteringAgainShowsTheListAsItWasLeft()
    {
        enterList();
        waitForPage(2);
        list()->loadNextPage();
        waitForPage(3);
        // An offset with a fraction, so that a rounded value or the default 0 would not pass for
        // it further down.
        list()->storeScroll(1234.5);
        const QList<Movie> shown = list()->films()->films();
        leaveList();

        enterList();
        // The kept list is shown without a request. The service has answered this later request
        // before the log is read, so a needless one from the controller would have been found.
        settleRequests();
        QCOMPARE(list()->status(), Status::hasitem);
        QCOMPARE(list()->films()->films(), shown);
        // The counter comes back with the films: at 3, the next end of the list goes on with page
        // 3 instead of loading page 2 again.
        QCOMPARE(list()->page(), 3);
        QCOMPARE(list()->initialScroll(), 1234.5);
        QCOMPARE(listQueries(), QStringList());
    }

    // A category of the home feed loads that category from page 1 with the other filters kept,
    // even over a kept list.
    void aCategoryFromTheHomeFeedStartsAfresh()
    {
        enterList();
        waitForPage(2);
        // Ticking only changes the choice; closing the dropdown puts it in force and loads page 1.
        // Page 2 is then added, so the list kept on leaving has a country filter and a counter of
        // 3, both of which the next entry has to deal with.
        list()->toggleChoice(Filter::Countries, QStringLiteral("ایران"));
        list()->closeChoices(Filter::Countries);
        waitForPage(2);
        list()->loadNextPage();
        waitForPage(3);
        leaveList();

        const QString genre = m_core.store().categories().all().first().name;
        enterList({{QStringLiteral("cat"), genre}});
        // The choice is in place as soon as the route is entered, before the page of that category
        // has come.
        QCOMPARE(list()->choices().at(Filter::Genres).toStringList(), QStringList{genre});
        waitForPage(2);
        QTRY_COMPARE(listQueries().size(), 1);
        const QStringList queries = listQueries();
        QCOMPARE(queries.size(), 1);
        const QUrlQuery sent(queries.first());
        // Decoded before comparing, because the names travel percent-encoded in the query.
        QCOMPARE(sent.queryItemValue("cat", QUrl::FullyDecoded), genre);
        QCOMPARE(sent.queryItemValue("country", QUrl::FullyDecoded), QStringLiteral("ایران"));
        QCOMPARE(sent.queryItemValue("page"), QStringLiteral("1"));
        // The category is stored as a filter in force, just as if it had been ticked in the
        // dropdown.
        QCOMPARE(m_core.store().listFilters().categories(), QStringList{genre});
        QCOMPARE(settings().currentMovieList(), list()->films()->films());
    }

    // A film the service lists again on a later page is shown once.
    void aFilmRepeatedOnALaterPageIsListedOnce()
    {
        const QList<qint64> secondPage = servicePage({}, 2);
        // Any cached film serves as a valid record; only its id matters and is replaced by that of
        // the fourth film on page 2. That page must therefore hold at least four films.
        Movie repeated = m_core.store().movieCache().all().first();
        repeated.id = secondPage.at(3);
        // Both values are stored before the list is entered: the film makes it a kept list, shown
        // without a request, and the counter 2 makes the next end of the list ask for page 2.
        kinelo::test::seed(settings().setCurrentMovieList({repeated}));
        kinelo::test::seed(settings().setLastPageCounterMovieList(2));

        enterList();
        QCOMPARE(shownIds(), QList<qint64>{repeated.id});
        list()->loadNextPage();
        waitForPage(3);
        // The film keeps its first place and the later copy is left out. If page 2 were 5, 6, 7,
        // 8, 9, the film kept would be 8 and the list would become 8, 5, 6, 7, 9.
        QList<qint64> expected = {repeated.id};
        for (const qint64 id : secondPage)
            if (id != repeated.id)
                expected.append(id);
        QCOMPARE(shownIds(), expected);
        QCOMPARE(settings().currentMovieList().size(), expected.size());
    }

    // Each row holds a change and the filter part of every query it must cause, without version
    // and page. The lambdas are wrapped in std::function because a value in a row must have
    // exactly the type of its column.
    void filterChanges_data()
    {
        QTest::addColumn<std::function<void(MovieListController*)>>("change");
        QTest::addColumn<QStringList>("expectedQueries");

        // The first call puts the type in force and loads; the second finds it in force already,
        // hence one query and not two.
        QTest::newRow("the same type again") << std::function([](MovieListController* list) {
            list->chooseOne(Filter::Type, QStringLiteral("فیلم"));
            list->chooseOne(Filter::Type, QStringLiteral("فیلم"));
        }) << QStringList{"type=" + net::encodeQueryComponent(QStringLiteral("فیلم"))};
        QTest::newRow("the year list opened and closed") << std::function([](MovieListController* list) {
            list->closeChoices(Filter::Years);
        }) << QStringList();
        // The choice is compared when the dropdown closes, not at each tick: ticked and unticked,
        // the year list is back to what is in force.
        QTest::newRow("a year ticked and unticked") << std::function([](MovieListController* list) {
            list->toggleChoice(Filter::Years, QStringLiteral("2020"));
            list->toggleChoice(Filter::Years, QStringLiteral("2020"));
            list->closeChoices(Filter::Years);
        }) << QStringList();
        // The three ticks end with one country, and only that state is sent when the dropdown
        // closes; the states in between never reach the service.
        QTest::newRow("two countries then one removed") << std::function([](MovieListController* list) {
            list->toggleChoice(Filter::Countries, QStringLiteral("ایران"));
            list->toggleChoice(Filter::Countries, QStringLiteral("ژاپن"));
            list->toggleChoice(Filter::Countries, QStringLiteral("ایران"));
            list->closeChoices(Filter::Countries);
        }) << QStringList{"country=" + net::encodeQueryComponent(QStringLiteral("ژاپن"))};
        // A single choice takes effect at once, so both requests go out even though the second
        // replaces the first. They are expected in alphabetical order, "Least" before "Most",
        // because listQueries sorts what it returns.
        QTest::newRow("a sort then another") << std::function([](MovieListController* list) {
            list->chooseOne(Filter::Sort, QStringLiteral("Most imdb"));
            list->chooseOne(Filter::Sort, QStringLiteral("Least view"));
        }) << QStringList{QStringLiteral("sort=Least%20view"), QStringLiteral("sort=Most%20imdb")};
    }

    // Only a change of what is in force reloads, always from page 1.
    void filterChanges()
    {
        QFETCH(std::function<void(MovieListController*)>, change);
        QFETCH(QStringList, expectedQueries);
        enterList();
        waitForPage(2);
        markLog();
        change(list());
        // For the rows that expect no query this gives a wrong request the time to show up in the
        // log; without it an empty log would prove nothing.
        settleRequests();
        QTRY_COMPARE(listQueries().size(), expectedQueries.size());
        waitForPage(2);
        QStringList expected;
        // The same start and end are put around each filter part, so the rows have to list their
        // parts in sorted order to match the sorted log.
        for (const QString& filters : expectedQueries)
            expected.append(QStringLiteral("version=1.0.0&") + filters + QStringLiteral("&page=1"));
        QTRY_COMPARE(listQueries(), expected);
    }

    // Years in another order are another filter; the fields go in their fixed order.
    void theQueryCarriesEveryFilterInItsOrder()
    {
        enterList();
        waitForPage(2);
        // Ticked in this order the years in force are 2019, 2020.
        for (const QString& year : {QStringLiteral("2019"), QStringLiteral("2020")})
            list()->toggleChoice(Filter::Years, year);
        list()->closeChoices(Filter::Years);
        waitForPage(2);
        // Unticking 2019 leaves 2020, and ticking it again adds it at the end: the same two years,
        // now as 2020, 2019. The checks at the end rely on this order.
        list()->toggleChoice(Filter::Years, QStringLiteral("2019"));
        list()->toggleChoice(Filter::Years, QStringLiteral("2019"));
        list()->closeChoices(Filter::Years);
        waitForPage(2);
        list()->toggleChoice(Filter::Genres, m_core.store().categories().all().first().name);
        list()->closeChoices(Filter::Genres);
        waitForPage(2);
        list()->toggleChoice(Filter::Countries, QStringLiteral("ایران"));
        list()->closeChoices(Filter::Countries);
        waitForPage(2);
        list()->chooseOne(Filter::Sort, QStringLiteral("Most view"));
        waitForPage(2);
        // The five filters set so far stay in force, so the one request made after this mark has
        // to carry them all along with the type.
        markLog();
        list()->chooseOne(Filter::Type, QStringLiteral("هردو"));
        waitForPage(2);

        QTRY_COMPARE(listQueries().size(), 1);
        const QStringList queries = listQueries();
        QCOMPARE(queries.size(), 1);
        // Sending "type" for "هردو" is part of the check: choosing it is not the same as having
        // chosen no type, which leaves the field out.
        QCOMPARE(fieldNames(queries.first()),
                 (QStringList{"version", "years", "cat", "country", "sort", "type", "page"}));
        // The order of ticking is kept in three places: in the query, in the stored filters and in
        // the choices shown.
        QCOMPARE(QUrlQuery(queries.first()).queryItemValue("years", QUrl::FullyDecoded), QStringLiteral("2020,2019"));
        QCOMPARE(m_core.store().listFilters().years(), (QList<qint64>{2020, 2019}));
        const QStringList yearsShown = list()->choices().at(Filter::Years).toStringList();
        QCOMPARE(yearsShown, (QStringList{"2020", "2019"}));
    }

    void theOptionsComeFromTheBoxes()
    {
        enterList();
        QList<qint64> years = m_core.store().years().all();
        // With a single year the check of the order below could not tell the first from the last.
        QVERIFY(years.size() > 1);
        // The years are offered starting from the last one in the box, while the countries keep
        // the order of theirs.
        QCOMPARE(list()->options(Filter::Years).first(), QString::number(years.last()));
        QCOMPARE(list()->options(Filter::Years).size(), years.size());
        QCOMPARE(list()->options(Filter::Countries), m_core.store().countries().all());
        QCOMPARE(list()->options(Filter::Genres).size(), m_core.store().categories().all().size());
        QCOMPARE(list()->options(Filter::Type), (QStringList{"هردو", "فیلم", "سریال"}));
    }

    // A failed page keeps the list and the page counter; an answer without "result" changes
    // nothing and says nothing.
    void aFailedPageKeepsWhatIsShown_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QStringList>("bars");
        // Title and message of the bar, joined by " | ". Three different faults lead to this one
        // text; only a refusal shows the message the service sent, as "x" in the last row.
        const QString failed = QStringLiteral("خطا | در ارتباط با سرور خطایی رخ داد مجدد تلاش کنید");
        const QJsonObject path{{"path", "/api/getList"}};
        QTest::newRow("server error") << QJsonObject{{"http_500", path}} << QStringList{failed};
        QTest::newRow("not json") << QJsonObject{{"not_json", path}} << QStringList{failed};
        QTest::newRow("a bad film") << QJsonObject{{"bad_film", path}} << QStringList{failed};
        QTest::newRow("refused") << QJsonObject{{"error_envelope", QJsonObject{{"path", "/api/getList"}, {"msg", "x"}}}}
                                 << QStringList{QStringLiteral("خطا | x")};
    }

    void aFailedPageKeepsWhatIsShown()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QStringList, bars);
        enterList();
        waitForPage(2);
        const QList<Movie> shown = list()->films()->films();
        // Switched on after page 1 has loaded, so that only the next page fails and there is a
        // list to keep.
        faults(fault);
        markLog();
        list()->loadNextPage();
        QTRY_COMPARE(listQueries().size(), 1);
        QTRY_COMPARE(m_core.bars(), bars);
        faults({});
        // The next end of the list asks for the same page again.
        list()->loadNextPage();
        waitForPage(3);
        // Page 2 twice: the failed request did not move the counter on, so no page is skipped.
        QTRY_COMPARE(listQueries(), (QStringList{QStringLiteral("version=1.0.0&page=2"), QStringLiteral("version=1.0.0&page=2")}));
        // Only the front of the list is compared, since page 2 has by now been added behind it.
        QCOMPARE(list()->films()->films().mid(0, shown.size()), shown);
    }

    void aFailedFirstPageKeepsTheSkeleton_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("bar");
        QTest::newRow("server error") << QJsonObject{{"http_500", QJsonObject{{"path", "/api/getList"}}}}
                                      << QStringLiteral("خطا | در ارتباط با سرور خطایی رخ داد مجدد تلاش کنید");
        QTest::newRow("refused") << QJsonObject{{"error_envelope", QJsonObject{{"path", "/api/getList"}, {"msg", "نسخه قدیمی است"}}}}
                                 << QStringLiteral("خطا | نسخه قدیمی است");
    }

    // The failure is told; a pull then loads the first page.
    void aFailedFirstPageKeepsTheSkeleton()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QString, bar);
        // Set before the list is entered, because the request made on entry is the one that has to
        // fail.
        faults(fault);
        enterList();
        QTRY_COMPARE(m_core.bars(), QStringList{bar});
        // With nothing loaded, the status stays at loading and the page at 1 even after the
        // failure has been told.
        QCOMPARE(list()->status(), Status::loading);
        QCOMPARE(list()->page(), 1);
        faults({});
        // Set up before refresh is called, so that the signal cannot be missed.
        QSignalSpy refreshed(list(), &MovieListController::refreshed);
        list()->refresh();
        QVERIFY(refreshed.wait());
        QCOMPARE(list()->status(), Status::hasitem);
        QCOMPARE(shownIds(), servicePage({}, 1));
    }

    // Filters that match nothing: the next visit asks for them again, shows them, and closing a
    // dropdown unchanged asks for nothing.
    void aFilterThatMatchesNothingStaysInForceOnTheNextVisit()
    {
        const QString country = QStringLiteral("ایران");
        const QString countryQuery = "country=" + net::encodeQueryComponent(country);
        QString year;
        enterList();
        waitForPage(2);
        // The service itself is asked, year by year, until one has no film of the country. Only
        // years the list offers are tried, since the year has to be ticked below.
        for (const QString& offered : list()->options(Filter::Years)) {
            if (servicePage("years=" + offered + "&" + countryQuery, 1).isEmpty()) {
                year = offered;
                break;
            }
        }
        QVERIFY2(!year.isEmpty(), "every year has a film of the country");
        list()->toggleChoice(Filter::Countries, country);
        list()->closeChoices(Filter::Countries);
        waitForPage(2);
        list()->toggleChoice(Filter::Years, year);
        list()->closeChoices(Filter::Years);
        waitForPage(2);
        // An empty answer counts as a loaded page: waitForPage has just seen page 2 and the status
        // hasitem, with no film in the list.
        QCOMPARE(shownIds(), QList<qint64>());
        leaveList();

        enterList();
        QCOMPARE(list()->choices().at(Filter::Countries).toStringList(), QStringList{country});
        QCOMPARE(list()->choices().at(Filter::Years).toStringList(), QStringList{year});
        waitForPage(2);
        // An empty list is not taken as one to show again, so this visit does make a request, and
        // it carries both stored filters.
        QTRY_COMPARE(listQueries(), QStringList{"version=1.0.0&years=" + year + "&" + countryQuery + "&page=1"});
        QCOMPARE(shownIds(), QList<qint64>());
        // The mark leaves out the request of this visit, so that one caused by closing the
        // dropdowns would stand alone.
        markLog();
        list()->closeChoices(Filter::Countries);
        list()->closeChoices(Filter::Years);
        settleRequests();
        QCOMPARE(listQueries(), QStringList());
    }

    // A filter change the service fails: what is kept for later belongs to the new filter, whether
    // the list is left at once or its end is reached once the service is back.
    void aFailedFilterChangeKeepsNothingOfTheOldFilter_data()
    {
        QTest::addColumn<bool>("endReached");
        QTest::newRow("left at once") << false;
        QTest::newRow("the end reached") << true;
    }

    void aFailedFilterChangeKeepsNothingOfTheOldFilter()
    {
        QFETCH(bool, endReached);
        const QString series = QStringLiteral("سریال");
        const QString seriesOnly = "type=" + net::encodeQueryComponent(series);
        enterList();
        waitForPage(2);
        // Brings the counter to 3 under the old filter. If it outlived the change, the new filter
        // would go on with page 3 and miss its first two pages.
        list()->loadNextPage();
        waitForPage(3);
        faults({{"http_500", QJsonObject{{"path", "/api/getList"}}}});
        list()->chooseOne(Filter::Type, series);
        // The bar shows that the failed answer has been handled; only then may the fault be taken
        // away.
        QTRY_COMPARE(m_core.bars().size(), 1);
        faults({});
        if (endReached) {
            markLog();
            // Reaching the end after the failed change asks for page 1 of the new filter, not for
            // page 3 of the old one.
            list()->loadNextPage();
            waitForPage(2);
            QTRY_COMPARE(listQueries(), QStringList{"version=1.0.0&" + seriesOnly + "&page=1"});
            QCOMPARE(shownIds(), servicePage(seriesOnly, 1));
        }
        leaveList();

        // Left at once, the list has nothing to show and loads page 1 here; in the other row page
        // 1 is already kept. Both rows have to meet the same checks from here on.
        enterList();
        QCOMPARE(list()->choices().at(Filter::Type).toStringList(), QStringList{series});
        waitForPage(2);
        QCOMPARE(shownIds(), servicePage(seriesOnly, 1));
        QCOMPARE(settings().currentMovieList(), list()->films()->films());
        markLog();
        list()->loadNextPage();
        waitForPage(3);
        QTRY_COMPARE(listQueries(), QStringList{"version=1.0.0&" + seriesOnly + "&page=2"});
    }

    // A filter chosen while a page is on its way: the page's answer is dropped, the new filter's
    // first page is shown.
    void aReloadSupersedesThePageOnItsWay()
    {
        enterList();
        waitForPage(2);
        // The delay of 300 ms keeps page 2 on its way while the type is chosen.
        faults({{"slow_body", QJsonObject{{"path", "/api/getList"}, {"ms", 300}}}});
        list()->loadNextPage();
        list()->chooseOne(Filter::Type, QStringLiteral("سریال"));
        QCOMPARE(list()->status(), Status::loading);
        waitForPage(2);
        const QString seriesOnly = "type=" + net::encodeQueryComponent(QStringLiteral("سریال"));
        // If the late answer were accepted, unfiltered films would be mixed in with the series, on
        // the screen and in the settings alike.
        QCOMPARE(shownIds(), servicePage(seriesOnly, 1));
        QCOMPARE(settings().currentMovieList(), list()->films()->films());
    }

    void aPullLoadsTheFirstPageAgain()
    {
        enterList();
        waitForPage(2);
        list()->loadNextPage();
        waitForPage(3);
        // The service logs a request after answering it: the mark goes after the line of page 2.
        QTRY_VERIFY(listQueries().contains(QStringLiteral("version=1.0.0&page=2")));
        QSignalSpy refreshed(list(), &MovieListController::refreshed);
        markLog();
        list()->refresh();
        QVERIFY(refreshed.wait());
        // Page 2 had been loaded, so the counter goes back from 3 to 2 and the second page's films
        // leave the list.
        QCOMPARE(list()->page(), 2);
        QCOMPARE(shownIds(), servicePage({}, 1));
        QTRY_COMPARE(listQueries(), QStringList{QStringLiteral("version=1.0.0&page=1")});
        QCOMPARE(settings().currentMovieList(), list()->films()->films());
        // The stored scroll goes back to the top as well; an old offset would belong to the longer
        // list.
        QCOMPARE(settings().lastScrollMovieList(), 0.0);
    }
};

// The class with Q_OBJECT stands in this source file, so the code moc makes for it has to be
// included after the class.
QTEST_MAIN(MovieListTest)
#include "tst_movie_list.moc"

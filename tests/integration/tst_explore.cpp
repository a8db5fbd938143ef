#include "screens/explore/explore_controller.h"
#include "screens/home/home_feed_controller.h"
#include "support/model_roles.h"
#include "support/service_shell.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <memory>

using namespace kinelo;
using namespace kinelo::app;
using kinelo::test::roleValue;

// The explore feed's controller against the development service: the placeholders, the pages,
// the favourite category and the bookmark.
class ExploreTest : public QObject
{
    Q_OBJECT

private:
    DevServer m_service;
    kinelo::test::ShellFixture m_core;
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
    qsizetype m_logMark = 0;

    ExploreController* explore() { return m_core.controller<ExploreController>(); }
    void faults(const QJsonObject& switches)
    {
        QCOMPARE(m_service.admin(QStringLiteral("/admin/faults"), switches).status, 200);
    }
    // The home route entered again: a new explore feed starts.
    void enterHome()
    {
        m_modelTester.reset();
        m_logMark = m_service.requestLog().size();
        m_core.router().replaceAll(QStringLiteral("/home"));
        QVERIFY(explore());
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            explore()->items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // The query of every explore request of the program since the feed started, sorted (the
    // service logs each once it has answered it, from the thread that answered). The test's own
    // requests name the category first.
    QStringList exploreQueries()
    {
        QStringList queries;
        const QList<QByteArray> log = m_service.requestLog();
        for (qsizetype line = std::max<qsizetype>(m_logMark - 1, 0); line < log.size(); ++line) {
            const QString text = QString::fromUtf8(log.at(line));
            if (text.startsWith(QStringLiteral("GET /api/explore?page=")))
                queries.append(text.section(u'?', 1).section(u' ', 0, 0));
        }
        queries.sort();
        return queries;
    }
    QList<qint64> servicePage(int page, qint64 categoryId = 0)
    {
        const QJsonArray films =
            m_service.api(QStringLiteral("/api/explore?cat_id=%1&page=%2").arg(categoryId).arg(page))
                .value("result")
                .toArray();
        QList<qint64> ids;
        for (const QJsonValue& film : films)
            ids.append(film["id"].toInteger());
        return ids;
    }
    QList<qint64> shownIds()
    {
        QList<qint64> ids;
        for (const Movie& film : explore()->items()->films())
            ids.append(film.id);
        return ids;
    }
    // A request the controller must not make would be in the log once the service has answered
    // one made after it.
    void settleRequests() { servicePage(1); }

private slots:
    void initTestCase()
    {
        m_service.keepRequestLog();
        QVERIFY(m_service.start());
    }

    void init()
    {
        kinelo::test::openAtHome(m_core, m_service);
        // The home route's own feed has its first page: no request of it is on its way.
        QTRY_VERIFY(!explore()->loading());
        m_core.clearBars();
    }

    void cleanup()
    {
        m_modelTester.reset();
        m_core.close();
    }

    void placeholdersUntilTheFirstPage()
    {
        faults({{"stall_headers", QJsonObject{{"path", "/api/explore"}}}});
        enterHome();
        QVERIFY(explore()->loading());
        QCOMPARE(explore()->items()->rowCount(), ExploreController::kPlaceholders);
        QCOMPARE(explore()->page(), 0);
        QCOMPARE(explore()->playerFor(0), nullptr);

        faults({});
        QTRY_VERIFY(!explore()->loading());
        QCOMPARE(explore()->page(), 1);
        QCOMPARE(shownIds(), servicePage(1));
        QTRY_COMPARE(exploreQueries(), QStringList{QStringLiteral("page=1&cat_id=0&version=1.0.0")});
    }

    // The favourite category narrows the feed by its id; one that no longer exists does not.
    void theFavouriteCategoryNarrowsTheFeed_data()
    {
        QTest::addColumn<QString>("favourite");
        QTest::addColumn<qint64>("categoryId");
        QTest::newRow("none") << QString() << qint64(0);
        QTest::newRow("no longer in the categories") << QStringLiteral("وسترن") << qint64(0);
        QTest::newRow("a category") << QStringLiteral("درام") << qint64(2);
    }
    void theFavouriteCategoryNarrowsTheFeed()
    {
        QFETCH(QString, favourite);
        QFETCH(qint64, categoryId);
        QCOMPARE(m_core.store().categories().firstNamed(QStringLiteral("وسترن")), std::nullopt);
        kinelo::test::seed(m_core.store().settings().setFavoriteCategory(favourite));

        enterHome();
        QTRY_COMPARE(explore()->page(), 1);
        QCOMPARE(shownIds(), servicePage(1, categoryId));
        QTRY_COMPARE(exploreQueries(),
                     QStringList{QStringLiteral("page=1&cat_id=%1&version=1.0.0").arg(categoryId)});
    }

    // The next page loads at 80 % of the scroll range, then not again until the position has
    // gone 4000 past that point; a page on its way is the only one asked for.
    void pagingWaitsForTheThreshold()
    {
        enterHome();
        QTRY_COMPARE(explore()->page(), 1);

        explore()->scrolled(799, 1000);
        settleRequests();
        QCOMPARE(explore()->page(), 1);

        explore()->scrolled(800, 1000);
        explore()->loadExplorePage();
        QTRY_COMPARE(explore()->page(), 2);
        explore()->scrolled(900, 1000);
        explore()->scrolled(4800, 5000);
        settleRequests();
        QCOMPARE(explore()->page(), 2);

        explore()->scrolled(4801, 5000);
        QTRY_COMPARE(explore()->page(), 3);
        // A page shorter than the distance: the very end of the feed asks all the same.
        explore()->scrolled(8000, 8000);
        QTRY_COMPARE(explore()->page(), 4);
        settleRequests();
        QCOMPARE(exploreQueries(), (QStringList{QStringLiteral("page=1&cat_id=0&version=1.0.0"),
                                                QStringLiteral("page=2&cat_id=0&version=1.0.0"),
                                                QStringLiteral("page=3&cat_id=0&version=1.0.0"),
                                                QStringLiteral("page=4&cat_id=0&version=1.0.0")}));
        QCOMPARE(shownIds(), servicePage(1) + servicePage(2) + servicePage(3) + servicePage(4));
    }

    // A failed page changes nothing and says nothing; the next try waits for the threshold.
    void aFailedPageLeavesTheFeed()
    {
        enterHome();
        QTRY_COMPARE(explore()->page(), 1);
        const QList<qint64> shown = shownIds();
        faults({{"http_500", QJsonObject{{"path", "/api/explore"}}}});

        QCoro::waitFor(explore()->loadNextPage());
        explore()->scrolled(800, 1000);
        settleRequests();
        QCOMPARE(explore()->page(), 1);
        QCOMPARE(shownIds(), shown);
        QVERIFY(m_core.bars().isEmpty());

        faults({});
        explore()->scrolled(4000, 5000);
        settleRequests();
        QCOMPARE(explore()->page(), 1);
        explore()->scrolled(4801, 6000);
        QTRY_COMPARE(explore()->page(), 2);
    }

    // Scrolling on past the threshold while a page is on its way, and that page failing, leaves
    // the next scroll past the same threshold to ask again.
    void aScrollWhileAPageIsOnItsWayKeepsTheThreshold()
    {
        enterHome();
        QTRY_COMPARE(explore()->page(), 1);
        faults({{"http_500", QJsonObject{{"path", "/api/explore"}}}});
        explore()->scrolled(800, 1000);
        explore()->scrolled(4801, 6000);
        QTRY_VERIFY(exploreQueries().size() == 2);
        QCOMPARE(explore()->page(), 1);

        faults({});
        // Asked again as soon as the failed page is no longer on its way.
        QTRY_VERIFY((explore()->scrolled(4802, 6000), explore()->page() == 2));
    }

    // A page that failed at the very end of the feed is asked for again from there.
    void theEndOfTheFeedAsksAgainAfterAFailure()
    {
        enterHome();
        QTRY_COMPARE(explore()->page(), 1);
        faults({{"http_500", QJsonObject{{"path", "/api/explore"}}}});
        explore()->scrolled(1000, 1000);
        QTRY_VERIFY(exploreQueries().size() == 2);
        QCOMPARE(explore()->page(), 1);

        faults({});
        // Asked again at the end until the failed page is no longer on its way.
        QTRY_VERIFY((explore()->scrolled(1000, 1000), explore()->page() == 2));
    }

    // The bookmark saves the film in box "save_movies": the home lists and the feed mark it.
    void theBookmarkMarksTheFilmEverywhere()
    {
        enterHome();
        QTRY_COMPARE(explore()->page(), 1);
        auto* feed = m_core.controller<HomeFeedController>();
        FilmListModel* home = feed->feedMovies();
        QVERIFY(home->rowCount() > 0);
        const qint64 id = home->filmAt(0)->id;
        explore()->items()->append({*home->filmAt(0)});
        const int row = explore()->items()->rowCount() - 1;
        QCOMPARE(roleValue(*home, 0, "isSaved").toBool(), false);

        explore()->toggleSaved(row);
        QVERIFY(m_core.store().savedFilms().isSaved(id));
        QCOMPARE(roleValue(*home, 0, "isSaved").toBool(), true);
        QCOMPARE(roleValue(*explore()->items(), row, "isSaved").toBool(), true);

        explore()->toggleSaved(row);
        QVERIFY(!m_core.store().savedFilms().isSaved(id));
        QCOMPARE(roleValue(*home, 0, "isSaved").toBool(), false);
    }
};

QTEST_MAIN(ExploreTest)
#include "tst_explore.moc"

/*
 * Reads small hand-made JSON answers into records and checks those records and the rows that the
 * list models make of them. The static helpers build answers of the accepted shape; the failure
 * tests remove a key, change a type or nest them wrongly, and expect a NetError instead of a
 * half-filled record. Tables cover the score badges and the links that may be opened. The details
 * model asks a function given by its owner whether a link is saved, and refreshSaved() announces
 * that the answers may have changed.
 */
#include "net/net_error.h"
#include "screens/drovane/drovane_json.h"
#include "screens/drovane/drovane_models.h"
#include "screens/drovane/drovane_score.h"
#include "support/model_roles.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace kinelo;
using kinelo::test::roleValue;

// The outside film index's answers as the program reads them, and the lists its page shows.
class DrovaneRecordsTest : public QObject
{
    Q_OBJECT

    static QJsonObject hit(const QString& id, const QJsonValue& score)
    {
        // The score is passed on as a JSON value, not as text, so that a failure test can put a
        // number where the reader accepts only a string.
        return {{"title", "Hit " + id}, {"thumbnail_url", "https://index.example/" + id + ".jpg"},
                {"imdb", score}, {"videos_id", id}, {"year", "2001"}};
    }
    static QJsonArray links(const QStringList& names)
    {
        // The name serves as both label and end of the address, and the size is the same for each
        // link: "e1" is later shown as "e1 (1.2 GB)".
        QJsonArray array;
        for (const QString& name : names)
            array.append(QJsonObject{{"name", name}, {"video_size", "1.2 GB"}, {"link", "https://files.example/" + name}});
        return array;
    }
    static QJsonObject detailsAnswer(const QString& isMovie, const QJsonArray& downloadLinks)
    {
        // The key download_link holds one of two shapes: plain links when is_movie is "1", and
        // seasons with links of their own when it is "0". The helper does not check that the two
        // fit, which the failure tests use to build mismatched answers.
        const QJsonObject details{{"thumbnail_url", "https://index.example/t.jpg"},
                                  {"is_movie", isMovie},
                                  {"title", "Glass Garden"},
                                  {"description", "A garden."},
                                  {"download_link", downloadLinks}};
        // The reader expects this spelling of the key, and the details as an object inside an
        // array.
        return {{"detiles", QJsonArray{details}}};
    }
    static DrovaneDetails seriesDetails()
    {
        // Two seasons with two links and one link. "e1" occurs in both, so the first and the last
        // row share their text and differ by section.
        const QJsonArray seasons{QJsonObject{{"session_title", "Season 1"}, {"links", links({"e1", "e2"})}},
                                 QJsonObject{{"session_title", "Season 2"}, {"links", links({"e1"})}}};
        return drovaneDetailsFromJson(detailsAnswer("0", seasons));
    }

private slots:
    void scoreBadgesFollowTheTable_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("foreground");
        // Text that is empty or not a number counts as 0.0 and takes the colours of the lowest
        // band.
        QTest::newRow("empty") << "" << "0.0" << "#ffebeb" << "#fd1717";
        QTest::newRow("unreadable") << "n/a" << "0.0" << "#ffebeb" << "#fd1717";
        QTest::newRow("just below 4") << "3.9" << "3.9" << "#ffebeb" << "#fd1717";
        // Exactly 4 has a band of its own: 3.9 lies below it and 4.1 already above it, so this
        // bound needs an equality case next to the two comparisons.
        QTest::newRow("4") << "4" << "4.0" << "#e0e0e0" << "#9e9e9e";
        QTest::newRow("4.0") << "4.0" << "4.0" << "#e0e0e0" << "#9e9e9e";
        QTest::newRow("just above 4") << "4.1" << "4.1" << "#f2e6d3" << "#c8791f";
        // 6 still belongs to the band that starts above 4; the highest band begins only past it,
        // as 6.1 shows.
        QTest::newRow("6") << "6" << "6.0" << "#f2e6d3" << "#c8791f";
        QTest::newRow("6.1") << "6.1" << "6.1" << "#d7f2d3" << "#126b18";
        QTest::newRow("7") << "7" << "7.0" << "#d7f2d3" << "#126b18";
        // The badge prints the number it has read, with one decimal, and not the text it was
        // given: "7.80" becomes "7.8".
        QTest::newRow("trailing zero") << "7.80" << "7.8" << "#d7f2d3" << "#126b18";
        QTest::newRow("spaces") << " 8.5 " << "8.5" << "#d7f2d3" << "#126b18";
    }
    void scoreBadgesFollowTheTable()
    {
        QFETCH(QString, score);
        const DrovaneScoreBadge badge = drovaneScoreBadge(score);
        QTEST(badge.text, "text");
        // QColor::name() gives lower-case #rrggbb, so the table has to be written in lower case.
        QTEST(badge.background.name(), "background");
        QTEST(badge.foreground.name(), "foreground");
    }

    void searchAnswersAreReadWhole()
    {
        // The second hit has an empty score. That is accepted and kept as an empty string; only
        // the badge turns it into 0.0.
        const QJsonArray answer{hit("9001", "7.8"), hit("9002", "")};
        const QList<DrovaneResult> expected{
            {"Hit 9001", "https://index.example/9001.jpg", "7.8", "9001"},
            {"Hit 9002", "https://index.example/9002.jpg", "", "9002"}};
        QCOMPARE(drovaneResultsFromJson(answer), expected);
        // An index that sends its JSON as plain text.
        QCOMPARE(drovaneResultsFromJson(QString::fromUtf8(QJsonDocument(answer).toJson())), expected);
        // An empty array means that nothing was found. It gives an empty list and must not be
        // treated as a failure.
        QVERIFY(drovaneResultsFromJson(QJsonArray()).isEmpty());
    }

    void searchAnswersOfAnotherShapeFail_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        // One missing key is enough to refuse the whole answer; the hit is not skipped or filled
        // with an empty year.
        QJsonObject noYear = hit("1", "5");
        noYear.remove("year");
        QJsonObject numericScore = hit("1", 5.5);
        QTest::newRow("an object") << QJsonValue(QJsonObject{{"result", QJsonArray{hit("1", "5")}}});
        QTest::newRow("no year") << QJsonValue(QJsonArray{noYear});
        QTest::newRow("a score as a number") << QJsonValue(QJsonArray{numericScore});
        QTest::newRow("a hit that is a text") << QJsonValue(QJsonArray{"9001"});
        // Text is accepted as an answer, but it still has to parse: this one breaks off in the
        // middle of an object.
        QTest::newRow("broken JSON text") << QJsonValue(QStringLiteral("[{\"title\":"));
        QTest::newRow("an HTML page") << QJsonValue(QStringLiteral("<html>busy</html>"));
    }
    void searchAnswersOfAnotherShapeFail()
    {
        QFETCH(QJsonValue, answer);
        QVERIFY_THROWS_EXCEPTION(net::NetError, drovaneResultsFromJson(answer));
    }

    void aFilmHasOneSectionOfLinks()
    {
        const DrovaneDetails details = drovaneDetailsFromJson(detailsAnswer("1", links({"1080p", "720p"})));
        QVERIFY(details.isMovie);
        QCOMPARE(details.title, "Glass Garden");
        QCOMPARE(details.description, "A garden.");
        QCOMPARE(details.thumbnail, "https://index.example/t.jpg");
        QCOMPARE(details.sections.size(), 1);
        // The answer holds no heading for a film's links, so the reader supplies this fixed one.
        // For a series the season titles are used.
        QCOMPARE(details.sections.first().title, "لینک های دانلود");
        QCOMPARE(details.sections.first().links.size(), 2);
        QCOMPARE(details.sections.first().links.first().text(), "1080p (1.2 GB)");
        QCOMPARE(details.sections.first().links.first().link, "https://files.example/1080p");
    }

    void aSeriesHasOneSectionPerSeason()
    {
        const DrovaneDetails details = seriesDetails();
        QVERIFY(!details.isMovie);
        QCOMPARE(details.sections.size(), 2);
        QCOMPARE(details.sections.at(0).title, "Season 1");
        QCOMPARE(details.sections.at(0).links.size(), 2);
        QCOMPARE(details.sections.at(1).title, "Season 2");
    }

    void detailsOfAnotherShapeFail_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        // The key is there but its array is empty, so there is no details object to read.
        QTest::newRow("no details") << QJsonValue(QJsonObject{{"detiles", QJsonArray()}});
        QTest::newRow("no list") << QJsonValue(QJsonObject{{"title", "x"}});
        // A correct answer wrapped in one more array is refused too; the outermost value has to be
        // an object.
        QTest::newRow("a list") << QJsonValue(QJsonArray{detailsAnswer("1", links({"a"}))});
        // A film whose links are seasons, and a series whose seasons are links.
        QTest::newRow("film with seasons")
            << QJsonValue(detailsAnswer("1", QJsonArray{QJsonObject{{"session_title", "S1"}, {"links", links({"a"})}}}));
        // Plain links carry neither session_title nor links, so they cannot be read as seasons.
        QTest::newRow("series with links") << QJsonValue(detailsAnswer("0", links({"a"})));
    }
    void detailsOfAnotherShapeFail()
    {
        QFETCH(QJsonValue, answer);
        QVERIFY_THROWS_EXCEPTION(net::NetError, drovaneDetailsFromJson(answer));
    }

    void onlyWebAddressesArePlayedOrOpened_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        // The expected value for refused links. The test turns a missing address into an empty
        // string, so this compares equal to it.
        const QString none;
        QTest::newRow("https") << "https://files.example/a.mkv" << "https://files.example/a.mkv";
        // Spaces around the link are cut off, while the one inside the path is encoded as %20.
        QTest::newRow("http, spaces") << "  http://files.example/a b.mkv " << "http://files.example/a%20b.mkv";
        QTest::newRow("a local path") << "/home/user/.ssh/id_rsa" << none;
        QTest::newRow("file") << "file:///etc/passwd" << none;
        // The scheme alone is not enough: the three slashes leave the host empty.
        QTest::newRow("no host") << "https:///a.mkv" << none;
        QTest::newRow("another program's scheme") << "tg://resolve?domain=x" << none;
        QTest::newRow("script") << "javascript:alert(1)" << none;
        QTest::newRow("empty") << "" << none;
    }
    void onlyWebAddressesArePlayedOrOpened()
    {
        QFETCH(QString, link);
        QFETCH(QString, address);
        QCOMPARE(webAddress(link).value_or(QString()), address);
    }

    void theDetailsListOneRowPerLinkInSectionOrder()
    {
        // The function reports "e2 (1.2 GB)" as saved, yet its row must not show it, because the
        // links belong to a series. The list is captured by reference and declared before the
        // model, so it outlives it.
        QStringList savedTexts{"e2 (1.2 GB)"};
        DrovaneDetailsModel model([&](const QString&, const DrovaneLink& link) { return savedTexts.contains(link.text()); });
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace(seriesDetails());
        // Two links of the first season and one of the second make three rows, numbered straight
        // through.
        QCOMPARE(model.rowCount(), 3);
        // The role holds the section's index as text, not its title; the index leads to the
        // heading in sectionTitles().
        QCOMPARE(roleValue(model, 0, "section").toString(), "0");
        QCOMPARE(roleValue(model, 1, "section").toString(), "0");
        QCOMPARE(roleValue(model, 2, "section").toString(), "1");
        QCOMPARE(model.sectionTitles(), (QStringList{"Season 1", "Season 2"}));
        QCOMPARE(roleValue(model, 2, "text").toString(), "e1 (1.2 GB)");
        // A series has no bookmarks, so nothing in it shows as saved.
        QVERIFY(!roleValue(model, 1, "bookmarkable").toBool());
        QVERIFY(!roleValue(model, 1, "saved").toBool());
        // Row 3 is one past the last, so no link is returned.
        QVERIFY(!model.linkAt(3));
    }

    void savedChangesRedrawTheFilmsBookmarks()
    {
        QStringList savedTexts;
        // The model hands over the film's title along with the link, so the same quality of two
        // films can be saved separately. The joined key here reads "Glass Garden - 720p (1.2 GB)".
        DrovaneDetailsModel model([&](const QString& title, const DrovaneLink& link) {
            return savedTexts.contains(title + " - " + link.text());
        });
        model.replace(drovaneDetailsFromJson(detailsAnswer("1", links({"1080p", "720p"}))));
        QVERIFY(roleValue(model, 0, "bookmarkable").toBool());
        QVERIFY(!roleValue(model, 0, "saved").toBool());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The model cannot see a change in this list by itself; its owner has to call
        // refreshSaved() afterwards. Only the second link is saved, so the first row must stay
        // unmarked.
        savedTexts.append("Glass Garden - 720p (1.2 GB)");
        model.refreshSaved();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!roleValue(model, 0, "saved").toBool());
        QVERIFY(roleValue(model, 1, "saved").toBool());
    }

    void hitsCarryTheirBadges()
    {
        DrovaneResultModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The score goes through the same banding as in the table above: "4" is shown as "4.0" in
        // the colours kept for exactly 4.
        model.replace(drovaneResultsFromJson(QJsonArray{hit("9003", "4")}));
        QCOMPARE(roleValue(model, 0, "hitId").toString(), "9003");
        QCOMPARE(roleValue(model, 0, "scoreText").toString(), "4.0");
        // Compared as colours, so the upper-case digits do not matter here.
        QCOMPARE(roleValue(model, 0, "scoreForeground").value<QColor>(), QColor("#9E9E9E"));
    }
};

QTEST_GUILESS_MAIN(DrovaneRecordsTest)
#include "tst_drovane_records.moc"

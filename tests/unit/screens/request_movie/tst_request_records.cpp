/*
 * Tests the path of a film request from JSON to the rows of the list model. Two helpers build a
 * valid request and a valid film; the tests then add, drop or spoil single fields, so a failure
 * points at that field. The film's server address is encrypted with m_key, and the list reader
 * gets the same key to decrypt it. Status numbers pass through the reader unjudged and become a
 * label and a colour only when they are shown.
 */
#include "net/crypto.h"
#include "net/net_error.h"
#include "net/request_json.h"
#include "screens/request_movie/request_list_model.h"
#include "screens/request_movie/request_status.h"
#include "support/model_roles.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace kinelo;
using namespace kinelo::net;
using kinelo::test::roleValue;

// Film requests as the service sends them and as the requests page shows them.
class RequestRecordsTest : public QObject
{
    Q_OBJECT

    const QByteArray m_key = QByteArray(32, 'k');

    // Leaves out "movie", so a request without a linked film is the plain case and tests insert
    // one where they need it. The status is not checked here, which lets a test pass an unknown
    // one such as 5.
    QJsonObject requestObject(qint64 id, qint64 status) const
    {
        return {{"id", id}, {"movie_name", "Heat 1995"}, {"created_at", "1402/05/06 10:20"}, {"status", status}};
    }
    // The server address is encrypted with m_key, so a list holding this film has to be read with
    // that key.
    QJsonObject filmObject(qint64 id) const
    {
        return {{"id", id},
                {"cat_id", 2},
                {"time", 120},
                {"country_creator", "آمریکا"},
                {"is_irani", false},
                {"year_created", 1995},
                {"is_anime", false},
                {"is_serial", false},
                {"has_subtitle", true},
                {"has_duble", false},
                {"seen", 10},
                {"imdb_rate", 8.3},
                {"name_fa", "مخمصه"},
                {"name_en", "Heat"},
                {"description", "..."},
                {"image", "posters/heat.jpg"},
                {"trailer", "trailers/heat.mp4"},
                {"server_address", net::encryptServerText("https://files.example", m_key)}};
    }

private slots:
    void everyStateHasItsLabelAndColour_data()
    {
        QTest::addColumn<qint64>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("colour");
        QTest::newRow("under review") << qint64(1) << QStringLiteral("درحال برسی") << QStringLiteral("#E79E28");
        QTest::newRow("rejected") << qint64(2) << QStringLiteral("رد شده") << QStringLiteral("#E7282C");
        QTest::newRow("approved") << qint64(3) << QStringLiteral("تایید شده") << QStringLiteral("#28E735");
        // Numbers on both sides of the known range 1 to 3, and a negative one, give an empty label
        // and colour, not an error.
        QTest::newRow("zero") << qint64(0) << QString() << QString();
        QTest::newRow("four") << qint64(4) << QString() << QString();
        QTest::newRow("negative") << qint64(-1) << QString() << QString();
    }
    void everyStateHasItsLabelAndColour()
    {
        QFETCH(qint64, status);
        QFETCH(QString, label);
        QFETCH(QString, colour);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(requestStatusLook(status), (RequestStatusLook{label, colour}));
    }

    void aListReadsEachRequestWithItsLinkedFilm()
    {
        // Covers the three forms the link can take: a film object, an explicit null, and no
        // "movie" key. The last two must both read as no film.
        QJsonObject approved = requestObject(7, 3);
        approved.insert("movie", filmObject(40));
        QJsonObject nullFilm = requestObject(8, 2);
        nullFilm.insert("movie", QJsonValue::Null);
        // The {40} holds the id of the linked film, which is then expected to come back with
        // isSaved set.
        const QList<MovieRequest> read =
            movieRequestsFromJson(QJsonArray{approved, nullFilm, requestObject(9, 1)}, m_key, {40});
        QCOMPARE(read.size(), 3);
        QCOMPARE(read.at(0).id, 7);
        QCOMPARE(read.at(0).status, 3);
        QCOMPARE(read.at(0).movie_name, QStringLiteral("Heat 1995"));
        QCOMPARE(read.at(0).created_at, QStringLiteral("1402/05/06 10:20"));
        QVERIFY(read.at(0).movie);
        QCOMPARE(read.at(0).movie->server_address, QStringLiteral("https://files.example"));
        QVERIFY(read.at(0).movie->isSaved);
        QVERIFY(!read.at(1).movie);
        QVERIFY(!read.at(2).movie);
    }

    // One bad element fails the whole list, so that nothing of a bad answer is stored.
    void aBadElementFailsTheWholeList_data()
    {
        // The column is a QJsonValue, not an array, so that the last row can pass a bare object.
        QTest::addColumn<QJsonValue>("answer");
        QJsonObject textId = requestObject(1, 1);
        textId.insert("id", "1");
        QJsonObject noStatus = requestObject(1, 1);
        noStatus.remove("status");
        QJsonObject badFilm = requestObject(1, 3);
        QJsonObject film = filmObject(40);
        // Only the nested film's address is spoiled. The request around it stays valid, so the
        // error has to travel up from the film to the whole list.
        film.insert("server_address", "not encrypted");
        badFilm.insert("movie", film);
        // The bad element stands behind a good one, so a reader that returned what it had read so
        // far would fail here.
        QTest::newRow("text id") << QJsonValue(QJsonArray{requestObject(2, 1), textId});
        QTest::newRow("no status") << QJsonValue(QJsonArray{noStatus});
        QTest::newRow("undecryptable film address") << QJsonValue(QJsonArray{requestObject(2, 1), badFilm});
        QJsonObject numberFilm = requestObject(2, 3);
        numberFilm.insert("movie", 5);
        QTest::newRow("film of another shape") << QJsonValue(QJsonArray{numberFilm});
        QTest::newRow("not a list") << QJsonValue(requestObject(1, 1));
    }
    void aBadElementFailsTheWholeList()
    {
        QFETCH(QJsonValue, answer);
        QVERIFY_THROWS_EXCEPTION(net::NetError, movieRequestsFromJson(answer, m_key, {}));
    }

    void aNewRequestIsReadWithoutAFilm()
    {
        // The answer does carry a film, so the test proves that it is ignored and not merely
        // absent. This reader takes no key, so it is given nothing to decrypt the film's address
        // with.
        QJsonObject answer = requestObject(12, 1);
        answer.insert("movie", filmObject(40));
        const MovieRequest read = movieRequestFromJson(answer);
        QCOMPARE(read.id, 12);
        QVERIFY(!read.movie);
    }

    void theListShowsEachRequestsState()
    {
        RequestListModel model;
        // Declared after the model, so it is destroyed first and does not outlive what it watches.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QJsonObject approved = requestObject(7, 3);
        approved.insert("movie", filmObject(40));
        // The second request has the unknown status 5 and no film: its row must still appear, with
        // an empty label and an empty poster address.
        model.replace(movieRequestsFromJson(QJsonArray{approved, requestObject(8, 5)}, m_key, {}));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(roleValue(model, 0, "movieName").toString(), QStringLiteral("Heat 1995"));
        QCOMPARE(roleValue(model, 0, "statusLabel").toString(), QStringLiteral("تایید شده"));
        QCOMPARE(roleValue(model, 0, "statusColour").toString(), QStringLiteral("#28E735"));
        QCOMPARE(roleValue(model, 0, "createdAt").toString(), QStringLiteral("1402/05/06 10:20"));
        QVERIFY(roleValue(model, 0, "hasFilm").toBool());
        // The decrypted server address, a slash and the film's "image" path, joined.
        QCOMPARE(roleValue(model, 0, "posterAddress").toString(), QStringLiteral("https://files.example/posters/heat.jpg"));
        QCOMPARE(roleValue(model, 1, "statusLabel").toString(), QString());
        QVERIFY(!roleValue(model, 1, "hasFilm").toBool());
        QCOMPARE(roleValue(model, 1, "posterAddress").toString(), QString());
    }
};

QTEST_GUILESS_MAIN(RequestRecordsTest)
#include "tst_request_records.moc"

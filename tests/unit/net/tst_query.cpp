/*
 * Checks the text of request addresses: first how Query escapes values and joins pairs, then the
 * full path and query that each endpoint function returns. Only strings are built and compared;
 * nothing is sent. Both tests are table-driven, and the endpoint table calls the functions while
 * it is being filled, so its test slot merely compares two columns.
 */
#include "net/endpoints.h"
#include "net/query.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace kinelo::net;

class QueryTest : public QObject
{
    Q_OBJECT

private slots:
    void encodesEachValueWhole_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");

        // Letters, digits and the marks - _ . ~ are unreserved in URLs and stay as they are.
        QTest::newRow("plain") << QStringLiteral("Matrix-1999_x.y~z") << QStringLiteral("Matrix-1999_x.y~z");
        // A space becomes %20, not a plus sign.
        QTest::newRow("ampersand") << QStringLiteral("Tom & Jerry") << QStringLiteral("Tom%20%26%20Jerry");
        QTest::newRow("hash") << QStringLiteral("#1") << QStringLiteral("%231");
        // A bare plus may be decoded as a space by a server that reads form encoding, so it has to
        // be escaped.
        QTest::newRow("plus and equals") << QStringLiteral("a+b=c") << QStringLiteral("a%2Bb%3Dc");
        QTest::newRow("question mark and slash") << QStringLiteral("?/") << QStringLiteral("%3F%2F");
        QTest::newRow("percent") << QStringLiteral("100%") << QStringLiteral("100%25");
        // Escaping works on UTF-8 bytes: these four letters take two bytes each and give eight
        // escapes.
        QTest::newRow("Persian") << QStringLiteral("سلام") << QStringLiteral("%D8%B3%D9%84%D8%A7%D9%85");
        QTest::newRow("Base64") << QStringLiteral("q+/w==") << QStringLiteral("q%2B%2Fw%3D%3D");
        // An empty value keeps its key, giving ?text=&version=1.0.0.
        QTest::newRow("empty") << QString() << QString();
    }

    void encodesEachValueWhole()
    {
        QFETCH(QString, value);
        QFETCH(QString, encoded);

        const QString query = Query().add("text", value).add("version", "1.0.0").toString();
        // The first pair follows a question mark and later ones an ampersand, in the order they
        // were added. The value #1 gives ?text=%231&version=1.0.0.
        QCOMPARE(query, "?text=" + encoded + "&version=1.0.0");

        // Parsing the query back shows that the value survives whole: an unescaped & would split
        // it and an unescaped # would cut the rest off as a fragment. The host only completes the
        // URL.
        const QUrlQuery parsed(QUrl("http://127.0.0.1/api/search" + query));
        QCOMPARE(parsed.queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"text", value}, {"version", "1.0.0"}}));
    }

    void buildsEachEndpoint_data()
    {
        namespace e = kinelo::net::endpoints;
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");

        const QString v = QStringLiteral("1.2.0");
        QTest::newRow("basic_data") << e::basicData(v) << "/api/basic_data?version=1.2.0";
        QTest::newRow("explore") << e::explore(3, 0, v) << "/api/explore?page=3&cat_id=0&version=1.2.0";
        // Empty filters leave no key behind, and page comes last.
        QTest::newRow("getList without filters")
            << e::getList(v, {}, 1) << "/api/getList?version=1.2.0&page=1";
        // Lists are joined with commas before escaping, so 2021 and 1399 become 2021%2C1399. The
        // order of the keys is part of the expected text.
        QTest::newRow("getList with every filter")
            << e::getList(v, {{2021, 1399}, {"اکشن", "درام"}, {"ایران"}, "Most imdb", "فیلم"}, 2)
            << "/api/getList?version=1.2.0&years=2021%2C1399"
               "&cat=%D8%A7%DA%A9%D8%B4%D9%86%2C%D8%AF%D8%B1%D8%A7%D9%85"
               "&country=%D8%A7%DB%8C%D8%B1%D8%A7%D9%86&sort=Most%20imdb"
               "&type=%D9%81%DB%8C%D9%84%D9%85&page=2";
        QTest::newRow("getList with a type only")
            << e::getList(v, {{}, {}, {}, {}, "x"}, 1) << "/api/getList?version=1.2.0&type=x&page=1";
        QTest::newRow("search") << e::search("a&b#c", v) << "/api/search?text=a%26b%23c&version=1.2.0";
        // The id is part of the path, and an empty user name is still sent as a bare key, unlike
        // an empty filter.
        QTest::newRow("full information")
            << e::fullInformation(42, v, QString())
            << "/api/get_full_information/42?version=1.2.0&TelegramUsername=";
        QTest::newRow("submit_report") << e::submitReportPath(v) << "/api/submit_report?version=1.2.0";
        QTest::newRow("info_request_movie")
            << e::infoRequestMovie(v, {7, 9, 12}) << "/api/info_request_movie?version=1.2.0&ids=7%2C9%2C12";
        QTest::newRow("deleteComment")
            << e::deleteComment(v, "ab+/cd==") << "/api/deleteComment?version=1.2.0&id=ab%2B%2Fcd%3D%3D";
        // The flag is written as the word false, not as 0.
        QTest::newRow("setActiveNotify")
            << e::setActiveNotify(v, "user_1", false)
            << "/api/setActiveNotify?version=1.2.0&username=user_1&is_active=false";
        QTest::newRow("getUsername") << e::getUsername(v, "Kx81") << "/api/getUsername?version=1.2.0&code_vrf=Kx81";
        QTest::newRow("getDrovaneInfo")
            << e::drovaneInfo(v, "user_1") << "/api/getDrovaneInfo?version=1.2.0&username=user_1";
    }

    void buildsEachEndpoint()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(path, expected);
    }
};

QTEST_GUILESS_MAIN(QueryTest)
#include "tst_query.moc"

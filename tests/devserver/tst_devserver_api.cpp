// The development service's API against a real process: discovery, the envelope, the version rule,
// paging with filters, search and the flows of comments, requests and the Telegram link.
#include "net/crypto.h"
#include "support/devserver_fixture.h"

#include <QJsonArray>
#include <QSet>
#include <QUrlQuery>

using kinelo::net::decryptServerText;
using kinelo::net::encryptServerText;

namespace {

// Writes the text as UTF-8 and escapes each byte other than letters, digits, "-", ".", "_" and
// "~": "Most imdb" becomes "Most%20imdb". Persian text, spaces and signs such as "&" or "+" thus
// reach the service as part of one query value.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Names the rule by which a paging row's films are checked. MostImdb drops no film; it asks for
// the order to be checked as well.
enum class Filter { None, Series, France, Year2026, Drama, MostImdb };

// The test's own reading of each filter, kept apart from the service's. The paging test uses it
// twice: to count the films expected from the startup data, and to check each film that is listed.
bool passes(const QJsonObject& film, Filter filter, const QMap<qint64, QString>& categories)
{
    switch (filter) {
    case Filter::Series:
        return film.value("is_serial").toBool();
    case Filter::France:
        // A co-production names several countries in one text, such as "ایران, فرانسه", so
        // equality would miss it.
        return film.value("country_creator").toString().contains(QStringLiteral("فرانسه"));
    case Filter::Year2026:
        return film.value("year_created").toInt() == 2026;
    case Filter::Drama:
        // An id with no category gives an empty name here, so an uncategorised film never counts
        // as drama.
        return categories.value(film.value("cat_id").toInteger()) == QStringLiteral("درام");
    // None and MostImdb both end here and let every film through.
    default:
        return true;
    }
}

// Takes the rate as a text or as a number. A text that is no number, or a missing rate, counts as
// 0.
double rateOf(const QJsonObject& film)
{
    const QJsonValue rate = film.value("imdb_rate");
    return rate.isString() ? rate.toString().toDouble() : rate.toDouble();
}

} // namespace

// Lets Filter travel through a test data column and QFETCH. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Filter)

class DevServerApiTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the other tests, which read startup and categories without fetching them
    // again. If a check fails here, Qt Test skips them all.
    void initTestCase()
    {
        QVERIFY(server.start());
        const QJsonObject envelope = server.api(QStringLiteral("/api/basic_data"));
        QCOMPARE(envelope.value("status").toString(), QStringLiteral("success"));
        startup = envelope.value("result").toObject();
        for (const QJsonValue& category : startup.value("cat").toArray())
            categories.insert(category["id"].toInteger(), category["name"].toString());
    }

    void discoveryFileDecryptsToTheBaseAddress()
    {
        const HttpReply reply = server.get(QStringLiteral("/discovery.txt"));
        QCOMPARE(reply.status, 200);
        // Trimming first keeps a line end at the close of the file from counting as a wrap.
        QVERIFY2(reply.body.trimmed().count('\n') >= 1,
                 "the encrypted text is wrapped over several lines");
        // The body goes in untrimmed, so decryptServerText has to cope with the line breaks
        // itself.
        QCOMPARE(decryptServerText(QString::fromLatin1(reply.body), server.key()),
                 server.baseUrl());
    }

    void startupDataHoldsTheSampleCatalogue()
    {
        const QJsonObject config = startup.value("config").toObject();
        // The startup data carries the address of the discovery file too, encrypted with the same
        // key.
        QCOMPARE(decryptServerText(config.value("git_url").toString(), server.key()),
                 server.discoveryUrl());
        QVERIFY(categories.size() >= 8);

        const QJsonArray films = startup.value("movies").toArray();
        int series = 0;
        bool uncategorised = false;
        for (const QJsonValue& value : films) {
            const QJsonObject film = value.toObject();
            const QString fileServer =
                decryptServerText(film.value("server_address").toString(), server.key());
            // A film may lie on either of two file servers, and its address is encrypted film by
            // film.
            QVERIFY2(fileServer == server.baseUrl() + "/files" ||
                         fileServer == server.baseUrl() + "/mirror",
                     qPrintable(fileServer));
            // The bool adds 0 or 1, so this counts the series; the rest of the list are single
            // films.
            series += film.value("is_serial").toBool();
            // Becomes true once one film's cat_id is missing from the category list. The catalogue
            // has to keep at least one such film.
            uncategorised |= !categories.contains(film.value("cat_id").toInteger());
        }
        QVERIFY(films.size() - series >= 40);
        QVERIFY(series >= 8);
        QVERIFY(uncategorised);

        const QJsonArray countries = startup.value("country").toArray();
        QVERIFY(countries.contains(QStringLiteral("فرانسه")));
        // An array's contains compares whole elements, so the check above needs "فرانسه" as an
        // entry of its own, and this one refuses the joined text of a co-production.
        QVERIFY2(!countries.contains(QStringLiteral("ایران, فرانسه")),
                 "a co-production is offered by its countries");
        // This matches the number 2026; a year sent as the text "2026" would fail.
        QVERIFY(startup.value("years").toArray().contains(2026));
        QVERIFY(!startup.value("ads").toArray().isEmpty());
        QVERIFY(!startup.value("notification_serial").toArray().isEmpty());
    }

    void envelopeOfEndpoints_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("status");
        // A missing key reads as Undefined, so the error rows demand an envelope with no "result"
        // at all. A null result would have the type Null and fail.
        QTest::addColumn<QJsonValue::Type>("result");
        QTest::newRow("film list") << "/api/getList?page=1"
                                   << "success" << QJsonValue::Array;
        QTest::newRow("explore") << "/api/explore?page=1&cat_id=0"
                                 << "success" << QJsonValue::Array;
        QTest::newRow("search") << "/api/search?text=train"
                                << "success" << QJsonValue::Array;
        QTest::newRow("full information") << "/api/get_full_information/46?TelegramUsername="
                                          << "success" << QJsonValue::Object;
        QTest::newRow("request states") << "/api/info_request_movie?ids=1,2"
                                        << "success" << QJsonValue::Array;
        QTest::newRow("unknown film") << "/api/get_full_information/999"
                                      << "error" << QJsonValue::Undefined;
        // The sort names are fixed: "Most imdb" is accepted in the paging test, while this one has
        // to be refused, not ignored.
        QTest::newRow("unknown sort") << "/api/getList?sort=Newest&page=1"
                                      << "error" << QJsonValue::Undefined;
        // An empty user name stands for someone without membership.
        // codeSentToTheBotLinksTheUserName shows the same call with a linked name.
        QTest::newRow("Drovane without membership") << "/api/getDrovaneInfo?username="
                                                    << "error" << QJsonValue::Undefined;
    }

    void envelopeOfEndpoints()
    {
        QFETCH(QString, call);
        QFETCH(QString, status);
        QFETCH(QJsonValue::Type, result);
        const QJsonObject envelope = server.api(call);
        QCOMPARE(envelope.value("status").toString(), status);
        QCOMPARE(envelope.value("result").type(), result);
        // An error has to explain itself: the message may not be empty.
        if (status == QLatin1String("error"))
            QVERIFY(!envelope.value("msg").toString().isEmpty());
    }

    // The border lies above 0.9.9 and no higher than 1.0.0. "1.2" shows that a version with two
    // parts is compared too, and a missing or unreadable version is refused like an old one.
    void versionRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("supported");
        QTest::newRow("current") << "/api/basic_data"
                                 << "version=1.0.0" << true;
        QTest::newRow("newer") << "/api/basic_data"
                               << "version=1.2" << true;
        QTest::newRow("older") << "/api/basic_data"
                               << "version=0.9.9" << false;
        QTest::newRow("missing") << "/api/basic_data"
                                 << "" << false;
        QTest::newRow("not a version") << "/api/basic_data"
                                       << "version=latest" << false;
        QTest::newRow("older, other endpoint") << "/api/getList"
                                               << "version=0.9.0&page=1" << false;
    }

    void versionRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, version);
        QFETCH(bool, supported);
        // Uses get with the query written out, because api supplies a version of its own:
        // initTestCase calls it without one and succeeds, while the "missing" row here has to
        // fail. That row asks for "/api/basic_data?" with nothing after the question mark.
        const QJsonObject envelope = server.get(path + "?" + version).json();
        QCOMPARE(envelope.value("status").toString(), supported ? "success" : "error");
        if (supported)
            return;
        // The shape of a refusal depends on the endpoint. The startup data puts an object in
        // "msg", holding the text, the force_update flag and a download address; "/api/getList"
        // puts the plain text there. Reading one as the other gives an empty value and fails the
        // check.
        if (path == QLatin1String("/api/basic_data")) {
            const QJsonObject msg = envelope.value("msg").toObject();
            QVERIFY(!msg.value("msg").toString().isEmpty());
            QCOMPARE(msg.value("force_update").toBool(), true);
            QVERIFY(msg.value("windows_update").toString().startsWith(server.baseUrl()));
        } else {
            QVERIFY(!envelope.value("msg").toString().isEmpty());
        }
    }

    // Each row pairs a query for the service with the Filter that judges its answer, so both have
    // to be changed together.
    void pagingCoversTheFilteredListOnce_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Filter>("filter");
        QTest::newRow("everything") << "" << Filter::None;
        QTest::newRow("series") << "type=" + encoded("سریال") << Filter::Series;
        QTest::newRow("France, with the co-production")
            << "country=" + encoded("فرانسه") << Filter::France;
        QTest::newRow("this year") << "years=2026" << Filter::Year2026;
        QTest::newRow("drama") << "cat=" + encoded("درام") << Filter::Drama;
        QTest::newRow("best rated first") << "sort=" + encoded("Most imdb") << Filter::MostImdb;
    }

    // Counts the films that should be listed, then walks the pages up to the first empty one. Each
    // listed film has to pass the filter and be new; with the total equal to the count, none is
    // missing and none comes twice.
    void pagingCoversTheFilteredListOnce()
    {
        QFETCH(QString, query);
        QFETCH(Filter, filter);
        qsizetype expected = 0;
        // Adds 0 or 1 for each film of the startup data, which is taken as the full catalogue.
        for (const QJsonValue& film : startup.value("movies").toArray())
            expected += passes(film.toObject(), filter, categories);

        QSet<qint64> seen;
        QList<double> rates;
        // The loop has no end condition of its own: a successful answer with an empty list marks
        // the page after the last.
        for (int page = 1;; ++page) {
            const QJsonObject envelope =
                server.api("/api/getList?" + (query.isEmpty() ? QString() : query + "&") +
                           "page=" + QString::number(page));
            QCOMPARE(envelope.value("status").toString(), QStringLiteral("success"));
            const QJsonArray films = envelope.value("result").toArray();
            if (films.isEmpty())
                break;
            // Bounds the walk at 19 pages with films. The check stands after the break, so an
            // empty page 20 still passes.
            QVERIFY(page < 20);
            for (const QJsonValue& value : films) {
                const QJsonObject film = value.toObject();
                QVERIFY2(passes(film, filter, categories),
                         qPrintable(film.value("name_en").toString()));
                // Catches pages that overlap, for instance when the order of equally rated films
                // changes between two requests.
                QVERIFY2(!seen.contains(film.value("id").toInteger()), "a film is listed twice");
                seen.insert(film.value("id").toInteger());
                // Kept in listing order across all pages, so a break in the order between two
                // pages is seen as well.
                rates.append(rateOf(film));
            }
        }
        QCOMPARE(seen.size(), expected);
        // Read backwards, a falling list rises: 9.0, 8.5, 8.5 becomes 8.5, 8.5, 9.0, which
        // is_sorted accepts. Equal rates are allowed. The rates are compared as numbers, since as
        // text "10" would come before "9".
        if (filter == Filter::MostImdb)
            QVERIFY(std::is_sorted(rates.crbegin(), rates.crend()));
    }

    void searchByName_data()
    {
        QTest::addColumn<QString>("text");
        // The id of a film that has to be among the hits, or 0 when there may be none.
        QTest::addColumn<qint64>("found");
        QTest::newRow("Persian") << "تهران" << qint64(1);
        QTest::newRow("English, other case") << "shadows OF" << qint64(1);
        // The row types a plain space where the film's name has a zero-width non-joiner, so the
        // search has to treat the two alike.
        QTest::newRow("space for a zero-width non-joiner") << "سایه های" << qint64(1);
        // The first letter is the Arabic kaf, U+0643, while Persian text uses U+06A9. The search
        // has to match across the two forms.
        QTest::newRow("Arabic kaf") << "كافه" << qint64(48);
        QTest::newRow("no such name") << "zzzz" << qint64(0);
    }

    void searchByName()
    {
        QFETCH(QString, text);
        QFETCH(qint64, found);
        const QJsonArray films =
            server.api("/api/search?text=" + encoded(text)).value("result").toArray();
        if (found == 0) {
            QVERIFY(films.isEmpty());
            return;
        }
        // Other hits beside the expected film are allowed; only its absence fails.
        QVERIFY(std::any_of(films.begin(), films.end(), [&](const QJsonValue& film) {
            return film["id"].toInteger() == found;
        }));
    }

    // "links" has two shapes: for series 49 a list of seasons, each with its "parts", and for film
    // 43 the list of parts itself.
    void seriesListsSeasonsAndFilmsListParts()
    {
        const QJsonArray seasons = server.api("/api/get_full_information/49")
                                       .value("result")
                                       .toObject()
                                       .value("links")
                                       .toArray();
        QCOMPARE(seasons.size(), 2);
        // The second season has no parts yet is listed, so a season does not promise anything to
        // play.
        QVERIFY(seasons[1]["parts"].toArray().isEmpty());
        const QJsonObject part = seasons[0]["parts"].toArray().first().toObject();
        QVERIFY(part.value("file").toString().startsWith("series/49/"));

        const QJsonArray parts = server.api("/api/get_full_information/43")
                                     .value("result")
                                     .toObject()
                                     .value("links")
                                     .toArray();
        const QString file = parts.first()["file"].toString();
        // The last segment of a file's path is its name in base64 of the UTF-8 text. section with
        // -1 takes what follows the last slash.
        const QString name =
            QString::fromUtf8(QByteArray::fromBase64(file.section('/', -1).toLatin1()));
        QCOMPARE(name, QStringLiteral("باغ.انار.2020.480p.mp4"));
    }

    // Follows one comment through its states: sent but hidden, listed after the review, then
    // deleted. The order matters, since each check relies on the step before it.
    void commentIsListedAfterReviewAndDeletedByProtectedId()
    {
        const QJsonObject sent = server
                                     .post("/api/sendComment", {{"username", "sara"},
                                                                {"text", "نظر آزمایشی درباره فیلم"},
                                                                {"movie_id", 7},
                                                                {"version", "1.0.0"}})
                                     .json();
        QCOMPARE(sent.value("status").toString(), QStringLiteral("success"));
        const qint64 id = sent.value("result")["id"].toInteger();
        // Asks the service anew on each call, so the same lambda gives false, true and false again
        // as the comment moves on.
        auto listed = [&] {
            const QJsonArray comments =
                server.api("/api/get_full_information/7").value("result")["comments"].toArray();
            return std::any_of(comments.begin(), comments.end(),
                               [&](const QJsonValue& c) { return c["id"].toInteger() == id; });
        };
        QVERIFY(!listed());
        QCOMPARE(server.admin("/admin/review_comments", {}).status, 200);
        QVERIFY(listed());

        // The id is encrypted with the shared key and then percent-encoded, so that signs with a
        // meaning in a query survive the trip.
        const QString deletion = "/api/deleteComment?id=" +
                                 encoded(encryptServerText(QString::number(id), server.key()));
        QCOMPARE(server.api(deletion).value("status").toString(), QStringLiteral("success"));
        QVERIFY(!listed());
        // The second deletion of the same comment is an error, so a repeated call can be told from
        // one that worked.
        QCOMPARE(server.api(deletion).value("status").toString(), QStringLiteral("error"));
        QCOMPARE(server.api("/api/deleteComment?id=not-encrypted").value("status").toString(),
                 QStringLiteral("error"));
    }

    // A request starts with status 1, and info_request_movie repeats that until the review. The
    // review finds film 20 by the name in the request, sets status 3 and adds the film as "movie".
    void requestNamingAFilmIsApprovedWithTheFilm()
    {
        const QJsonObject sent =
            server
                .post("/api/sub_requestMovie",
                      {{"username", ""}, {"movie_name", "Final Game 2025"}, {"version", "1.0.0"}})
                .json();
        const qint64 id = sent.value("result")["id"].toInteger();
        QCOMPARE(sent.value("result")["status"].toInt(), 1);
        const QString info = "/api/info_request_movie?ids=" + QString::number(id);
        QCOMPARE(server.api(info).value("result")[0]["status"].toInt(), 1);
        QCOMPARE(server.admin("/admin/review_requests", {}).status, 200);
        const QJsonObject reviewed = server.api(info).value("result")[0].toObject();
        QCOMPARE(reviewed.value("status").toInt(), 3);
        QCOMPARE(reviewed.value("movie")["id"].toInteger(), 20);
    }

    // The code is unknown until the admin call plays the bot's part and ties it to a user name.
    // Only then does getUsername answer, with the name encrypted.
    void codeSentToTheBotLinksTheUserName()
    {
        const QString code = QStringLiteral("im-T3ST42");
        QCOMPARE(server.api("/api/getUsername?code_vrf=" + code).value("status").toString(),
                 QStringLiteral("error"));
        QCOMPARE(
            server.admin("/admin/bot_code", {{"code", code}, {"username", "tester_one"}}).status,
            200);
        const QJsonObject linked = server.api("/api/getUsername?code_vrf=" + code);
        QCOMPARE(decryptServerText(linked.value("result").toString(), server.key()),
                 QStringLiteral("tester_one"));

        const QJsonObject drovane =
            server.api("/api/getDrovaneInfo?username=tester_one").value("result").toObject();
        // drovane_search is a full address that takes "q=" at its end, while get wants only what
        // follows the base address. mid therefore cuts off as many characters as the base address
        // has.
        const HttpReply hits =
            server.get(QUrl(drovane.value("drovane_search").toString() + "q=harbor")
                           .toString()
                           .mid(server.baseUrl().size()));
        // This answer is a bare array, without the status envelope that the other calls have.
        const QJsonArray list = QJsonDocument::fromJson(hits.body).array();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0]["videos_id"].toString(), QStringLiteral("9002"));
    }

    void adminCallsNeedTheToken()
    {
        // The last argument leaves the token out, and the call is refused before its content
        // matters.
        QCOMPARE(server.admin("/admin/faults", {}, false).status, 403);
        // An unknown fault name is refused, so a misspelt fault makes a test fail instead of
        // quietly doing nothing.
        QCOMPARE(server.admin("/admin/faults", {{"no_such_fault", QJsonObject()}}).status, 400);
    }

    void requestsAreCountedByPath()
    {
        const QString path = QStringLiteral("/files/posters/no-such-poster.jpg");
        // The count has to start at 0, so no other test here may ask for this path.
        QCOMPARE(server.requestCount(path), 0);
        server.get(path);
        server.get(path + QStringLiteral("?again"));
        // The query is left out of the count: the plain request and the one with "?again" make 2.
        QCOMPARE(server.requestCount(path), 2);
        // A folder does not gather the counts of the files below it.
        QCOMPARE(server.requestCount(QStringLiteral("/files/posters/")), 0);
    }

private:
    // One service process serves all the tests, so comments, requests and linked names made by one
    // test are still there for the next.
    DevServer server;
    // The "result" of the startup data as it was at the start; later changes in the service do not
    // show here.
    QJsonObject startup;
    // Category names by id, taken from "cat" in the startup data.
    QMap<qint64, QString> categories;
};

QTEST_GUILESS_MAIN(DevServerApiTest)
#include "tst_devserver_api.moc"

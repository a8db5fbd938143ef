/*
 * Checks how the catalogue's JSON becomes films, news, categories, banners and seasons, and how a
 * film's addresses are put together. filmObject builds a complete film whose server address is
 * encrypted with kKey, and the tests change or remove one part of it at a time. The list readers
 * decrypt that address with the key they are given, whereas movieFromJson takes the plain address
 * and the saved mark as arguments. Input of the wrong shape has to end in a NetError, not in a
 * half-filled value.
 */
#include "catalogue/film_files.h"
#include "net/catalogue_json.h"
#include "net/crypto.h"
#include "net/net_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace kinelo;
using namespace kinelo::net;

namespace {

// Encrypting in filmObject and decrypting in the list readers must use this same key, or the
// addresses would not come back.
const QByteArray kKey = "0123456789abcdef0123456789ABCDEF";

// Has each key that the reader requires, since aFilmOfTheWrongShapeIsRefused removes them one by
// one and expects a refusal every time. A key that may be absent would make that test fail if
// added here.
QJsonObject filmObject(qint64 id, const QString& address = QStringLiteral("https://files.example/f"))
{
    return QJsonObject{
        {"id", id},
        {"cat_id", 3},
        {"country_creator", "کره جنوبی"},
        {"description", "خلاصه"},
        {"has_duble", true},
        {"has_subtitle", false},
        {"image", "posters/1.jpg"},
        {"imdb_rate", 7.5},
        {"is_anime", false},
        {"is_irani", false},
        {"is_serial", true},
        {"name_en", "Winter Road"},
        {"name_fa", "جاده زمستان"},
        {"seen", 420},
        {"time", 95},
        {"trailer", "trailers/1.mp4"},
        {"year_created", 2021},
        {"server_address", encryptServerText(address, kKey)},
    };
}

} // namespace

class CatalogueJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void aFilmObjectGivesEveryField()
    {
        const Movie m = movieFromJson(filmObject(12), QStringLiteral("https://plain.example"), true);
        QCOMPARE(m.id, 12);
        QCOMPARE(m.cat_id, 3);
        QCOMPARE(m.country_creator, QStringLiteral("کره جنوبی"));
        QVERIFY(m.has_duble && !m.has_subtitle && m.is_serial && !m.is_irani && !m.is_anime);
        QCOMPARE(m.imdb_rate, 7.5);
        QCOMPARE(m.name_fa, QStringLiteral("جاده زمستان"));
        QCOMPARE(m.seen, 420);
        QCOMPARE(m.time, 95);
        QCOMPARE(m.year_created, 2021);
        // This is the argument, not the object's own server_address, which is encrypted and is not
        // decrypted by movieFromJson.
        QCOMPARE(m.server_address, QStringLiteral("https://plain.example"));
        QVERIFY(m.isSaved);
        // The image path in the JSON is relative; the film's server address and a slash go before
        // it.
        QCOMPARE(posterAddress(m), QStringLiteral("https://plain.example/posters/1.jpg"));
        QCOMPARE(trailerAddress(m), QStringLiteral("https://plain.example/trailers/1.mp4"));
    }

    // A film without a picture or a trailer must not send the file server's folder to the image
    // loader or the player.
    void anEmptyPathGivesNoAddress()
    {
        Movie m = movieFromJson(filmObject(12), QStringLiteral("https://plain.example"), false);
        m.image.clear();
        m.trailer.clear();
        // A null and an empty QString compare equal, so either result passes.
        QCOMPARE(posterAddress(m), QString());
        QCOMPARE(trailerAddress(m), QString());
    }

    void imdbRateIsANumberOrANumericText_data()
    {
        QTest::addColumn<QJsonValue>("rate");
        QTest::addColumn<bool>("valid");
        // Compared for valid rows only; the 0.0 of the refused rows is a filler.
        QTest::addColumn<double>("expected");
        QTest::newRow("text 7.5") << QJsonValue("7.5") << true << 7.5;
        QTest::newRow("number 7.5") << QJsonValue(7.5) << true << 7.5;
        QTest::newRow("number 8") << QJsonValue(8) << true << 8.0;
        QTest::newRow("text 8") << QJsonValue("8") << true << 8.0;
        QTest::newRow("text that is no number") << QJsonValue("هفت") << false << 0.0;
        // Empty text is refused and does not count as a rate of 0.
        QTest::newRow("empty text") << QJsonValue("") << false << 0.0;
        QTest::newRow("boolean") << QJsonValue(true) << false << 0.0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << 0.0;
    }

    void imdbRateIsANumberOrANumericText()
    {
        QFETCH(QJsonValue, rate);
        QFETCH(bool, valid);
        QFETCH(double, expected);
        QJsonObject film = filmObject(1);
        film["imdb_rate"] = rate;
        // One body serves both outcomes. If a bad rate is accepted, QVERIFY(valid) fails; if a
        // good one is refused, QVERIFY2 fails and shows the error's message.
        try {
            const Movie m = movieFromJson(film, QString(), false);
            QVERIFY(valid);
            QCOMPARE(m.imdb_rate, expected);
        } catch (const NetError& error) {
            QVERIFY2(!valid, qPrintable(error.message()));
            // The message has to name the field, so that a refused answer can be traced to its
            // cause.
            QVERIFY(error.message().contains(QStringLiteral("imdb_rate")));
        }
    }

    void aFilmOfTheWrongShapeIsRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: the key is removed
        // The keys come from filmObject itself, so a field added there gets its row without a
        // change here. server_address is among them: it must be present even though movieFromJson
        // is given the plain address separately.
        for (const QString& key : filmObject(1).keys())
            QTest::newRow(qPrintable(QStringLiteral("no ") + key)) << key << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("id as text") << "id" << QJsonValue("12");
        // JSON has one number type, so a check for "is a number" would accept 12.5 and could cut
        // it to 12.
        QTest::newRow("id not whole") << "id" << QJsonValue(12.5);
        QTest::newRow("year as text") << "year_created" << QJsonValue("2021");
        // A flag must be a JSON boolean; 1 is not read as true.
        QTest::newRow("flag as number") << "is_serial" << QJsonValue(1);
        QTest::newRow("name as number") << "name_fa" << QJsonValue(7);
        // A film's image may be empty text, as anEmptyPathGivesNoAddress shows, but not null.
        QTest::newRow("image as null") << "image" << QJsonValue(QJsonValue::Null);
    }

    void aFilmOfTheWrongShapeIsRefused()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject film = filmObject(1);
        if (value.isUndefined())
            film.remove(key);
        else
            film[key] = value;
        QVERIFY_THROWS_EXCEPTION(NetError, movieFromJson(film, QString(), false));
    }

    void aListFailsWholeOnOneBadElement()
    {
        QJsonObject bad = filmObject(2);
        bad.remove(QStringLiteral("seen"));
        // The bad film stands between two good ones, so neither a good start nor a good end may
        // yield a partial list.
        const QJsonArray films{filmObject(1), bad, filmObject(3)};
        QVERIFY_THROWS_EXCEPTION(NetError, moviesFromJson(films, kKey, {}));

        QJsonObject undecryptable = filmObject(2);
        // The shape is right here, a text under the right key, but * is not Base64. A failure to
        // decrypt must surface as the same NetError.
        undecryptable["server_address"] = QStringLiteral("not*base64");
        QVERIFY_THROWS_EXCEPTION(NetError, moviesFromJson(QJsonArray{filmObject(1), undecryptable}, kKey, {}));
        // A text in place of the array is an error, not an empty list.
        QVERIFY_THROWS_EXCEPTION(NetError, moviesFromJson(QJsonValue(QStringLiteral("films")), kKey, {}));
    }

    void aListDecryptsEveryAddressAndMarksSavedFilms()
    {
        const QJsonArray films{filmObject(5, QStringLiteral("https://a.example")),
                               filmObject(9, QStringLiteral("https://b.example/x"))};
        // The last argument holds the ids of saved films. 9 marks the second film; 44 matches none
        // and adds nothing to the list.
        const QList<Movie> list = moviesFromJson(films, kKey, {9, 44});
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].server_address, QStringLiteral("https://a.example"));
        QCOMPARE(list[1].server_address, QStringLiteral("https://b.example/x"));
        QVERIFY(!list[0].isSaved);
        QVERIFY(list[1].isSaved);
    }

    void seriesNewsCarryTheirDecryptedFilm()
    {
        const QJsonArray items{QJsonObject{{"title", "فصل دوم رسید"},
                                           {"time_created", "1403/02/01"},
                                           {"movie", filmObject(7, QStringLiteral("https://s.example"))}}};
        // The film nested in the news item is treated like one in a list: its address is decrypted
        // with the key and its id looked up among the saved ones.
        const QList<SeriesNewsItem> news = seriesNewsListFromJson(items, kKey, {7});
        QCOMPARE(news.size(), 1);
        QCOMPARE(news[0].title, QStringLiteral("فصل دوم رسید"));
        QCOMPARE(news[0].movie.server_address, QStringLiteral("https://s.example"));
        QVERIFY(news[0].movie.isSaved);
        // This item lacks both its time and its film.
        QVERIFY_THROWS_EXCEPTION(NetError, seriesNewsListFromJson(QJsonArray{QJsonObject{{"title", "x"}}}, kKey, {}));
    }

    void categoriesAndBanners()
    {
        const QList<Category> categories =
            categoriesFromJson(QJsonArray{QJsonObject{{"id", 4}, {"name", "درام"}, {"count_movie", 31}}});
        QCOMPARE(categories, (QList<Category>{{4, QStringLiteral("درام"), 31}}));
        // The same category without count_movie: a missing count is an error and does not become
        // 0.
        QVERIFY_THROWS_EXCEPTION(NetError, categoriesFromJson(QJsonArray{QJsonObject{{"id", 4}, {"name", "درام"}}}));

        const QList<Banner> banners = bannersFromJson(QJsonArray{
            QJsonObject{{"id", 2}, {"image", "b.jpg"}, {"image_large", "bl.jpg"}, {"link", "https://x"}}});
        QCOMPARE(banners.first().image_large, QStringLiteral("bl.jpg"));
        // An empty array is a valid answer, unlike a value of another type.
        QVERIFY(bannersFromJson(QJsonArray{}).isEmpty());
    }

    void seasonsAndParts()
    {
        // The second part has a null file and no subtitle key, the two ways in which a part can
        // lack an address. The second season has no parts and must still be kept.
        const QJsonArray seasons{
            QJsonObject{{"season_title", "فصل اول"},
                        {"parts", QJsonArray{QJsonObject{{"id", 1}, {"title", "قسمت ۱"}, {"file", "s1/e1.mkv"}, {"subtitle", "s1/e1.srt"}},
                                             QJsonObject{{"id", 2}, {"title", "قسمت ۲"}, {"file", QJsonValue::Null}}}}},
            QJsonObject{{"season_title", "فصل دوم"}, {"parts", QJsonArray{}}}};
        const QList<Season> read = seasonsFromJson(seasons);
        QCOMPARE(read.size(), 2);
        QVERIFY(read[1].parts.isEmpty());
        const Movie film = movieFromJson(filmObject(1), QStringLiteral("https://f.example"), false);
        QCOMPARE(videoAddress(film, read[0].parts[0]), std::optional<QString>(QStringLiteral("https://f.example/s1/e1.mkv")));
        QCOMPARE(subtitleAddress(film, read[0].parts[0]), std::optional<QString>(QStringLiteral("https://f.example/s1/e1.srt")));
        // A missing file gives an empty optional, while posterAddress gives an empty text for a
        // missing picture.
        QVERIFY(!videoAddress(film, read[0].parts[1]).has_value());
        QVERIFY(!subtitleAddress(film, read[0].parts[1]).has_value());
        // Null is allowed for a part's file, but a value of another type is still refused.
        QVERIFY_THROWS_EXCEPTION(NetError, seasonPartFromJson(QJsonObject{{"id", 1}, {"title", "x"}, {"file", 5}}));
    }

    void placeholderFilm()
    {
        // The qualified name is needed because this slot has the same name and would be found
        // first, in spite of the using directive.
        const Movie m = kinelo::net::placeholderFilm();
        QCOMPARE(m.id, 0);
        QCOMPARE(m.year_created, 2000);
        QCOMPARE(m.name_fa, QStringLiteral("name_fa"));
        // The placeholder's image path is not empty, so it does give a poster address, unlike a
        // film without a picture.
        QVERIFY(posterAddress(m).endsWith(QStringLiteral("/image")));
    }
};

QTEST_GUILESS_MAIN(CatalogueJsonTest)
#include "tst_catalogue_json.moc"

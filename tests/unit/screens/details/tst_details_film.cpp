/*
 * Checks detailsFilm, which turns a Movie and an optional Category into the texts and flags a page
 * can show directly. One test fills the fields and follows each into its text; the other passes a
 * default Movie without a category to pin what stands in for missing values.
 */
#include "screens/details/details_film.h"

#include <QTest>

using namespace kinelo;

// The film of the details page as its texts read.
class DetailsFilmTest : public QObject
{
    Q_OBJECT

private slots:
    void textsOfTheFilm()
    {
        Movie film;
        film.name_fa = QStringLiteral("دنباله‌دار");
        film.name_en = QStringLiteral("Comet");
        film.description = QStringLiteral("خلاصه");
        film.image = QStringLiteral("img/comet.jpg");
        film.server_address = QStringLiteral("http://files.test");
        film.seen = 1520;
        film.imdb_rate = 7;
        film.year_created = 2019;
        film.time = 118;
        film.country_creator = QStringLiteral("کره جنوبی");
        film.is_serial = true;
        film.isSaved = true;

        // The genre comes from this category's title and not from the Movie; its two numbers
        // appear in no checked text.
        const DetailsFilm shown = detailsFilm(film, Category{4, QStringLiteral("درام"), 12});
        QCOMPARE(shown.nameFa, film.name_fa);
        QCOMPARE(shown.nameEn, film.name_en);
        QCOMPARE(shown.description, film.description);
        // The server address and the image path are joined with a single slash.
        QCOMPARE(shown.poster, QStringLiteral("http://files.test/img/comet.jpg"));
        // The count is written as plain digits, without a thousands separator.
        QCOMPARE(shown.seenText, QStringLiteral("1520"));
        QCOMPARE(shown.imdbRateText, QStringLiteral("7.0"));
        QVERIFY(shown.saved);
        QVERIFY(shown.series);
        QCOMPARE(shown.yearText, QStringLiteral("2019"));
        QCOMPARE(shown.genre, QStringLiteral("درام"));
        QCOMPARE(shown.durationText, QStringLiteral("118 دقیقه"));
        QCOMPARE(shown.country, film.country_creator);
    }

    void unknownValuesReadAsSuch()
    {
        const DetailsFilm shown = detailsFilm(Movie{}, std::nullopt);
        // Without a category the genre is a fixed word rather than an empty text.
        QCOMPARE(shown.genre, QStringLiteral("نامشخص"));
        QCOMPARE(shown.durationText, QStringLiteral("0 دقیقه"));
        // A default Movie must give an empty poster, not a lone slash left over from the join.
        // QCOMPARE treats null and empty strings as equal.
        QCOMPARE(shown.poster, QString());
        QCOMPARE(shown.seenText, QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(DetailsFilmTest)
#include "tst_details_film.moc"

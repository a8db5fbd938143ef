/*
 * Checks the functions that turn a film's values into display text and badge colours: the IMDb
 * badge and its rate text, the fact line and the spoken name. They are called directly with plain
 * values, so no store or model is set up. The expected strings are exact, so a changed space,
 * separator or colour code fails a test.
 */
#include "ui/film_values.h"

#include <QTest>
#include <limits>

using namespace kinelo;

class FilmValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void badgeColoursAndTextByRate_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("text");
        // In each pair, index 0 is the background and index 1 the foreground.
        const QString grey[] = {QStringLiteral("#E0E0E0"), QStringLiteral("#9E9E9E")};
        const QString red[] = {QStringLiteral("#FFEBEB"), QStringLiteral("#FD1717")};
        const QString orange[] = {QStringLiteral("#F2E6D3"), QStringLiteral("#C8791F")};
        const QString green[] = {QStringLiteral("#D7F2D3"), QStringLiteral("#126B18")};
        QTest::newRow("4.0 grey") << 4.0 << grey[0] << grey[1] << "4.0";
        // Exactly 4.0 has its own colour: 3.9 is red and 4.1 is orange, so neither range may
        // include it. The next edge lies above 6.0, which is still orange while 6.1 is green.
        QTest::newRow("3.9 red") << 3.9 << red[0] << red[1] << "3.9";
        QTest::newRow("0 red") << 0.0 << red[0] << red[1] << "0.0";
        QTest::newRow("4.1 orange") << 4.1 << orange[0] << orange[1] << "4.1";
        QTest::newRow("6.0 orange") << 6.0 << orange[0] << orange[1] << "6.0";
        QTest::newRow("6.1 green") << 6.1 << green[0] << green[1] << "6.1";
        QTest::newRow("7.5 green") << 7.5 << green[0] << green[1] << "7.5";
        QTest::newRow("8 green") << 8.0 << green[0] << green[1] << "8.0";
        // NaN compares false with every number, so range checks alone can't place it. It must end
        // up in grey with the text "nan".
        QTest::newRow("not a number grey")
            << std::numeric_limits<double>::quiet_NaN() << grey[0] << grey[1] << "nan";
    }

    void badgeColoursAndTextByRate()
    {
        QFETCH(double, rate);
        QFETCH(QString, background);
        QFETCH(QString, foreground);
        QFETCH(QString, text);
        const BadgeColors colours = imdbBadgeColors(rate);
        QCOMPARE(colours.background, background);
        QCOMPARE(colours.foreground, foreground);
        QCOMPARE(imdbRateText(rate), text);
    }

    // The spacing is uneven and must stay so: four spaces on each side of the first bar, three on
    // each side of the second.
    void factLineKeepsItsSeparators()
    {
        Movie film;
        film.year_created = 2019;
        film.time = 132;
        QCOMPARE(filmFactLine(QStringLiteral("درام"), film),
                 QStringLiteral("درام    |    2019   |   132 دقیقه"));
    }

    void spokenNameSaysNamesYearAndRate()
    {
        Movie film;
        film.name_fa = QStringLiteral("مسافر زمان");
        film.name_en = QStringLiteral("Time Traveller");
        film.year_created = 2026;
        // A whole number on purpose: the rate is still spoken with one decimal, "7.0", while the
        // year stays plain digits without grouping.
        film.imdb_rate = 7;
        QCOMPARE(filmSpokenName(film), QStringLiteral("مسافر زمان، Time Traveller، سال 2026، امتیاز IMDb 7.0"));
    }
};

QTEST_GUILESS_MAIN(FilmValuesTest)
#include "tst_film_values.moc"

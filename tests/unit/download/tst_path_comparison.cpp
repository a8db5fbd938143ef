// Two paths of downloads compared as the file system of the Downloads folder would.

#include "download/path_comparison.h"

#include <QTest>

using kinelo::download::isSameFile;
using kinelo::download::PathRules;

// Each row holds one pair of paths and two verdicts, one for PathRules::Windows and one for
// PathRules::Exact.
class TestPathComparison : public QObject
{
    Q_OBJECT

private slots:
    void comparedAsTheFileSystemDoes_data();
    void comparedAsTheFileSystemDoes();
};

void TestPathComparison::comparedAsTheFileSystemDoes_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("sameOnWindows");
    QTest::addColumn<bool>("sameElsewhere");

    // Ends in a slash, so a name can be appended directly.
    const QString folder = QStringLiteral("C:/Users/sara/Downloads/");
    QTest::newRow("one path") << folder + "film.mkv" << folder + "film.mkv" << true << true;
    QTest::newRow("case of the name") << folder + "Film.MKV" << folder + "film.mkv" << true << false;
    QTest::newRow("case of the folder") << "c:/users/SARA/downloads/film.mkv" << folder + "film.mkv" << true << false;
    QTest::newRow("trailing dot") << folder + "film.mkv." << folder + "film.mkv" << true << false;
    QTest::newRow("trailing spaces and dots") << folder + "film.mkv . " << folder + "film.mkv" << true << false;
    // Final dots are dropped from each folder on the way too, not just from the file name.
    QTest::newRow("a folder's trailing dot") << "C:/Users/sara/Downloads./film.mkv" << folder + "film.mkv" << true
                                             << false;
    // Under the exact rules a backslash is an ordinary character, so the two differ.
    QTest::newRow("backslashes") << QStringLiteral("C:\\Users\\sara\\Downloads\\film.mkv") << folder + "film.mkv"
                                 << true << false;
    QTest::newRow("Persian name, Latin suffix") << folder + "فیلم.MKV" << folder + "فیلم.mkv" << true << false;
    QTest::newRow("another copy's name") << folder + "film (2).mkv" << folder + "film.mkv" << false << false;
    // Spaces are dropped at the end of a name, not at its start.
    QTest::newRow("a leading space counts") << folder + " film.mkv" << folder + "film.mkv" << false << false;
    // Full upper-casing turns ß into SS and would make these equal; case has to be compared
    // character by character.
    QTest::newRow("sharp s is not SS") << folder + "straße.mkv" << folder + "STRASSE.mkv" << false << false;
    // Dropping final dots from ".." would leave an empty segment, and the first path would become
    // "Downloads//film.mkv", the same text as the second. Segments made of dots for the folder
    // above must therefore be kept.
    QTest::newRow("dot folders stay") << folder + "../film.mkv" << folder + "/film.mkv" << false << false;
}

void TestPathComparison::comparedAsTheFileSystemDoes()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, sameOnWindows);
    QFETCH(bool, sameElsewhere);

    QCOMPARE(isSameFile(a, b, PathRules::Windows), sameOnWindows);
    // The order of the arguments must not matter, for instance when only one of the two has a
    // trailing dot.
    QCOMPARE(isSameFile(b, a, PathRules::Windows), sameOnWindows);
    QCOMPARE(isSameFile(a, b, PathRules::Exact), sameElsewhere);
}

QTEST_GUILESS_MAIN(TestPathComparison)
#include "tst_path_comparison.moc"

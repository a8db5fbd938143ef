// Where the window opens: the place it had last time, within today's screens and never below
// its minimum; and the file that keeps the place between runs.

#include "desktop/window_geometry.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using kinelo::desktop::WindowPlace;
using kinelo::desktop::WindowPlaceKeeper;
using kinelo::desktop::restoredGeometry;

// Lets a WindowPlace go through the meta type system, by which the test table keeps its columns
// and QFETCH checks their type.
Q_DECLARE_METATYPE(WindowPlace)

namespace {

const QRect kPrimary(0, 0, 1920, 1040);      // a full HD screen without its task bar
// Starts at x = 1920, exactly where the primary screen ends, so a window can lie across both
// without a gap.
const QRect kRightScreen(1920, 0, 2560, 1400);
const QSize kMinimum(1200, 600);

} // namespace

class WindowGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void restoredGeometry_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");

        const QList<QRect> one{kPrimary};
        const QList<QRect> two{kPrimary, kRightScreen};
        QTest::newRow("kept as it was") << QRect(100, 80, 1300, 700) << one << kMinimum << QRect(100, 80, 1300, 700);
        QTest::newRow("on the second screen") << QRect(2000, 100, 1400, 800) << two << kMinimum
                                              << QRect(2000, 100, 1400, 800);
        // Only the size changes: 100 + 1200 and 80 + 600 still lie within 1920 x 1040, so the
        // corner stays.
        QTest::newRow("below the minimum grows to it")
            << QRect(100, 80, 800, 400) << one << kMinimum << QRect(100, 80, 1200, 600);
        QTest::newRow("the smaller minimum of a small screen")
            << QRect(0, 0, 900, 400) << QList<QRect>{QRect(0, 0, 1093, 584)} << QSize(1093, 584)
            << QRect(0, 0, 1093, 584);
        QTest::newRow("larger than its screen shrinks to it")
            << QRect(0, 0, 2500, 1300) << one << kMinimum << QRect(0, 0, 1920, 1040);
        // Moved just far enough, with the size kept: 1920 - 1300 = 620 and 1040 - 700 = 340.
        QTest::newRow("hanging over the edge comes back within")
            << QRect(1500, 700, 1300, 700) << one << kMinimum << QRect(620, 340, 1300, 700);
        // The window spans x from 1700 to 3000: 220 columns on the primary screen and 1080 on the
        // second. The second wins, and the left edge moves to its start at 1920.
        QTest::newRow("partly on the second screen stays where most of it is")
            << QRect(1700, 100, 1300, 700) << two << kMinimum << QRect(1920, 100, 1300, 700);
        // Centred, not moved to the nearest edge: (1920 - 1400) / 2 = 260 and (1040 - 800) / 2 =
        // 120.
        QTest::newRow("a screen that is gone: the middle of the primary one")
            << QRect(2000, 100, 1400, 800) << one << kMinimum << QRect(260, 120, 1400, 800);
        // The size is cut to the screen before centring; centring 2500 x 1300 as it is would give
        // a negative corner.
        QTest::newRow("far off every screen, larger than the primary")
            << QRect(-5000, -3000, 2500, 1300) << one << kMinimum << QRect(0, 0, 1920, 1040);
        // The first screen of the list counts as the primary one, wherever it lies. Its own corner
        // goes into the sum: 1920 + (2560 - 1300) / 2 = 2550, and (1400 - 700) / 2 = 350.
        QTest::newRow("a primary screen that is not at the origin")
            << QRect(5000, 0, 1300, 700) << QList<QRect>{kRightScreen, kPrimary} << kMinimum
            << QRect(2550, 350, 1300, 700);
    }

    void restoredGeometry()
    {
        QFETCH(QRect, saved);
        QFETCH(QList<QRect>, screens);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        // The leading :: is needed: inside the class the plain name finds this slot, which hides
        // the function under test.
        QCOMPARE(::restoredGeometry(saved, screens, minimum), expected);
    }

    void thePlaceIsReadAsWritten_data()
    {
        QTest::addColumn<WindowPlace>("place");
        QTest::newRow("normal") << WindowPlace{QRect(10, 20, 1300, 700), false};
        // The negative x is a place left of the primary screen, so the file must keep the sign.
        QTest::newRow("maximised") << WindowPlace{QRect(-1900, 40, 1250, 640), true};
    }

    void thePlaceIsReadAsWritten()
    {
        QFETCH(WindowPlace, place);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kinelo-window.ini"));
        QVERIFY(WindowPlaceKeeper::write(path, place));
        QCOMPARE(WindowPlaceKeeper::read(path), place);
    }

    // The window opens where it was, and the place it has when the program ends is kept; a
    // maximised window keeps the place it goes back to. (The test's screen is 800 x 600.)
    void theWindowOpensWhereItWasLeft()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kinelo-window.ini"));
        // The keeper is given the folder alone, so this file name must be the one it uses itself.
        QVERIFY(WindowPlaceKeeper::write(path, {QRect(100, 80, 300, 200), false}));
        {
            QWindow window;
            // Set before the keeper is made, because the saved 300 x 200 is expected to have grown
            // to this minimum as soon as the constructor returns.
            window.setMinimumSize(QSize(400, 300));
            new WindowPlaceKeeper(window, folder.path());
            QCOMPARE(window.geometry(), QRect(100, 80, 400, 300));
            window.setGeometry(QRect(150, 90, 500, 350));
        }
        // Read after the block has ended, since the window's destruction marks the end of a run
        // and the last geometry must be in the file by then.
        QCOMPARE(WindowPlaceKeeper::read(path), (WindowPlace{QRect(150, 90, 500, 350), false}));
        {
            QWindow window;
            new WindowPlaceKeeper(window, folder.path());
            window.showMaximized();
            // The window system may report the new state later, so this runs the event loop until
            // it arrives. Leaving the block earlier could end the window before it counts as
            // maximised.
            QTRY_VERIFY(window.windowStates().testFlag(Qt::WindowMaximized));
        }
        // The rectangle is still the one from the first run, not the screen's 800 x 600.
        QCOMPARE(WindowPlaceKeeper::read(path), (WindowPlace{QRect(150, 90, 500, 350), true}));
    }

    void aMissingOrEmptyFileGivesNoPlace()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kinelo-window.ini"));
        QCOMPARE(WindowPlaceKeeper::read(path), std::nullopt);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file can be read but holds no rectangle; the maximised flag alone does not make a
        // place.
        file.write("[window]\nmaximised=true\n");
        file.close();
        QCOMPARE(WindowPlaceKeeper::read(path), std::nullopt);
    }
};

// QWindow needs a QGuiApplication, so the main without a GUI would not do here.
QTEST_MAIN(WindowGeometryTest)
#include "tst_window_geometry.moc"

// The window's minimum size on screens large and small.

#include "app/window_size.h"

#include <QTest>

using kinelo::app::minimumWindowSize;

class TestWindowSize : public QObject
{
    Q_OBJECT

private slots:
    void minimumFitsTheScreen_data();
    void minimumFitsTheScreen();
};

// Qt Test calls this before the slot of the same name without _data and runs that slot once per
// row.
void TestWindowSize::minimumFitsTheScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("minimum");

    // The order is left, top, right, bottom, so the frame takes 16 from the width and 39 from the
    // height.
    const QMargins windowsFrame(8, 31, 8, 8);
    QTest::newRow("1920 x 1080 at 100 %") << QSize(1920, 1040) << windowsFrame << QSize(1200, 600);
    // The boundary: 1200 + 16 = 1216 and 600 + 39 = 639 just fit.
    QTest::newRow("exactly room for it") << QSize(1216, 639) << windowsFrame << QSize(1200, 600);
    // 1366 x 768 at 125 %: 1093 x 614, less a task bar of 40.
    QTest::newRow("1366 x 768 at 125 %") << QSize(1093, 574) << windowsFrame << QSize(1077, 535);
    // Width and height are limited separately: 1093 cuts the width, while 614 leaves room for 600.
    QTest::newRow("1366 x 768 at 125 %, no frame") << QSize(1093, 614) << QMargins() << QSize(1093, 600);
    QTest::newRow("1280 x 720 at 150 %") << QSize(853, 440) << windowsFrame << QSize(837, 401);
    // 0 - 16 and 0 - 39 are negative; the size expected is then 1 x 1.
    QTest::newRow("nothing available") << QSize(0, 0) << windowsFrame << QSize(1, 1);
}

void TestWindowSize::minimumFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, minimum);

    QCOMPARE(minimumWindowSize(available, frame), minimum);
}

QTEST_GUILESS_MAIN(TestWindowSize)
#include "tst_window_size.moc"

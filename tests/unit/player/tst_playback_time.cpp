/*
 * Checks two texts made from a number of seconds: the playback position and the signed subtitle
 * delay. Each has a table of ordinary values, values at the edge of rounding, and values that are
 * not usable times.
 */
#include "player/playback_time.h"

#include <QTest>
#include <limits>

using kinelo::player::playbackTimeText;
using kinelo::player::subtitleDelayText;

class PlaybackTimeTest : public QObject
{
    Q_OBJECT

private slots:
    void timeText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0.0 << "0:00";
        // Seconds are cut, not rounded, and padded to two digits, while leading minutes are not
        // padded.
        QTest::newRow("fraction rounds down") << 9.99 << "0:09";
        QTest::newRow("a minute") << 60.0 << "1:00";
        // Rounding up would show 1:00:00 half a second early.
        QTest::newRow("below an hour") << 3599.5 << "59:59";
        QTest::newRow("an hour") << 3600.0 << "1:00:00";
        // 3907 seconds are 1 hour, 5 minutes and 7 seconds; once hours are shown, minutes take two
        // digits.
        QTest::newRow("minutes padded after hours") << 3600.0 + 5 * 60 + 7 << "1:05:07";
        QTest::newRow("long film") << 10.0 * 3600 + 42 << "10:00:42";
        QTest::newRow("negative") << -3.0 << "0:00";
        // NaN and infinity have no integer value, and converting them to one is undefined in C++,
        // so they need their own answer.
        QTest::newRow("unknown") << std::numeric_limits<double>::quiet_NaN() << "0:00";
        QTest::newRow("endless") << std::numeric_limits<double>::infinity() << "0:00";
    }

    void timeText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(playbackTimeText(seconds), text);
    }

    void delayText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << "0.0 s";
        QTest::newRow("later") << 0.3 << "+0.3 s";
        QTest::newRow("earlier") << -0.1 << "-0.1 s";
        QTest::newRow("over a second") << 1.2 << "+1.2 s";
        // In binary this sum is slightly more than 0.3, which one decimal hides.
        QTest::newRow("three steps added in binary") << 0.1 + 0.1 + 0.1 << "+0.3 s";
        QTest::newRow("nearest tenth") << -2.46 << "-2.5 s";
        // The sign follows the rounded value: 0.04 rounds to zero and so gets no plus.
        QTest::newRow("below half a tenth") << 0.04 << "0.0 s";
        QTest::newRow("unknown") << std::numeric_limits<double>::quiet_NaN() << "0.0 s";
    }

    void delayText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(subtitleDelayText(seconds), text);
    }
};

QTEST_APPLESS_MAIN(PlaybackTimeTest)
#include "tst_playback_time.moc"

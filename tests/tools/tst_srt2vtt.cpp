/*
 * Feeds SubRip text to the tool's srt2vtt command on standard input and compares the whole output,
 * byte for byte, with the WebVTT expected. The rows cover line endings, a byte order mark,
 * replaced names and input without cues.
 */
#include "support/tool_run.h"

#include <QtTest>

using kinelo::test::runTool;
using kinelo::test::ToolRun;

class Srt2VttToolTest : public QObject
{
    Q_OBJECT

private slots:
    void printsTheWebVttOfTheSubRip_data()
    {
        QTest::addColumn<QByteArray>("subRip");
        QTest::addColumn<QByteArray>("webVtt");

        // The cue numbers go, the time commas become points and the name in the text is replaced.
        // One line feed is added after the converted text, so an input ending in two ends in
        // three.
        QTest::newRow("line feeds")
            << QByteArray("1\n00:00:00,500 --> 00:00:02,000\nSubtitles by Tavisto\n\n"
                          "2\n00:00:02,200 --> 00:00:03,800\nدانلود از تاویستو، تماشا با لذت\n\n")
            << QByteArray("WEBVTT\n\n00:00:00.500 --> 00:00:02.000\nSubtitles by Kinelo\n\n"
                          "00:00:02.200 --> 00:00:03.800\nدانلود از کینلو، تماشا با لذت\n\n\n");
        // The mark is dropped but the carriage returns stay. The cue text "1402" disappears with
        // its line ending, just as the cue numbers do, because it consists of digits only.
        QTest::newRow("byte order mark and carriage returns")
            << QByteArray("\xEF\xBB\xBF"
                          "1\r\n00:00:00,400 --> 00:00:01,900\r\nتیم تاویستو\r\n\r\n"
                          "2\r\n00:00:02,000 --> 00:00:03,500\r\n1402\r\n")
            << QByteArray("WEBVTT\n\n00:00:00.400 --> 00:00:01.900\r\nتیم کینلو\r\n\r\n"
                          "00:00:02.000 --> 00:00:03.500\r\n\n");
        QTest::newRow("no final line feed") << QByteArray("text") << QByteArray("WEBVTT\n\ntext\n");
        QTest::newRow("nothing") << QByteArray() << QByteArray("WEBVTT\n\n\n");
    }

    void printsTheWebVttOfTheSubRip()
    {
        QFETCH(QByteArray, subRip);
        QFETCH(QByteArray, webVtt);
        const ToolRun run = runTool({"srt2vtt"}, subRip);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, webVtt);
    }

    void printsUsageForArguments()
    {
        const ToolRun run = runTool({"srt2vtt", "file.srt"}, "1\n");
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("kinelo-tool srt2vtt < SUBRIP"), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(Srt2VttToolTest)
#include "tst_srt2vtt.moc"

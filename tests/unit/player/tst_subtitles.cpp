/*
 * Checks two conversions of subtitle text: SubRip into WebVTT, and the replacement of a former
 * name in both its Latin and its Persian spelling. Expected texts are compared whole, so line ends
 * count as much as words. In the WebVTT rows the header comes first, cue numbers disappear, and
 * time lines change their commas to points.
 */
#include "player/subtitles.h"

#include <QtTest>

using namespace kinelo::player;
using namespace Qt::StringLiterals;

class SubtitlesTest : public QObject
{
    Q_OBJECT

private slots:
    void convertsSubRipToWebVtt_data()
    {
        QTest::addColumn<QString>("subRip");
        QTest::addColumn<QString>("webVtt");

        const QString time = QStringLiteral("00:00:01,000 --> 00:00:02,500");
        const QString vttTime = QStringLiteral("00:00:01.000 --> 00:00:02.500");
        const QString text = QStringLiteral("سلام، خوش آمدید.");

        // Every piece between line feeds gets a line feed of its own, including the empty piece
        // after the last one. That is why the output ends with one line feed more than the input.
        QTest::newRow("one cue") << "1\n" + time + "\n" + text + "\n\n"
                                 << "WEBVTT\n\n" + vttTime + "\n" + text + "\n\n\n";
        // The carriage return stays on kept lines but does not stop "1" from being seen as a
        // number.
        QTest::newRow("carriage returns kept, cue numbers still dropped")
            << "1\r\n" + time + "\r\n" + text + "\r\n\r\n2\r\n" + time + "\r\n"
            << "WEBVTT\n\n" + vttTime + "\r\n" + text + "\r\n\r\n" + vttTime + "\r\n\n";
        // The mark goes away together with the number line it precedes.
        QTest::newRow("byte order mark before the first cue number")
            << u"\uFEFF1\n"_s + time + "\n" + text + "\n"
            << "WEBVTT\n\n" + vttTime + "\n" + text + "\n\n";
        // A line is judged by its content, not its position, so text made up of digits is dropped
        // like a cue number.
        QTest::newRow("cue text of digits only") << "1\n" + time + "\n1402\n\n"
                                                 << "WEBVTT\n\n" + vttTime + "\n\n\n";
        // Only the digits 0 to 9 make a cue number; lines in other digits stay.
        QTest::newRow("Persian and Arabic-Indic cue numbers")
            << u"۱\n"_s + time + u"\n١٢\n"_s << u"WEBVTT\n\n۱\n"_s + vttTime + u"\n١٢\n\n"_s;
        QTest::newRow("commas kept on text lines, replaced on time lines")
            << "1\n" + time + "\nyes, no, maybe\n"
            << "WEBVTT\n\n" + vttTime + "\nyes, no, maybe\n\n";
        QTest::newRow("Unicode white space around a number")
            << u"\u00A012\u0085\n\t7\u2003\u3000\n"_s + time + "\n"
            << "WEBVTT\n\n" + vttTime + "\n\n";
        QTest::newRow("digits with something between are text") << "1 2\n1.5\n-3\n"
                                                                << "WEBVTT\n\n1 2\n1.5\n-3\n\n";
        // Trimming serves only to recognise numbers; lines that are kept go out with their white
        // space.
        QTest::newRow("blank lines pass untrimmed")
            << "1\n" + time + u"\n  \r\n\u00A0\n"_s
            << "WEBVTT\n\n" + vttTime + u"\n  \r\n\u00A0\n\n"_s;
        QTest::newRow("tags, time-line spaces and other planes pass unchanged")
            << "1\n  " + time + " line:90%\n<i>پایان</i> 🎬\n"
            << "WEBVTT\n\n  " + vttTime + " line:90%\n<i>پایان</i> 🎬\n\n";
        QTest::newRow("no final line feed")
            << "1\n" + time + "\n" + text << "WEBVTT\n\n" + vttTime + "\n" + text + "\n";
        // Even empty input has one empty piece, hence the third line feed after the header.
        QTest::newRow("empty text") << QString() << "WEBVTT\n\n\n";
    }

    void convertsSubRipToWebVtt()
    {
        QFETCH(QString, subRip);
        QFETCH(QString, webVtt);
        QCOMPARE(srtToWebVtt(subRip), webVtt);
    }

    void replacesTheFormerName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");

        QTest::newRow("Latin") << "Subtitles by Tavisto"
                               << "Subtitles by Kinelo";
        QTest::newRow("Persian") << u"ترجمه: تیم تاویستو"_s << u"ترجمه: تیم کینلو"_s;
        QTest::newRow("both, repeated and joined")
            << u"TavistoTavisto تاویستو.تاویستو"_s << u"KineloKinelo کینلو.کینلو"_s;
        // The match is a plain substring without word boundaries, so the ending of a longer word
        // is kept.
        QTest::newRow("inside a longer word") << "Tavistos"
                                              << "Kinelos";
        // Case must match exactly, and a space inside the name prevents the match.
        QTest::newRow("other cases untouched") << "TAVISTO tavisto Tavist o"
                                               << "TAVISTO tavisto Tavist o";
    }

    void replacesTheFormerName()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(cleanSubtitleText(text), cleaned);
    }
};

QTEST_GUILESS_MAIN(SubtitlesTest)
#include "tst_subtitles.moc"

/*
 * Checks the texts shown for downloads and the rules that turn a server path or address into a
 * file name. Most slots are driven by tables: Qt Test fills the rows from the _data slot and runs
 * its partner once for each. The name functions return an optional, and an empty one means that
 * the name is refused. A name passes from the path or address through decoding to the checks, and
 * freeDownloadPath then numbers it if its path is taken. The rows need neither a network nor files
 * on disk.
 */
#include "download/download_name.h"
#include "download/download_texts.h"

#include <QSet>
#include <QTest>

using namespace kinelo;
using namespace kinelo::download;
using namespace Qt::StringLiterals;

// The texts of the downloads page and the free file names of new downloads.
class DownloadTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void progressHasOneDecimal_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0.0 << "0.0 %";
        QTest::newRow("part") << 0.425 << "42.5 %";
        // 0.9996 is 99.96 %, which rounds to 100.0 at one decimal, so this text can appear shortly
        // before the download is whole.
        QTest::newRow("almost whole rounds up") << 0.9996 << "100.0 %";
        QTest::newRow("whole") << 1.0 << "100.0 %";
    }
    void progressHasOneDecimal()
    {
        QFETCH(double, progress);
        QFETCH(QString, text);
        QCOMPARE(progressText(progress), text);
    }

    void sizesInDecimalUnits_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // A size of zero stands for one not known yet and still gives a text.
        QTest::newRow("unknown") << qint64(0) << "0Mb";
        // 734.9 MB becomes 734; rounding would give 735.
        QTest::newRow("megabytes are cut, not rounded") << qint64(734'900'000) << "734Mb";
        // The change of unit comes above 1000 MB, not at it: this row and the next differ by one
        // byte and fall on either side.
        QTest::newRow("exactly 1000 MB") << qint64(1'000'000'000) << "1000Mb";
        QTest::newRow("just above 1000 MB") << qint64(1'000'000'001) << "1.00Gb";
        QTest::newRow("gigabytes with two decimals") << qint64(1'500'000'000) << "1.50Gb";
    }
    void sizesInDecimalUnits()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(sizeText(bytes), text);
    }

    void entryTexts()
    {
        DownloadRecord record;
        record.film.name_en = QStringLiteral("Comet");
        record.film.name_fa = QStringLiteral("دنباله‌دار");
        record.title = QStringLiteral("کیفیت 1080p");
        // The English name comes before the Persian one, and the record's title follows outside
        // the quotes.
        QCOMPARE(subtitleEntryText(record), QStringLiteral("زیر نویس فیلم \"Comet - دنباله‌دار\" - کیفیت 1080p"));
        // The spaces outside the quotes belong to the result, so the text can be put between words
        // without adding any.
        QCOMPARE(quotedTitle(record.title), QStringLiteral(" \"کیفیت 1080p\" "));
    }

    void takenNamesGetANumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("path");
        QTest::newRow("free") << "film.mkv" << QStringList{} << "/d/film.mkv";
        // Numbering starts at 2, as the file without a number counts as the first.
        QTest::newRow("taken once") << "film.mkv" << QStringList{"/d/film.mkv"} << "/d/film (2).mkv";
        QTest::newRow("taken twice") << "film.mkv" << QStringList{"/d/film.mkv", "/d/film (2).mkv"} << "/d/film (3).mkv";
        // The number goes before the last dot, which leaves .fa in the stem and .srt as the
        // suffix.
        QTest::newRow("last suffix only") << "a.fa.srt" << QStringList{"/d/a.fa.srt"} << "/d/a.fa (2).srt";
        QTest::newRow("no suffix") << "film" << QStringList{"/d/film"} << "/d/film (2)";
        // Splitting at this dot would leave an empty stem and give " (2).film".
        QTest::newRow("leading dot is no suffix") << ".film" << QStringList{"/d/.film"} << "/d/.film (2)";
    }
    void takenNamesGetANumber()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, taken);
        QFETCH(QString, path);
        const QSet<QString> used(taken.cbegin(), taken.cend());
        // The callback tells the function which paths are taken, so the set replaces a look at the
        // disk. It is asked about full paths, folder included.
        QCOMPARE(freeDownloadPath(QStringLiteral("/d"), name, [&](const QString& p) { return used.contains(p); }), path);
    }

    // A name that could leave the Downloads folder or that Windows would not keep as a file gives
    // none; so does a control character, which would break the list's rows and the shell.
    void namesFromFileServerPaths_data()
    {
        // Builds a path as the file server gives it: folders, then the UTF-8 bytes of the name in
        // Base64.
        const auto inBase64 = [](const QString& name) {
            return "films/12/" + QString::fromLatin1(name.toUtf8().toBase64());
        };
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<QString>>("name");
        // Without a folder the path is the name itself and is not decoded.
        QTest::newRow("path without folders") << "film.mkv" << std::optional<QString>("film.mkv");
        QTest::newRow("last segment in Base64") << inBase64(u"قسمت اول.mkv"_s) << std::optional(u"قسمت اول.mkv"_s);
        // After folders the last segment must be Base64. The * is outside that alphabet, and the
        // segment is not used as a plain name instead.
        QTest::newRow("segment that is no Base64") << "films/12/a*b" << std::optional<QString>();
        QTest::newRow("backslash") << inBase64("a\\b.mkv") << std::optional<QString>();
        QTest::newRow("parent folder") << inBase64("..") << std::optional<QString>();
        QTest::newRow("line feed") << inBase64("a\nb") << std::optional<QString>();
        // U+007F lies outside the range below U+0020, so a check of that range alone would let it
        // through.
        QTest::newRow("delete character") << inBase64("a\x7f") << std::optional<QString>();
        QTest::newRow("C1 control character (\"wo4\" is U+008E)") << "films/wo4" << std::optional<QString>();
        QTest::newRow("device") << inBase64("nul") << std::optional<QString>();
        QTest::newRow("device with an extension, any case") << inBase64("Com1.TXT") << std::optional<QString>();
        // The whole part before the first dot is compared, not its beginning: "console" is not
        // "con".
        QTest::newRow("device name at the start of a longer name")
            << inBase64("console.txt") << std::optional<QString>("console.txt");
    }

    // The names Windows reserves for devices, whatever follows their first dot and with the
    // spaces that end them dropped, and the names it would cut short at a final dot or space.
    void namesWindowsRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        const QStringList devices{"CON", "PRN", "AUX", "NUL", "COM0", "COM9", "LPT0", "LPT9",
                                  u"COM¹"_s, u"COM²"_s, u"COM³"_s, u"LPT¹"_s, u"LPT²"_s, u"LPT³"_s};
        // Six spellings for each of the 14 devices, 84 rows in all.
        for (const QString& device : devices) {
            QTest::addRow("%s", qPrintable(device)) << device << false;
            QTest::addRow("%s in small letters", qPrintable(device)) << device.toLower() << false;
            QTest::addRow("%s.txt", qPrintable(device)) << device + ".txt" << false;
            QTest::addRow("%s.tar.gz", qPrintable(device)) << device + ".tar.gz" << false;
            QTest::addRow("'%s '", qPrintable(device)) << device + " " << false;
            // Here the space stands before the dot. Cutting at the first dot leaves "CON ", which
            // matches the device only once its final space is dropped.
            QTest::addRow("'%s .txt'", qPrintable(device)) << device + " .txt" << false;
        }
        QTest::newRow("nul.txt") << "nul.txt" << false;
        QTest::newRow("ends in a dot") << "film.mkv." << false;
        QTest::newRow("ends in a space") << "film.mkv " << false;
        // Dots and spaces may alternate at the end, so checking for one kind alone is not enough.
        QTest::newRow("ends in dots and spaces") << "film. ." << false;
        QTest::newRow("only dots") << "..." << false;
        // Windows reserves the superscripts one to three, so a test for just any superscript digit
        // would refuse too much.
        QTest::newRow("superscript four is no device digit") << u"COM⁴"_s << true;
        QTest::newRow("COM10") << "COM10" << true;
        QTest::newRow("device name inside a longer stem") << "nul-film.mkv" << true;
        QTest::newRow("device name after the first dot") << "film.con" << true;
        QTest::newRow("space inside") << "a film.mkv" << true;
        QTest::newRow("leading dot") << ".film" << true;
    }
    // Any file server's address, for the tool: a Base64 last segment names the file as the
    // service's servers do; another is the name itself, under the same checks.
    void namesFromAnyAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QString>>("name");
        // The query after the ? is no part of the name.
        QTest::newRow("Base64 segment") << "http://h/files/films/12/ZmlsbS5ta3Y=?dl" << std::optional<QString>("film.mkv");
        // The %3D has to become = before the segment is read as Base64.
        QTest::newRow("Base64 with its padding percent-encoded")
            << "http://h/files/films/12/ZmlsbS5ta3Y%3D" << std::optional<QString>("film.mkv");
        // The dot is not in the Base64 alphabet, so the segment is taken as the name.
        // downloadFileName differs here: after folders it refuses what is not Base64.
        QTest::newRow("plain name") << "http://h/files/file.bin" << std::optional<QString>("file.bin");
        QTest::newRow("plain name, percent-encoded")
            << "http://h/files/%D9%81%DB%8C%D9%84%D9%85%20%DB%B1.mkv" << std::optional(u"فیلم ۱.mkv"_s);
        // Once the segment decodes, the decoded name decides. Falling back to the undecoded
        // segment would give a name where none is expected.
        QTest::newRow("a name that decodes to one leaving the folder")
            << "http://h/files/" + QString::fromLatin1(QByteArray("../evil.exe").toBase64()) << std::optional<QString>();
        // The path has to be split before %2F is decoded; the other way round, the last segment
        // would be b.bin and pass.
        QTest::newRow("an encoded slash") << "http://h/files/a%2Fb.bin" << std::optional<QString>();
        QTest::newRow("device name") << "http://h/files/CON" << std::optional<QString>();
        QTest::newRow("final dot") << "http://h/files/file.bin." << std::optional<QString>();
        // The path ends in a slash, so its last segment is empty and the folder's name is not used
        // instead.
        QTest::newRow("no segment") << "http://h/files/" << std::optional<QString>();
    }
    void namesFromAnyAddress()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, name);
        QCOMPARE(addressFileName(QUrl(address)), name);
    }

    void namesWindowsRefuses()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        QCOMPARE(downloadFileName(name).has_value(), usable);
        // The same name again as a server would send it: the verdict must not depend on whether
        // the name arrived plain or encoded.
        const QString inBase64 = "films/12/" + QString::fromLatin1(name.toUtf8().toBase64());
        QCOMPARE(downloadFileName(inBase64).has_value(), usable);
    }
    void namesFromFileServerPaths()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<QString>, name);
        QCOMPARE(downloadFileName(path), name);
    }
};

QTEST_GUILESS_MAIN(DownloadTextsTest)
#include "tst_download_texts.moc"

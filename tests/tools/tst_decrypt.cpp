/*
 * Runs the tool's decrypt command as a process, with the text on standard input and the key in a
 * file, and checks its exit code and both output streams. The input is encrypted here with the key
 * that the tool then gets, so no encrypted sample is stored. The rows expect exit code 0 with the
 * plain text, 1 with a reason on standard error, or 2 with the usage text.
 */
#include "support/tool_run.h"

#include "net/crypto.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kinelo;

using kinelo::test::runTool;
using kinelo::test::ToolRun;

namespace {

const QByteArray kKey = "0123456789abcdef0123456789ABCDEF";
const QString kPlain = QStringLiteral("https://api.example/کینلو?a=1");

// Cuts text into pieces of width bytes, the last one shorter if need be: "abcdefg" by 3 gives abc,
// def, g. The separator goes between pieces only, so a row that wants a final break adds it. A
// width of 0 would loop forever.
QByteArray splitEvery(const QByteArray& text, int width, const QByteArray& separator)
{
    QList<QByteArray> parts;
    for (qsizetype i = 0; i < text.size(); i += width)
        parts << text.mid(i, width);
    return parts.join(separator);
}

} // namespace

class DecryptToolTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes the key under a name made from the running row's tag, "short key" becoming short_key,
    // so rows with different tags don't share a file. It needs a current data row.
    QString keyFile(const QByteArray& content) const
    {
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
        return path;
    }

private slots:
    void printsThePlainText_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("key");

        const QByteArray text = net::encryptServerText(kPlain, kKey).toLatin1();
        QTest::newRow("one line") << text << kKey;
        QTest::newRow("lines and a final break") << splitEvery(text, 16, "\n") + "\n" << kKey;
        QTest::newRow("CRLF lines") << splitEvery(text, 20, "\r\n") + "\r\n" << kKey;
        QTest::newRow("key file with a line break") << text << kKey + "\n";
        QTest::newRow("key file with CRLF") << text << kKey + "\r\n";
    }

    void printsThePlainText()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, key);
        const ToolRun run = runTool({"decrypt", "--key-file", keyFile(key)}, input);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, kPlain.toUtf8() + "\n");
    }

    void failsWithTheReason_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("reason");

        // XORing the vector's last byte breaks the padding of a text shorter than one block.
        QByteArray bytes = QByteArray::fromBase64(net::encryptServerText("x", kKey).toLatin1());
        // Index 15 ends the 16-byte vector at the front of the decoded bytes. The XOR promotes to
        // int, hence the cast back to char.
        bytes[15] = char(bytes[15] ^ 0x7f);
        QTest::newRow("not Base64") << QByteArray("#*!") << kKey << QByteArray("not valid Base64");
        QTest::newRow("bad padding") << bytes.toBase64() << kKey << QByteArray("bad padding");
        QTest::newRow("nothing") << QByteArray() << kKey << QByteArray("wrong length");
        // "AAAA" is valid Base64 for three bytes, too few for a block, so this row also fixes the
        // order of the checks: the key's length is reported before the text's.
        QTest::newRow("short key") << QByteArray("AAAA") << kKey.left(31)
                                   << QByteArray("must hold 32 bytes, not 31");
    }

    void failsWithTheReason()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, reason);
        const ToolRun run = runTool({"decrypt", "--key-file", keyFile(key)}, input);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(reason), run.err.constData());
        // The error text must not give the key away. Half of it is searched for, which also
        // catches a partly printed key and fits the 31-byte one.
        QVERIFY(!run.err.contains(key.left(16)));
        QCOMPARE(run.out, QByteArray());
    }

    void failsOnAMissingKeyFile()
    {
        const ToolRun run = runTool({"decrypt", "--key-file", m_dir.filePath("absent")}, "AAAA");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("Cannot read the key file"), run.err.constData());
    }

    void printsUsageForOtherArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no key file") << QStringList{"decrypt"};
        QTest::newRow("option without file") << QStringList{"decrypt", "--key-file"};
        QTest::newRow("key on the command line") << QStringList{"decrypt", "--key", QString::fromLatin1(kKey)};
        QTest::newRow("extra argument") << QStringList{"decrypt", "--key-file", "k", "x"};
    }

    void printsUsageForOtherArguments()
    {
        QFETCH(QStringList, arguments);
        const ToolRun run = runTool(arguments, {});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("kinelo-tool decrypt --key-file KEYFILE"), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(DecryptToolTest)
#include "tst_decrypt.moc"

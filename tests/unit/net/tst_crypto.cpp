/*
 * Checks that encrypted server text can be read back, that whitespace inside it does no harm, and
 * that damaged text or a wrong key length raises a NetError. The encrypted form is Base64 over a
 * 16-byte vector followed by whole cipher blocks. Most damage is made from a correct text by
 * changing its vector, which gives exact control over the decrypted bytes and their padding.
 */
#include "net/crypto.h"
#include "net/net_error.h"

#include <QTest>

using namespace kinelo::net;

namespace {

const QByteArray kKey = "0123456789abcdef0123456789ABCDEF";

// In CBC mode the first plain block is the decrypted first cipher block XORed with the
// initialisation vector, so XORing byte i of the vector with mask changes plain byte i the same
// way. For a text shorter than one block this reaches the padding too.
QString withIvByteXored(const QString& encrypted, int i, char mask)
{
    // The first 16 decoded bytes are the vector, so i must lie between 0 and 15; a higher one
    // would damage the cipher itself.
    QByteArray bytes = QByteArray::fromBase64(encrypted.toLatin1());
    bytes[i] = char(bytes[i] ^ mask);
    return QString::fromLatin1(bytes.toBase64());
}

// The last piece may be shorter, and separators stand only between pieces, so callers add a final
// break themselves. The width must be above 0, or the loop would not end.
QString splitEvery(const QString& text, int width, const QString& separator)
{
    QStringList parts;
    for (qsizetype i = 0; i < text.size(); i += width)
        parts << text.mid(i, width);
    return parts.join(separator);
}

} // namespace

class CryptoTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrips_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("address") << QStringLiteral("http://127.0.0.1:8080");
        QTest::newRow("empty") << QString();
        // A full block still needs padding, so the text grows by a second block made only of
        // padding.
        QTest::newRow("exactly one block") << QStringLiteral("0123456789abcdef");
        QTest::newRow("Persian over blocks") << QStringLiteral("کاربر_تلگرام و نام فیلم ۱۴۰۲");
    }

    void roundTrips()
    {
        QFETCH(QString, plain);
        QCOMPARE(decryptServerText(encryptServerText(plain, kKey), kKey), plain);
    }

    void ignoresWhitespaceAnywhere_data()
    {
        QTest::addColumn<QString>("layout");
        const QString text = encryptServerText(QStringLiteral("https://api.example/kinelo"), kKey);
        QTest::newRow("lines of 16") << splitEvery(text, 16, "\n");
        QTest::newRow("CRLF lines of 20 and a final break") << splitEvery(text, 20, "\r\n") + "\r\n";
        QTest::newRow("final line break") << text + "\n";
        QTest::newRow("spaces and tabs") << " \t" + splitEvery(text, 4, " \t ") + "\t ";
    }

    void ignoresWhitespaceAnywhere()
    {
        QFETCH(QString, layout);
        QCOMPARE(decryptServerText(layout, kKey), QStringLiteral("https://api.example/kinelo"));
    }

    void refusesWhatDoesNotDecrypt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("key");

        const QString abc = encryptServerText(QStringLiteral("abc"), kKey);  // 13 bytes of padding 0x0d
        QTest::newRow("not Base64") << QStringLiteral("@@@@not*base64!!") << kKey;
        QTest::newRow("Base64 cut short") << abc.chopped(1) << kKey;
        // 32 bytes would be a valid length, and 0xfb yields "-" and "_" in this alphabet, so only
        // the alphabet is wrong.
        QTest::newRow("URL-safe alphabet")
            << QString::fromLatin1(QByteArray(32, char(0xfb)).toBase64(QByteArray::Base64UrlEncoding)) << kKey;
        QTest::newRow("vector only") << QString::fromLatin1(QByteArray(16, 'v').toBase64()) << kKey;
        // 40 bytes are the vector of 16 and a cipher of 24, which is one and a half blocks.
        QTest::newRow("cipher not whole blocks") << QString::fromLatin1(QByteArray(40, 'c').toBase64()) << kKey;
        QTest::newRow("padding byte 0") << withIvByteXored(abc, 15, 0x0d) << kKey;
        // The last plain byte is 0x0d, so XOR with 0x0d ^ 0x11 turns it into 0x11, or 17, more
        // than a block can hold.
        QTest::newRow("padding byte 17") << withIvByteXored(abc, 15, 0x0d ^ 0x11) << kKey;
        // Byte 14 becomes 0x0c while the last byte still announces 13 equal bytes.
        QTest::newRow("padding bytes differ") << withIvByteXored(abc, 14, 0x01) << kKey;
        QTest::newRow("short key") << abc << kKey.left(31);
    }

    void refusesWhatDoesNotDecrypt()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, key);
        QVERIFY_THROWS_EXCEPTION(NetError, decryptServerText(text, key));
    }

    void replacesMalformedUtf8()
    {
        // 'a' XOR 0x9e is 0xff, a byte that never occurs in UTF-8.
        const QString text = withIvByteXored(encryptServerText(QStringLiteral("abc"), kKey), 0, char(0x9e));
        // Wrong UTF-8 is no error, unlike wrong padding: the bad byte becomes one replacement
        // character and the rest is kept.
        QCOMPARE(decryptServerText(text, kKey), QString(QChar::ReplacementCharacter) + "bc");
    }
};

QTEST_GUILESS_MAIN(CryptoTest)
#include "tst_crypto.moc"

/*
 * Encrypts and decrypts texts with AES-256 in CBC mode through OpenSSL. The encrypted form is
 * Base64 over a 16-byte initialisation vector followed by the cipher bytes. Both directions check
 * the key, start a context for their direction and leave the actual work to run; failures are
 * thrown as NetError.
 */
#include "crypto.h"

#include "net_error.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace kinelo::net {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;
constexpr int kBlockBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The owning pointer frees the context also when a later step throws.
CipherContext newContext()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw NetError(QStringLiteral("cannot create a cipher context"));
    return context;
}

void checkKey(const QByteArray& key)
{
    // OpenSSL gets only a pointer and reads 32 bytes from it, so a shorter key would be read past
    // its end.
    if (key.size() != kKeyBytes)
        throw NetError(QStringLiteral("the shared key must be %1 bytes").arg(kKeyBytes));
}

QByteArray strictBase64(const QString& text)
{
    QByteArray compact = text.toLatin1();
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
    // Padding may not be left off: "QUI=" passes and decodes to "AB", while "QUI" is refused.
    if (compact.size() % 4 != 0)
        throw NetError(QStringLiteral("the text is not valid Base64"));
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        throw NetError(QStringLiteral("the text is not valid Base64"));
    return decoded.decoded;
}

QByteArray run(EVP_CIPHER_CTX* context, const QByteArray& input)
{
    // Encryption pads to the next full block, and by a whole block when the input already fits: 20
    // bytes become 32, and so do 16. One spare block covers both.
    QByteArray output(input.size() + kBlockBytes, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    // The context remembers its direction from the init call, so these calls serve both. The final
    // step writes the last block right behind what the update wrote.
    if (EVP_CipherUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1 ||
        EVP_CipherFinal_ex(context, out + written, &finalWritten) != 1)
        throw NetError(QStringLiteral("the text does not decrypt with the shared key (bad padding)"));
    output.truncate(written + finalWritten);
    return output;
}

} // namespace

QString decryptServerText(const QString& text, const QByteArray& key)
{
    checkKey(key);
    const QByteArray bytes = strictBase64(text);
    const qsizetype cipherBytes = bytes.size() - kIvBytes;
    // Padding gives even an empty text one block. 48 decoded bytes leave 32 and pass; 40 leave 24
    // and 16 leave 0, and both are refused.
    if (cipherBytes <= 0 || cipherBytes % kBlockBytes != 0)
        throw NetError(QStringLiteral("the encrypted text has the wrong length"));

    CipherContext context = newContext();
    // The vector is read from the first 16 bytes of the decoded text, which run must then skip.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(bytes.constData())) != 1)
        throw NetError(QStringLiteral("cannot start decryption"));
    return QString::fromUtf8(run(context.get(), bytes.sliced(kIvBytes)));
}

QString encryptServerText(const QString& plainText, const QByteArray& key)
{
    checkKey(key);
    QByteArray iv(kIvBytes, Qt::Uninitialized);
    // A fresh vector for each call makes equal texts encrypt differently.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kIvBytes) != 1)
        throw NetError(QStringLiteral("no random bytes for the initialisation vector"));

    CipherContext context = newContext();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData())) != 1)
        throw NetError(QStringLiteral("cannot start encryption"));
    // The vector goes in front, where decryptServerText looks for it: a 5-byte text gives 16 + 16
    // bytes, or 44 Base64 characters.
    return QString::fromLatin1((iv + run(context.get(), plainText.toUtf8())).toBase64());
}

} // namespace kinelo::net

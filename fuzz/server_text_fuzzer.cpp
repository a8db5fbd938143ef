// Feeds keys and texts to the decryption of the service's texts. The first byte gives the key's
// length (mostly the right one, 32), the key's bytes follow, the rest is the text. A NetError is
// a clean refusal; a text that decrypts must come back the same after encrypting it again.

#include "fuzz_support.h"
#include "net/crypto.h"
#include "net/net_error.h"

#include <algorithm>

using namespace kinelo;

namespace {

constexpr size_t kKeyBytes = 32;

// One length byte in four gives another length than 32, for the key check.
size_t keyLength(uint8_t lengthByte)
{
    return lengthByte % 4 == 0 ? size_t(lengthByte / 4) : kKeyBytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t keySize = std::min(keyLength(data[0]), size - 1);
    const QByteArray key = fuzz::bytesOf(data + 1, keySize).toByteArray();
    const QString text = QString::fromUtf8(fuzz::bytesOf(data + 1 + keySize, size - 1 - keySize));
    QString plain;
    try {
        plain = net::decryptServerText(text, key);
    } catch (const net::NetError&) {
        return 0;
    }
    fuzz::require(key.size() == qsizetype(kKeyBytes), "a key of the wrong length decrypted a text");
    fuzz::require(net::decryptServerText(net::encryptServerText(plain, key), key) == plain,
                  "a decrypted text does not survive encrypting it again");
    return 0;
}

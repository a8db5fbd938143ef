#pragma once

#include <QByteArray>
#include <QString>

namespace kinelo::net {

// Texts the service encrypts are Base64 of a 16-byte initialisation vector followed by the
// AES-256-CBC ciphertext (PKCS#7 padding) of the UTF-8 plain text, under the 32-byte shared key.

// Whitespace anywhere in text is ignored; anything else that is not strict Base64, a ciphertext
// of the wrong length or bad padding throws NetError. Malformed UTF-8 in the plain text is
// replaced, not refused.
QString decryptServerText(const QString& text, const QByteArray& key);

// The inverse, with a fresh random initialisation vector.
QString encryptServerText(const QString& plainText, const QByteArray& key);

} // namespace kinelo::net

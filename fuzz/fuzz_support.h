#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kinelo::fuzz {

// The shared key the development service ran with when capture_seeds.py took the seeds, so that
// the addresses in them decrypt and the readers behind the decryption are reached.
inline const QByteArray kSeedKey = QByteArrayLiteral("kinelo-fuzz-seeds-shared-key-32b");

// Reports a broken expectation of a target and aborts, which libFuzzer records as a crash.
void require(bool condition, const char* what);

inline QByteArrayView bytesOf(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), qsizetype(size)};
}

// The document's array or object; none when the bytes are no JSON document.
std::optional<QJsonValue> jsonOf(QByteArrayView bytes);

// The first byte of an input chooses one of count ways to read the rest; an empty input chooses
// none.
struct Choice
{
    size_t index;
    QByteArrayView rest;
};
std::optional<Choice> choose(QByteArrayView bytes, size_t count);

} // namespace kinelo::fuzz

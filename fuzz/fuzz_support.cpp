/*
 * Helpers that split a fuzz input into a choice and its data, parse that data as JSON, and stop
 * the process when a check fails.
 */
#include "fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>

namespace kinelo::fuzz {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

std::optional<QJsonValue> jsonOf(QByteArrayView bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

std::optional<Choice> choose(QByteArrayView bytes, size_t count)
{
    if (bytes.isEmpty())
        return std::nullopt;
    // The cast keeps bytes above 127 from becoming negative and then huge: byte 200 with 13
    // choices gives index 5. The rest is a view, valid only while the input lives.
    return Choice{size_t(uint8_t(bytes.front())) % count, bytes.sliced(1)};
}

} // namespace kinelo::fuzz

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace kinelo::net {

// Typed reading of the keys of one JSON object from the service. A missing key or a value of
// another type throws NetError naming the object and the key.
class JsonFields
{
public:
    // what names the object in error texts ("film", "category", ...).
    JsonFields(const QJsonValue& object, const char* what);

    bool has(const char* key) const { return m_object.contains(QLatin1String(key)); }
    QJsonValue value(const char* key) const;
    qint64 integer(const char* key) const;
    double number(const char* key) const;
    // A number, or a text holding a decimal number.
    double numberOrNumericText(const char* key) const;
    bool boolean(const char* key) const;
    QString text(const char* key) const;
    // Absent or null gives none.
    std::optional<QString> optionalText(const char* key) const;
    QJsonObject object(const char* key) const;
    QJsonArray array(const char* key) const;

private:
    [[noreturn]] void wrongType(const char* key, const char* expected) const;

    QJsonObject m_object;
    const char* m_what;
};

// The value as an array, or NetError naming what.
QJsonArray jsonArray(const QJsonValue& value, const char* what);

} // namespace kinelo::net

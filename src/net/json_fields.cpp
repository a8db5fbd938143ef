/*
 * Checks the type of each JSON value before converting it, because Qt's own conversions quietly
 * give 0, false or an empty value on a mismatch. The typed readers fetch through value(), which
 * throws on a missing key, and report a mismatch through wrongType(), which throws as well. Code
 * after such a check therefore runs only with a value of the right type.
 */
#include "json_fields.h"

#include "net_error.h"

#include <cmath>

namespace kinelo::net {

// Only the pointer to what is kept, so the text must outlive this object; a string literal does.
JsonFields::JsonFields(const QJsonValue& object, const char* what) : m_what(what)
{
    if (!object.isObject())
        throw NetError(QStringLiteral("the %1 is not a JSON object").arg(QLatin1String(what)));
    m_object = object.toObject();
}

QJsonValue JsonFields::value(const char* key) const
{
    // A key whose value is null counts as present and is returned; the typed readers then refuse
    // it.
    const auto it = m_object.constFind(QLatin1String(key));
    if (it == m_object.constEnd())
        throw NetError(QStringLiteral("the %1 has no \"%2\"").arg(QLatin1String(m_what), QLatin1String(key)));
    return *it;
}

void JsonFields::wrongType(const char* key, const char* expected) const
{
    throw NetError(QStringLiteral("\"%1\" of the %2 is not %3")
                       .arg(QLatin1String(key), QLatin1String(m_what), QLatin1String(expected)));
}

qint64 JsonFields::integer(const char* key) const
{
    const QJsonValue v = value(key);
    const double d = v.toDouble();
    // 3.0 is accepted as 3, while 3.5 differs from its truncated value and is refused. Beyond the
    // limit a double can't hold every integer, so an id could silently become its neighbour.
    if (!v.isDouble() || std::trunc(d) != d || std::abs(d) > 9007199254740992.0)
        wrongType(key, "an integer");
    return qint64(d);
}

double JsonFields::number(const char* key) const
{
    const QJsonValue v = value(key);
    if (!v.isDouble())
        wrongType(key, "a number");
    return v.toDouble();
}

double JsonFields::numberOrNumericText(const char* key) const
{
    const QJsonValue v = value(key);
    if (v.isDouble())
        return v.toDouble();
    // Stays false for a value that is neither number nor text, so one check covers both a wrong
    // type and an unreadable text. " 7.5 " gives 7.5, while "7,5" is refused.
    bool ok = false;
    const double d = v.isString() ? v.toString().trimmed().toDouble(&ok) : 0.0;
    if (!ok)
        wrongType(key, "a number");
    return d;
}

bool JsonFields::boolean(const char* key) const
{
    const QJsonValue v = value(key);
    if (!v.isBool())
        wrongType(key, "a boolean");
    return v.toBool();
}

QString JsonFields::text(const char* key) const
{
    const QJsonValue v = value(key);
    if (!v.isString())
        wrongType(key, "a text");
    return v.toString();
}

std::optional<QString> JsonFields::optionalText(const char* key) const
{
    // The presence check must come first, since value() throws on a missing key. A present value
    // of another type still throws, in text().
    if (!has(key) || value(key).isNull())
        return std::nullopt;
    return text(key);
}

QJsonObject JsonFields::object(const char* key) const
{
    const QJsonValue v = value(key);
    if (!v.isObject())
        wrongType(key, "an object");
    return v.toObject();
}

QJsonArray JsonFields::array(const char* key) const
{
    const QJsonValue v = value(key);
    if (!v.isArray())
        wrongType(key, "a list");
    return v.toArray();
}

QJsonArray jsonArray(const QJsonValue& value, const char* what)
{
    if (!value.isArray())
        throw NetError(QStringLiteral("the %1 are not a JSON list").arg(QLatin1String(what)));
    return value.toArray();
}

} // namespace kinelo::net

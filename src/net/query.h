#pragma once

#include <QString>

namespace kinelo::net {

// The query text of a request address: "?" and name=value pairs joined by "&", in the order
// added. Each value is percent-encoded as a URI query component, so a user's text holding
// "&", "#", "+", "=", spaces or Persian letters always arrives as one whole value.
class Query
{
public:
    Query& add(const QString& name, const QString& value);
    Query& add(const QString& name, qint64 value);
    // Adds the field only when value is not empty (the optional filters of a film list).
    Query& addIfSet(const QString& name, const QString& value);

    // Empty while no field was added.
    QString toString() const { return m_text; }

private:
    QString m_text;
};

// A text percent-encoded as one URI query component (only A-Z a-z 0-9 - . _ ~ stay as they are).
QString encodeQueryComponent(const QString& text);

} // namespace kinelo::net

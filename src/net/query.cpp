/*
 * Builds the query text step by step: each add appends to the same text and returns the object, so
 * calls can be chained. Names and values are encoded as they are added.
 */
#include "query.h"

#include <QUrl>

namespace kinelo::net {

QString encodeQueryComponent(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

Query& Query::add(const QString& name, const QString& value)
{
    // The first field opens with "?" and later ones with "&", as in "?page=1&cat_id=5".
    m_text += m_text.isEmpty() ? u'?' : u'&';
    m_text += encodeQueryComponent(name) + u'=' + encodeQueryComponent(value);
    return *this;
}

Query& Query::add(const QString& name, qint64 value)
{
    return add(name, QString::number(value));
}

Query& Query::addIfSet(const QString& name, const QString& value)
{
    return value.isEmpty() ? *this : add(name, value);
}

} // namespace kinelo::net

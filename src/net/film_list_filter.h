#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kinelo::net {

// The filters of the film list; an empty list or text is left out of the query.
struct FilmListFilter
{
    QList<qint64> years;
    QStringList categories;
    QStringList countries;
    QString sort;
    QString type;
};

} // namespace kinelo::net

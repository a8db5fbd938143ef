/*
 * Makes a film record for tests from an id, which its English name and file paths carry, so that
 * films with different ids can be told apart.
 */
#pragma once

#include "catalogue/records.h"

#include <QString>

namespace kinelo::test {

inline Movie film(qint64 id, const QString& name = {})
{
    Movie m;
    m.id = id;
    m.cat_id = 3;
    m.time = 118;
    m.country_creator = QStringLiteral("ایران, فرانسه");
    m.is_irani = true;
    m.year_created = 2019;
    m.seen = 1200;
    m.imdb_rate = 7.5;
    // An empty name counts as none: film(7) becomes "فیلم 7". A given name replaces only this
    // field; name_en stays "Film 7".
    m.name_fa = name.isEmpty() ? QStringLiteral("فیلم %1").arg(id) : name;
    m.name_en = QStringLiteral("Film %1").arg(id);
    m.description = QStringLiteral("خلاصه داستان");
    m.image = QStringLiteral("posters/%1.jpg").arg(id);
    m.trailer = QStringLiteral("trailers/%1.mp4").arg(id);
    m.server_address = QStringLiteral("https://files.example/%1").arg(id);
    return m;
}

} // namespace kinelo::test

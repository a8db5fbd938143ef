#pragma once

// Helpers shared by the store's tests: record adapters, sample records, raw file access.

#include "store/frame.h"
#include "store/record_adapters.h"

#include <QFile>
#include <QTest>

namespace kinelo::test {

using store::BoxKey;
using store::Value;

inline const store::AdapterRegistry& recordAdapters()
{
    static const store::AdapterRegistry registry = [] {
        store::AdapterRegistry r;
        store::registerRecordAdapters(r);
        return r;
    }();
    return registry;
}

// The frame the store writes for key and value; a deletion frame when value is null.
inline QByteArray frameOf(const BoxKey& key, const Value* value)
{
    QByteArray bytes;
    store::appendFrame(bytes, key, value, recordAdapters());
    return bytes;
}

inline QByteArray frameOf(const BoxKey& key, const Value& value)
{
    return frameOf(key, &value);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

inline void writeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Every field differs from its default and from the fields next to it, so that a field that is
// dropped or read into its neighbour shows.
inline Movie sampleMovie(qint64 id)
{
    Movie m;
    m.id = id;
    m.cat_id = 4;
    m.time = 128;
    m.country_creator = QStringLiteral("ایران، فرانسه");
    m.is_irani = true;
    m.year_created = 1402;
    m.is_anime = false;
    m.is_serial = true;
    m.has_subtitle = false;
    m.has_duble = true;
    m.seen = 90412;
    m.imdb_rate = 7.8;
    m.name_fa = QStringLiteral("فیلم شماره ") + QString::number(id);
    m.name_en = QStringLiteral("Film ") + QString::number(id);
    m.description = QStringLiteral("خلاصهٔ داستان\nدو خط");
    m.image = QStringLiteral("/posters/%1.jpg").arg(id);
    m.trailer = QStringLiteral("/trailers/%1.mp4").arg(id);
    m.server_address = QStringLiteral("https://files.example.test");
    m.isSaved = true;
    return m;
}

} // namespace kinelo::test

Q_DECLARE_METATYPE(kinelo::store::Value)

#pragma once

#include "catalogue/records.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QStringList>
#include <optional>

namespace kinelo::net {

// The "result" of "/api/basic_data", read whole and decrypted before anything is stored, so that
// a start that fails half way leaves the catalogue of the last successful start as it was.
struct StartupData
{
    QString gitUrl;  // decrypted
    QString telegramUrl;
    QString instagramUrl;
    std::optional<QList<Banner>> banners;  // none when "ads" is absent
    QList<Category> categories;
    QList<Movie> movies;
    QList<SeriesNewsItem> seriesNews;
    QStringList countries;
    QList<qint64> years;
};

// Throws NetError on a missing key, a value of the wrong type or a text that does not decrypt.
StartupData startupDataFromJson(const QJsonObject& result, const QByteArray& key, const QSet<qint64>& savedIds);

} // namespace kinelo::net

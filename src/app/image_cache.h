#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace kinelo::app {

// Gives the QML engine's image loads a disk cache keyed by address, in the folder given, so that
// a poster is fetched once and then read from disk, across runs too. Loads prefer the cached copy
// over asking the server again.
class ImageCacheFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit ImageCacheFactory(QString folder, qint64 maximumBytes = kDefaultMaximumBytes);

    QNetworkAccessManager* create(QObject* parent) override;

    static constexpr qint64 kDefaultMaximumBytes = 200 * 1024 * 1024;

private:
    QString m_folder;
    qint64 m_maximumBytes;
};

// The image cache's folder under the platform's cache location.
QString imageCacheFolder();

} // namespace kinelo::app

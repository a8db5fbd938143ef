#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <memory>
#include <mutex>

class QNetworkDiskCache;

namespace kinelo::app {

// Gives the QML engine's image loads a disk cache keyed by address, in the folder given, so that
// a poster is fetched once and then read from disk, across runs too. Loads prefer the cached copy
// over asking the server again. The engine makes one access manager per thread that loads; all of
// them share the one cache, which counts the folder's size once.
class ImageCacheFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit ImageCacheFactory(QString folder, qint64 maximumBytes = kDefaultMaximumBytes);
    ~ImageCacheFactory() override;

    QNetworkAccessManager* create(QObject* parent) override;

    static constexpr qint64 kDefaultMaximumBytes = 200 * 1024 * 1024;

private:
    std::unique_ptr<QNetworkDiskCache> m_cache;
    std::mutex m_cacheMutex; // the managers call the cache from their own threads
};

// The image cache's folder under the platform's cache location.
QString imageCacheFolder();

} // namespace kinelo::app

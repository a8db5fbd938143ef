#include "image_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace kinelo::app {

namespace {

// Every request made by the engine's image loader reads the disk cache first.
class CachePreferringAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& original, QIODevice* body) override
    {
        QNetworkRequest request(original);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setRawHeader("Connection", "close");
        return QNetworkAccessManager::createRequest(op, request, body);
    }
};

// Keeps whole pictures only. An error answer kept here would be given again for its address with
// the cached copy preferred, and the engine's loader never finishes such a replayed answer: the
// picture would show as loading for good instead of as failed.
class PictureDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QNetworkCacheMetaData metaData(const QUrl& url) override
    {
        const QNetworkCacheMetaData stored = QNetworkDiskCache::metaData(url);
        if (stored.isValid() && !succeeded(stored)) {
            remove(url);
            return {};
        }
        return stored;
    }

    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override
    {
        return succeeded(metaData) ? QNetworkDiskCache::prepare(metaData) : nullptr;
    }

private:
    static bool succeeded(const QNetworkCacheMetaData& metaData)
    {
        const int status = metaData.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status <= 299;
    }
};

} // namespace

ImageCacheFactory::ImageCacheFactory(QString folder, qint64 maximumBytes)
    : m_folder(std::move(folder)), m_maximumBytes(maximumBytes)
{
}

// Called by the engine on its image loader's thread, once per thread that loads.
QNetworkAccessManager* ImageCacheFactory::create(QObject* parent)
{
    auto* manager = new CachePreferringAccessManager(parent);
    auto* cache = new PictureDiskCache(manager);
    cache->setCacheDirectory(m_folder);
    cache->setMaximumCacheSize(m_maximumBytes);
    manager->setCache(cache);
    return manager;
}

QString imageCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

} // namespace kinelo::app

#include "image_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <utility>

namespace kinelo::app {

namespace {

// Every request made by the engine's image loader reads the disk cache first, and none is
// pipelined. The loader asks for pipelining; when a server closes the connection after the first
// of several pipelined requests (the development service does, as do some proxies), the network
// stack's resending hands one picture's answer to another picture's request, and a card shows
// another film's poster.
class CachePreferringAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& original, QIODevice* body) override
    {
        QNetworkRequest request(original);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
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

// One access manager's door to the shared cache: every call is made under the cache's lock. The
// devices it hands out belong to the calling thread's reply alone.
class SharedCacheDoor : public QAbstractNetworkCache
{
public:
    SharedCacheDoor(QNetworkDiskCache& cache, std::mutex& mutex, QObject* parent)
        : QAbstractNetworkCache(parent), m_cache(cache), m_mutex(mutex)
    {
    }

    QNetworkCacheMetaData metaData(const QUrl& url) override { return locked(&QNetworkDiskCache::metaData, url); }
    void updateMetaData(const QNetworkCacheMetaData& metaData) override
    {
        locked(&QNetworkDiskCache::updateMetaData, metaData);
    }
    QIODevice* data(const QUrl& url) override { return locked(&QNetworkDiskCache::data, url); }
    bool remove(const QUrl& url) override { return locked(&QNetworkDiskCache::remove, url); }
    qint64 cacheSize() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_cache.cacheSize();
    }
    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override
    {
        return locked(&QNetworkDiskCache::prepare, metaData);
    }
    void insert(QIODevice* device) override { locked(&QNetworkDiskCache::insert, device); }
    void clear() override { locked(&QNetworkDiskCache::clear); }

private:
    template <typename Result, typename... Parameters, typename... Arguments>
    Result locked(Result (QNetworkDiskCache::*call)(Parameters...), Arguments&&... arguments)
    {
        const std::lock_guard lock(m_mutex);
        return (m_cache.*call)(std::forward<Arguments>(arguments)...);
    }

    QNetworkDiskCache& m_cache;
    std::mutex& m_mutex;
};

} // namespace

ImageCacheFactory::ImageCacheFactory(QString folder, qint64 maximumBytes)
    : m_cache(std::make_unique<PictureDiskCache>())
{
    m_cache->setCacheDirectory(folder);
    m_cache->setMaximumCacheSize(maximumBytes);
}

ImageCacheFactory::~ImageCacheFactory() = default;

// Called by the engine on each thread that loads (its own and the image loader's).
QNetworkAccessManager* ImageCacheFactory::create(QObject* parent)
{
    auto* manager = new CachePreferringAccessManager(parent);
    manager->setCache(new SharedCacheDoor(*m_cache, m_cacheMutex, manager));
    return manager;
}

QString imageCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

} // namespace kinelo::app

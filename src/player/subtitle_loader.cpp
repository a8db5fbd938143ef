/*
 * Fetches one subtitle and turns it into WebVTT, or into nothing when a step throws.
 */
#include "subtitle_loader.h"

#include "logging/logging.h"
#include "net/api_client.h"
#include "net/net_error.h"
#include "subtitles.h"

namespace kinelo::player {

// The strings come by value, so the coroutine's own copies last while the request is awaited.
QCoro::Task<std::optional<QString>> loadSubtitleForPlaying(QString fileServer, QString subtitlePath,
                                                           store::SettingsStore settings)
{
    try {
        net::ApiClient fileClient(fileServer, settings);
        const QJsonValue body = co_await fileClient.get(QLatin1Char('/') + subtitlePath);
        // Thrown to leave through the catch below, like a failed request.
        if (!body.isString())
            throw net::NetError(QStringLiteral("the subtitle %1 is not text").arg(subtitlePath));
        co_return srtToWebVtt(cleanSubtitleText(body.toString()));
    } catch (const std::exception& error) {
        qCDebug(lcPlayer).noquote() << "No subtitle:" << QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

} // namespace kinelo::player

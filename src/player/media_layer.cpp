#include "media_layer.h"

#include <mpv/client.h>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kinelo::player {

namespace {

// The options of the player made only to see that one can be made.
constexpr std::pair<const char*, const char*> kBarePlayer[] = {
    {"vo", "null"},
    {"ao", "null"},
    {"config", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"osc", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"input-default-bindings", "no"},
};

} // namespace

QString initialiseMediaLayer()
{
    mpv_handle* handle = mpv_create();
    if (!handle)
        return QStringLiteral("libmpv could not create a player");
    // A bare player: without its configuration files, scripts and hooks it starts in a third of
    // the time, and a player is all this asks for.
    for (const auto& [name, value] : kBarePlayer)
        mpv_set_option_string(handle, name, value);
    const int status = mpv_initialize(handle);
    mpv_terminate_destroy(handle);
    if (status < 0)
        return QStringLiteral("libmpv could not start a player: %1").arg(QString::fromUtf8(mpv_error_string(status)));
    return {};
}

void keepFreedPlayerMemoryReturnable()
{
#ifdef __GLIBC__
    // The library's own default, kept fixed: blocks from here on are mapped apart and unmapped
    // when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace kinelo::player

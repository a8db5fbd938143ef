#include "media_layer.h"

#include <mpv/client.h>

namespace kinelo::player {

QString initialiseMediaLayer()
{
    mpv_handle* handle = mpv_create();
    if (!handle)
        return QStringLiteral("libmpv could not create a player");
    mpv_set_option_string(handle, "vo", "null");
    mpv_set_option_string(handle, "ao", "null");
    const int status = mpv_initialize(handle);
    mpv_terminate_destroy(handle);
    if (status < 0)
        return QStringLiteral("libmpv could not start a player: %1").arg(QString::fromUtf8(mpv_error_string(status)));
    return {};
}

} // namespace kinelo::player

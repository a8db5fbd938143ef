#include "mpv_options.h"

#include <QtGlobal>
#include <array>
#include <mpv/client.h>
#include <utility>

namespace kinelo::player {

namespace {

using Option = std::pair<const char*, const char*>;

// "allowed_extensions" keeps FFmpeg's default list: "ALL" would let a playlist fetched over the
// network open any local file as a segment.
constexpr std::array kCommonOptions{
    Option{"idle", "yes"},
    // Film, trailer and Drovane addresses are files, never pages: an address that fails to open
    // must not start an outside program on it.
    Option{"ytdl", "no"},
    Option{"pause", "yes"},
    Option{"keep-open", "yes"},
    Option{"audio-display", "no"},
    Option{"network-timeout", "5"},
    Option{"cache", "yes"},
    Option{"demuxer-max-bytes", "33554432"},
    Option{"demuxer-max-back-bytes", "33554432"},
    Option{"demuxer-lavf-o",
           "seg_max_retry=5,strict=experimental,"
           "protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]"},
    Option{"scale", "bilinear"},
    Option{"dscale", "bilinear"},
    Option{"dither", "no"},
    Option{"correct-downscaling", "no"},
    Option{"linear-downscaling", "no"},
    Option{"sigmoid-upscaling", "no"},
    Option{"hdr-compute-peak", "no"},
    Option{"subs-with-matching-audio", "yes"},
    // Without a sound device a film still plays, silently.
    Option{"audio-fallback-to-null", "yes"},
    Option{"osc", "no"},
    Option{"osd-level", "0"},
    // The program draws libmpv's "sub-text" itself and adds every subtitle track itself.
    Option{"sub-ass", "no"},
    Option{"sub-visibility", "no"},
    Option{"secondary-sub-visibility", "no"},
    Option{"sub-auto", "no"},
};

constexpr std::array kNoPictureOptions{
    Option{"vo", "null"},
};

constexpr std::array kNoSoundOptions{
    Option{"ao", "null"},
};

#if defined(Q_OS_LINUX)
// When the sound servers and ALSA fail (a machine without a sound card), libmpv's own probe order
// goes on to JACK and SDL, whose clients share process-wide state: two players opening them at
// once can wait on each other for ever, and the window that frees their pictures with them.
constexpr std::array kSoundOptions{
    Option{"ao", "pipewire,pulse,alsa,null"},
};
constexpr const char* kHardwareDecoding = "auto";
#elif defined(Q_OS_WIN)
// The system's own sound interface, then silence; never libmpv's probe of the others.
constexpr std::array kSoundOptions{
    Option{"ao", "wasapi,null"},
};
// "auto" may pick a decoder whose pictures reach the OpenGL scene through a driver's interop,
// which draws green or black frames with some drivers; "auto-safe" keeps to those libmpv holds
// safe, and decodes in software where none is.
constexpr const char* kHardwareDecoding = "auto-safe";
#else
constexpr std::array<Option, 0> kSoundOptions{};
constexpr const char* kHardwareDecoding = "auto";
#endif

constexpr std::array kViewOptions{
    Option{"vo", "libmpv"},
    Option{"hwdec", kHardwareDecoding},
    Option{"vid", "auto"},
};

template <std::size_t N>
void apply(mpv_handle* handle, const std::array<Option, N>& options, QStringList& refused)
{
    for (const auto& [name, value] : options) {
        const int status = mpv_set_option_string(handle, name, value);
        if (status < 0)
            refused.append(QStringLiteral("%1=%2: %3")
                               .arg(QLatin1String(name), QLatin1String(value),
                                    QLatin1String(mpv_error_string(status))));
    }
}

} // namespace

QStringList applyPlayerOptions(mpv_handle* handle, Output output)
{
    QStringList refused;
    apply(handle, kCommonOptions, refused);
    if (output == Output::None)
        apply(handle, kNoPictureOptions, refused);
    else
        apply(handle, kViewOptions, refused);
    if (output == Output::ViewAndSound)
        apply(handle, kSoundOptions, refused);
    else
        apply(handle, kNoSoundOptions, refused);
    return refused;
}

} // namespace kinelo::player

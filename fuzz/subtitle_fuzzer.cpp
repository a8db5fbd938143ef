// Feeds any bytes to the subtitle path of the player: the file server's answer read as UTF-8,
// the former name replaced, then SubRip converted to WebVTT. Besides what the sanitizers report,
// the conversion must start with the WebVTT header and never grow a text by more than a line feed
// per line.

#include "fuzz_support.h"
#include "player/subtitles.h"

using namespace kinelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString subRip = player::cleanSubtitleText(QString::fromUtf8(fuzz::bytesOf(data, size)));
    const QString webVtt = player::srtToWebVtt(subRip);
    fuzz::require(webVtt.startsWith(QLatin1String("WEBVTT\n\n")), "the WebVTT header is missing");
    const qsizetype lines = subRip.count(u'\n') + 1;
    fuzz::require(webVtt.size() <= 8 + subRip.size() + lines, "the conversion grew the text");
    return 0;
}

/*
 * Turns SubRip text from standard input into WebVTT on standard output with the player's own
 * functions, cleaning the text first and then converting it. The whole input is read before any
 * output is written.
 */
#include "player/subtitles.h"
#include "tool_command.h"

#include <QFile>

namespace kinelo::tool {

namespace {

int runSrt2Vtt(const QStringList& arguments)
{
    // Input comes from standard input alone, so a file name given as an argument is a usage error.
    if (!arguments.isEmpty())
        return kExitUsage;
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        writeErrorLine(QStringLiteral("Cannot read standard input: %1").arg(in.errorString()));
        return kExitFailure;
    }
    // Decoded as the program decodes a subtitle body it fetches.
    const QString subRip = player::cleanSubtitleText(QString::fromUtf8(in.readAll()));
    writeOut(player::srtToWebVtt(subRip).toUtf8());
    return kExitOk;
}

} // namespace

const ToolCommand kSrt2VttCommand{
    "srt2vtt", "< SUBRIP",
    "Reads SubRip text (UTF-8) on standard input and prints the WebVTT text that the\n"
    "  player is given for it: the former product name replaced, a \"WEBVTT\" header,\n"
    "  cue numbers dropped and commas of time lines made dots. Line ends are kept as\n"
    "  they are, carriage returns included.",
    runSrt2Vtt};

} // namespace kinelo::tool

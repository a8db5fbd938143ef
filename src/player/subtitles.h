#pragma once

#include <QString>
#include <QStringView>

namespace kinelo::player {

// Replaces the service's former product name, in Latin and in Persian script, by the current
// one: every "Tavisto" becomes "Kinelo", then every "تاویستو" becomes "کینلو" (exact,
// case-sensitive).
QString cleanSubtitleText(QString text);

// Converts SubRip to WebVTT the way the player's subtitle track expects it: a "WEBVTT" header,
// cue numbers dropped and "," made "." on time lines. Lines are split at line feeds only, so
// carriage returns stay on the lines that are kept; every other character passes unchanged.
// Any line that holds only ASCII digits, once Unicode white space and byte order marks are
// trimmed, counts as a cue number, including a cue text line such as a year.
QString srtToWebVtt(QStringView subRip);

} // namespace kinelo::player

#pragma once

#include <QString>

namespace kinelo::download {

// How a file system tells two paths apart. Windows (NTFS, FAT) ignores case and drops the
// trailing dots and spaces of every name, and takes "\" and "/" alike: "Film.mkv", "film.MKV"
// and "film.mkv." are one file there.
enum class PathRules { Exact, Windows };

#ifdef Q_OS_WIN
inline constexpr PathRules kNativePathRules = PathRules::Windows;
#else
inline constexpr PathRules kNativePathRules = PathRules::Exact;
#endif

// Whether a and b name the same file under rules.
bool isSameFile(const QString& a, const QString& b, PathRules rules = kNativePathRules);

} // namespace kinelo::download

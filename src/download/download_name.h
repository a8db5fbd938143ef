#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace kinelo::download {

// The local file name of a file-server path: the last segment of a path with "/" is the name in
// Base64 (standard alphabet) of UTF-8 text; a path without "/" is the name itself. None when the
// segment does not decode, or when the name could leave the Downloads folder or is not a valid
// file name on Windows (empty, "." or "..", a separator, a forbidden character, a device name
// with or without an extension, a dot or a space at its end).
std::optional<QString> downloadFileName(const QString& relativePath);

// The local file name of an address on any file server, for the tool: the last segment of its
// path, percent-decoded, is the name in Base64 as above, or, when it does not decode, the name
// itself. None when the name is refused as above.
std::optional<QString> addressFileName(const QUrl& address);

// Whether a file in the Downloads folder may have this name (the checks of downloadFileName).
bool isUsableFileName(const QString& name);

// folder + "/" + name, or the first of "name (2).ext", "name (3).ext", ... for which taken is
// false.
QString freeDownloadPath(const QString& folder, const QString& name,
                         const std::function<bool(const QString& path)>& taken);

} // namespace kinelo::download

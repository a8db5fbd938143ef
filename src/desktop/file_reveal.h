#pragma once

#include <QString>

namespace kinelo::desktop {

// Opens the folder that holds the file at path in the desktop's file manager, the file selected
// where the file manager can do that. False when nothing could be opened.
bool showInFolder(const QString& path);

// Opens the file at path with the program the desktop gives its kind. False when none could.
bool openWithSystem(const QString& path);

} // namespace kinelo::desktop

#pragma once

#include <QString>

namespace kinelo::app {

// The file that keeps the lines of failed starts: kinelo.log in the user's local application data
// folder (on Windows %LOCALAPPDATA%\Kinelo).
QString startupLogPath();

// Tells of a start that failed where the user sees it. The terminal has the line already; a
// program started from the Start menu has none, so the line is added to the log file and, on
// Windows, shown in a message box that names the log file.
void reportStartupFailure(const QString& error);

} // namespace kinelo::app

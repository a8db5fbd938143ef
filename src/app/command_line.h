#pragma once

#include <optional>
#include <span>

namespace kinelo::app {

// Answers "--version" and "--help" (or "-v" and "-h") on the terminal before any window or
// toolkit exists, and gives the exit code. Gives nothing for any other command line: the program
// takes no arguments of its own, and the toolkit's (such as "-platform") stay the toolkit's.
std::optional<int> answerCommandLine(std::span<char* const> arguments);

} // namespace kinelo::app

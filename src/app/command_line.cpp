#include "command_line.h"

#include <QtGlobal>
#include <cstdio>
#include <string_view>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kinelo::app {

namespace {

constexpr std::string_view kHelp =
    "Usage: kinelo [--version | --help]\n"
    "\n"
    "Kinelo browses the film catalogue, plays films and downloads them. It takes no options of\n"
    "its own: it is configured by its installation file, kinelo-install.ini, read from the\n"
#ifdef Q_OS_WIN
    "executable's folder, and by its settings page.\n"
#else
    "executable's folder or else from /etc/kinelo, and by its settings page.\n"
#endif
    "\n"
    "  -v, --version  print the version and exit\n"
    "  -h, --help     print this text and exit\n";

// The program is of the Windows subsystem and starts without a console: the answer goes to the
// console of the command prompt it was started from, unless its output goes to a file or a pipe.
void useParentConsole()
{
#ifdef Q_OS_WIN
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    FILE* console = nullptr;
    freopen_s(&console, "CONOUT$", "w", stdout);
#endif
}

} // namespace

std::optional<int> answerCommandLine(std::span<char* const> arguments)
{
    if (arguments.size() != 2)
        return std::nullopt;
    const std::string_view option = arguments[1];
    if (option == "--version" || option == "-v" || option == "--help" || option == "-h")
        useParentConsole();
    if (option == "--version" || option == "-v") {
        std::printf("kinelo %s\n", KINELO_VERSION);
        return 0;
    }
    if (option == "--help" || option == "-h") {
        std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
        return 0;
    }
    return std::nullopt;
}

} // namespace kinelo::app

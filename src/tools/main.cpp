#include "tool_command.h"

#include <QCoreApplication>
#include <array>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace kinelo::tool {

namespace {

constexpr std::array kCommands = {&kBoxCommand, &kDecryptCommand, &kDownloadCommand, &kSrt2VttCommand};

QByteArray usage()
{
    QByteArray text = "Usage:\n";
    for (const ToolCommand* command : kCommands)
        text += "  kinelo-tool " + QByteArray(command->name) + ' ' + command->synopsis + '\n';
    text += "  kinelo-tool --help\n";
    return text;
}

QByteArray help()
{
    QByteArray text = "kinelo-tool: inspects the files and texts of a Kinelo installation and downloads\n"
                      "as the program does.\n\n" + usage();
    for (const ToolCommand* command : kCommands) {
        text += "\nkinelo-tool " + QByteArray(command->name) + ' ' + command->synopsis + "\n  " +
                command->help + '\n';
    }
    return text;
}

const ToolCommand* findCommand(const QString& name)
{
    for (const ToolCommand* command : kCommands) {
        if (name == QLatin1String(command->name))
            return command;
    }
    return nullptr;
}

int run(const QStringList& arguments)
{
    // Help is recognised only as the sole argument: "--help x" goes on to findCommand, matches no
    // name and ends with exit code 2.
    if (arguments.size() == 1 &&
        (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"))) {
        writeOut(help());
        return kExitOk;
    }
    const ToolCommand* command = arguments.isEmpty() ? nullptr : findCommand(arguments[0]);
    const int exitCode = command ? command->run(arguments.mid(1)) : kExitUsage;
    // Covers an unknown name as well as a command that rejects its own arguments; a command need
    // only return kExitUsage to have the usage text printed.
    if (exitCode == kExitUsage)
        std::fputs(usage().constData(), stderr);
    return exitCode;
}

// On Windows the standard streams carry the bytes as they are, without turning line ends into
// CR LF or ending at Ctrl+Z, and the console shows them as the UTF-8 they are for as long as the
// tool runs.
class Utf8BinaryStreams
{
public:
    Utf8BinaryStreams()
    {
#ifdef Q_OS_WIN
        // A stream without a handle (a tool started without a console) has a negative number,
        // which _setmode would answer with the invalid parameter handler.
        for (FILE* stream : {stdin, stdout, stderr}) {
            if (const int fd = _fileno(stream); fd >= 0)
                _setmode(fd, _O_BINARY);
        }
        m_consoleCodePage = GetConsoleOutputCP();
        if (m_consoleCodePage != 0)
            SetConsoleOutputCP(CP_UTF8);
#endif
    }
    ~Utf8BinaryStreams()
    {
#ifdef Q_OS_WIN
        std::fflush(stdout);
        std::fflush(stderr);
        if (m_consoleCodePage != 0)
            SetConsoleOutputCP(m_consoleCodePage);
#endif
    }
    Utf8BinaryStreams(const Utf8BinaryStreams&) = delete;
    Utf8BinaryStreams& operator=(const Utf8BinaryStreams&) = delete;

private:
#ifdef Q_OS_WIN
    UINT m_consoleCodePage = 0;  // 0: no console
#endif
};

} // namespace

void writeOut(QByteArrayView bytes)
{
    // Written by length, so zero bytes inside the data go out too and no terminator is needed.
    std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout);
}

void writeErrorLine(const QString& text)
{
    std::fputs(text.toUtf8().append('\n').constData(), stderr);
}

} // namespace kinelo::tool

int main(int argc, char* argv[])
{
    const kinelo::tool::Utf8BinaryStreams streams;
    QCoreApplication app(argc, argv);
    return kinelo::tool::run(app.arguments().mid(1));
}

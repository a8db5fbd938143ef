/*
 * Picks a subcommand from a fixed table by the first argument, hands it the remaining arguments
 * and makes its result the exit code of the process. A missing or unknown name is a usage error.
 * The usage and help texts are built from the same table, so a command added there can be run and
 * is also listed.
 */
#include "tool_command.h"

#include <QCoreApplication>
#include <array>
#include <cstdio>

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
    QCoreApplication app(argc, argv);
    return kinelo::tool::run(app.arguments().mid(1));
}

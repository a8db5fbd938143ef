#pragma once

#include <QByteArrayView>
#include <QStringList>

namespace kinelo::tool {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1, // the command ran and failed; the reason is on standard error
    kExitUsage = 2,   // the arguments do not form a command
};

// One subcommand: `kinelo-tool <name> <arguments>`.
struct ToolCommand
{
    const char* name;
    const char* synopsis; // the arguments after the name, for the usage text
    const char* help;     // further lines for --help, each indented by two spaces
    int (*run)(const QStringList& arguments);
};

extern const ToolCommand kBoxCommand;
extern const ToolCommand kDecryptCommand;
extern const ToolCommand kDownloadCommand;
extern const ToolCommand kSrt2VttCommand;

void writeOut(QByteArrayView bytes);
// Writes text and a line feed to standard error.
void writeErrorLine(const QString& text);

} // namespace kinelo::tool

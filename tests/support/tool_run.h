#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace kinelo::test {

// What one run of kinelo-tool printed and how it ended.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built kinelo-tool with arguments, input on its standard input.
inline ToolRun runTool(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral(KINELO_TOOL_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace kinelo::test

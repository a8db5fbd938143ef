#pragma once

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <QFile>
#include <ctime>
#include <unistd.h>
#endif

namespace kinelo::app {

// Milliseconds since this process was started, loading of its libraries before main included;
// accurate to the system's clock tick (10 ms). 0 where the system does not tell.
inline qint64 processUptimeMs()
{
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The command name, in parentheses, may hold spaces: the fields are counted after it. The
    // start time, in clock ticks since boot, is the 22nd field, the 20th after the name.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return 0;
    const qint64 startMs = fields.at(19).toLongLong() * 1000 / sysconf(_SC_CLK_TCK);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - startMs;
#else
    return 0;
#endif
}

} // namespace kinelo::app

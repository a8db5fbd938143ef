#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <malloc.h>
#include <unistd.h>

// Figures of this test process, to show that players and views give back what they took.
namespace kinelo::test {

// AddressSanitizer keeps freed memory in quarantine: resident memory says nothing there. GCC
// announces it with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KINELO_TEST_UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINELO_TEST_UNDER_ADDRESS_SANITIZER
#endif
#endif
#ifdef KINELO_TEST_UNDER_ADDRESS_SANITIZER
inline constexpr bool kMemoryIsMeasurable = false;
#else
inline constexpr bool kMemoryIsMeasurable = true;
#endif

inline int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Resident memory after handing freed memory back to the system.
inline double residentMiB()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const qint64 pages = statm.readAll().split(' ').value(1).toLongLong();
    return double(pages) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Where the memory is, to tell a leak (memory in use) from a heap left in pieces (free memory the
// allocator cannot give back).
inline QString memoryFigures(double residentMiB)
{
    const struct mallinfo2 heap = mallinfo2();
    constexpr double kMiB = 1024 * 1024;
    return QStringLiteral("resident %1 MiB; the allocator holds %2 MiB in use, %3 MiB free, %4 MiB mapped apart")
        .arg(residentMiB, 0, 'f', 1)
        .arg(double(heap.uordblks) / kMiB, 0, 'f', 1)
        .arg(double(heap.fordblks) / kMiB, 0, 'f', 1)
        .arg(double(heap.hblkhd) / kMiB, 0, 'f', 1);
}

// The resident memory once it has come back within the allowance over the base, or after the
// timeout: memory that ended players free from their own threads and from queued deletions can
// return a moment after the threads have left; a leak never does.
inline double residentMiBWithin(double base, double allowanceMiB, int timeoutMs = 10000)
{
    double memory = residentMiB();
    if (!kMemoryIsMeasurable)
        return memory;
    QTest::qWaitFor([&] { return (memory = residentMiB()) - base < allowanceMiB; }, timeoutMs);
    return memory;
}

} // namespace kinelo::test

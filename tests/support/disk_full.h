#pragma once

#include <csignal>
#include <sys/resource.h>

namespace kinelo::test {

// While it lives, no file of this process can grow, as on a full disk: the process's file size
// limit is nothing, with its signal ignored, so every write that would lengthen a file fails
// with an error. It holds for files opened before and for root, which a read-only folder does
// not stop.
class DiskFull
{
public:
    DiskFull()
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

} // namespace kinelo::test

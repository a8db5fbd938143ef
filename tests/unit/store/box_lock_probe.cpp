// Opens one box and says how it went: exit code 0 when it opened, 1 with the error on stderr
// when it did not. Usage: box_lock_probe <directory> <box name>

#include "store/local_box.h"
#include "store/record_adapters.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace kinelo::store;
    if (argc != 3) {
        std::fputs("usage: box_lock_probe <directory> <box name>\n", stderr);
        return 2;
    }
    AdapterRegistry adapters;
    registerRecordAdapters(adapters);
    try {
        const LocalBox box(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                           adapters);
        std::printf("opened with %lld entries\n", static_cast<long long>(box.size()));
        return 0;
    } catch (const StoreError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

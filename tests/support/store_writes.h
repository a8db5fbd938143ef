#pragma once

#include "store/local_box.h"

#include <QtGlobal>

namespace kinelo::test {

// What a test writes into a store to set its scene must be there: a write that fails ends the
// run, whose checks would otherwise be about another store.
inline void seed(const store::WriteStatus& written)
{
    if (!written.ok())
        qFatal("cannot set up the store: %s", qPrintable(written.error));
}

inline void seed(const store::AddResult& added)
{
    seed(added.status);
}

} // namespace kinelo::test

#pragma once

#include "store/local_store.h"
#include "support/store_writes.h"

#include <QTemporaryDir>

namespace kinelo::test {

// A store of its own in a temporary folder, gone with it: for what reads and watches boxes.
class TemporaryStore
{
public:
    TemporaryStore() : m_store(m_dir.path(), QString()) {}

    store::LocalStore& operator*() { return m_store; }

private:
    QTemporaryDir m_dir;
    store::LocalStore m_store;
};

} // namespace kinelo::test

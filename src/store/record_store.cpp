/*
 * Turns a record id from 0 to 4294967295 into an integer key, and words the error for ids outside
 * that range.
 */
#include "record_store.h"

namespace kinelo::store {

std::optional<BoxKey> keyForId(qint64 id)
{
    if (id < 0 || id > 0xFFFFFFFFLL)
        return std::nullopt;
    return BoxKey(quint32(id));
}

WriteStatus badIdStatus(qint64 id)
{
    return {QStringLiteral("Id %1 cannot be used as a key.").arg(id)};
}

} // namespace kinelo::store

#pragma once

#include "store/adapter_registry.h"
#include "store/box_key.h"
#include "store/value.h"

#include <QByteArrayView>
#include <map>

namespace kinelo::tool {

// The live entries of a box file, as opening the box would find them.
struct BoxContent
{
    std::map<store::BoxKey, store::Value> entries; // ascending key order
    bool recovered = false; // a damaged tail was left out, as opening would cut it off
};

// Replays the frames of a box file's bytes without touching the file itself.
// Throws StoreError for a whole frame whose content cannot be decoded.
BoxContent replayBoxContent(QByteArrayView file, const store::AdapterRegistry& adapters);

} // namespace kinelo::tool

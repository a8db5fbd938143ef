#pragma once

#include "store/adapter_registry.h"
#include "store/box_key.h"
#include "store/value.h"

#include <QByteArray>

namespace kinelo::tool {

// One entry of a box as a line of JSON text in UTF-8: {"key": K, "value": V} and a line feed.
// K is an integer or a string. V, by the type of the value:
//   none → null; integer → integer; real → number with a fraction or exponent, except NaN and
//   the infinities, which JSON numbers cannot hold: the strings "NaN", "Infinity", "-Infinity";
//   boolean → true/false; text → string; byte list → {"bytes": "<base64>"};
//   typed lists and other lists → arrays; map → {"map": [[k, v], ...]};
//   references → {"refs": "<box>", "keys": [...]};
//   record → {"type": <type id>, "fields": {"<field number>": value, ...}}.
// Throws StoreError for a record whose type has no adapter in the registry.
QByteArray entryJsonLine(const store::BoxKey& key, const store::Value& value,
                         const store::AdapterRegistry& adapters);

} // namespace kinelo::tool

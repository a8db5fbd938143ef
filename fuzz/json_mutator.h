#pragma once

#include <cstddef>
#include <cstdint>

namespace kinelo::fuzz {

// A libFuzzer custom mutation for inputs of prefixSize raw bytes followed by a JSON document.
// Most of the time the document is parsed, one value, key or list in it is changed and it is
// written again, so that the input stays JSON and reaches the readers behind the parser; the
// rest of the time, and whenever the document does not parse, libFuzzer's own byte mutation
// runs on the whole input.
size_t mutateJsonInput(uint8_t* data, size_t size, size_t maxSize, unsigned int seed,
                       size_t prefixSize);

} // namespace kinelo::fuzz

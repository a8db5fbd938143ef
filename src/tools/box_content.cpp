/*
 * Folds the frames of a box file into its live entries.
 */
#include "box_content.h"

#include "store/frame.h"

namespace kinelo::tool {

BoxContent replayBoxContent(QByteArrayView file, const store::AdapterRegistry& adapters)
{
    BoxContent content;
    const store::ReplayResult result =
        store::replayFrames(file, adapters, [&content](store::Frame&& frame) {
            // The last frame of a key decides: two frames with values followed by one without
            // leave no entry for that key.
            if (frame.value)
                content.entries.insert_or_assign(std::move(frame.key), std::move(*frame.value));
            else
                content.entries.erase(frame.key);
        });
    content.recovered = result.damaged();
    return content;
}

} // namespace kinelo::tool

#pragma once

#include <QString>

namespace kinelo::store {

// Waits until what was written to the file at path has reached the disk. Throws StoreError.
void flushToDisk(const QString& path);

// Puts the file from in the place of the file to, in one step, and sees that the new name reaches
// the disk too. Throws StoreError when the step fails, and to is left as it was.
void replaceDurably(const QString& from, const QString& to);

} // namespace kinelo::store

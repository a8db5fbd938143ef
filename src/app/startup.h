#pragma once

#include "install_settings.h"
#include "store/local_store.h"

#include <memory>
#include <optional>

namespace kinelo::app {

inline constexpr const char* kNoDocumentsError = "Unable to get application documents directory";

// The folder that holds the store: the user's Documents folder, made when missing; none when
// the platform gives no such folder.
std::optional<QString> storeHome();

// Opens the fifteen boxes in storeHome; throws store::StoreError with the store's own text.
std::unique_ptr<store::LocalStore> openLocalStore(const QString& directory,
                                                  const InstallSettings& install);

// Stores "im-" and six characters from A-Z and 0-9 under "vrf-code" unless a code is stored.
void ensureVerificationCode(const store::SettingsStore& settings);

// The program's version, as its package information gives it.
QString programVersion();

} // namespace kinelo::app

#pragma once

#include "store/settings_store.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace kinelo::player {

// Fetches the subtitle of a part from the film's file server (fileServer + "/" + subtitlePath,
// as the server gave them) and gives it cleaned and converted to WebVTT. Never throws: a failed
// request, a status outside 2xx or a JSON body gives none, with a debug line only, since the
// film plays on without a subtitle. settings must outlive the call.
QCoro::Task<std::optional<QString>> loadSubtitleForPlaying(QString fileServer, QString subtitlePath,
                                                           store::SettingsStore settings);

} // namespace kinelo::player

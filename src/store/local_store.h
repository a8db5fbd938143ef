#pragma once

#include "adapter_registry.h"
#include "catalogue_stores.h"
#include "list_stores.h"
#include "local_box.h"
#include "settings_store.h"
#include "user_stores.h"

#include <array>
#include <memory>
#include <vector>

namespace kinelo::store {

// The program's local store: the record adapters and the boxes, opened one by one in a
// fixed order in one folder and kept open for the life of the object. The typed stores it hands
// out wrap those open boxes.
class LocalStore
{
public:
    static constexpr std::array<const char*, 16> kBoxNames = {
        "filter_movie_list", "country",     "years",        "setting",   "category",
        "movies",            "save_movies", "notification_serial",       "request_movie",
        "my_comments",       "downloads",   "movieActive",  "ads",       "seen_link",
        "save_drovane",      "playback_marks"};

    // Throws StoreError with the store's own text when a box cannot be opened.
    LocalStore(const QString& directory, const QString& defaultDiscoveryUrl);
    ~LocalStore();

    const QString& directory() const { return m_directory; }
    const AdapterRegistry& adapters() const { return m_adapters; }
    LocalBox& box(const QString& name) const;

    SettingsStore settings() const { return {box("setting"), m_defaultDiscoveryUrl}; }
    ListFilterStore listFilters() const { return ListFilterStore(box("filter_movie_list")); }
    CountryStore countries() const { return CountryStore(box("country")); }
    YearStore years() const { return YearStore(box("years")); }
    CategoryStore categories() const { return CategoryStore(box("category")); }
    MovieCacheStore movieCache() const { return {box("movies"), box("movieActive")}; }
    SavedFilmsStore savedFilms() const { return SavedFilmsStore(box("save_movies")); }
    SeriesNewsStore seriesNews() const { return SeriesNewsStore(box("notification_serial")); }
    RequestStore requests() const { return RequestStore(box("request_movie")); }
    MyCommentsStore myComments() const { return MyCommentsStore(box("my_comments")); }
    DownloadStore downloads() const { return DownloadStore(box("downloads")); }
    BannerStore banners() const { return BannerStore(box("ads")); }
    SeenLinkStore seenLinks() const { return SeenLinkStore(box("seen_link")); }
    DrovaneStore drovane() const { return DrovaneStore(box("save_drovane")); }
    PlaybackMarkStore playbackMarks() const { return PlaybackMarkStore(box("playback_marks")); }

private:
    QString m_directory;
    QString m_defaultDiscoveryUrl;
    AdapterRegistry m_adapters;
    std::vector<std::unique_ptr<LocalBox>> m_boxes;
};

} // namespace kinelo::store

/*
 * Declares adapter types that translate between records and their stored fields: write turns a
 * record into a list of fields, and read builds the record again from such a list.
 * registerRecordAdapters takes the registry they are entered in, and the download command calls it
 * before it opens its box.
 */
#pragma once

#include "adapter_registry.h"
#include "user_records.h"

namespace kinelo::store {

// The record adapters of the store, by type id.
#define KINELO_RECORD_ADAPTER(AdapterName, RecordType, id)                                         \
    struct AdapterName                                                                             \
    {                                                                                              \
        using Type = RecordType;                                                                   \
        static constexpr quint8 typeId = id;                                                       \
        static constexpr const char* typeName = #RecordType;                                       \
        static FieldList write(const RecordType& record);                                          \
        static RecordType read(const FieldReader& fields);                                         \
    };

// The ids are not consecutive: 2, 4, 8 and 9 have no adapter here. typeName is the spelling of the
// second argument, so renaming a record type changes it, while the id stays.
KINELO_RECORD_ADAPTER(CategoryAdapter, Category, 0)
KINELO_RECORD_ADAPTER(MovieAdapter, Movie, 1)
KINELO_RECORD_ADAPTER(SeriesNewsItemAdapter, SeriesNewsItem, 3)
KINELO_RECORD_ADAPTER(MovieRequestAdapter, MovieRequest, 5)
KINELO_RECORD_ADAPTER(UserCommentAdapter, UserComment, 6)
KINELO_RECORD_ADAPTER(DownloadRecordAdapter, DownloadRecord, 7)
KINELO_RECORD_ADAPTER(BannerAdapter, Banner, 10)
KINELO_RECORD_ADAPTER(DrovaneEntryAdapter, DrovaneEntry, 11)
KINELO_RECORD_ADAPTER(PlaybackMarkAdapter, PlaybackMark, 12)

#undef KINELO_RECORD_ADAPTER

void registerRecordAdapters(AdapterRegistry& registry);

} // namespace kinelo::store

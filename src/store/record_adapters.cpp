/*
 * Converts each record type to a list of numbered fields and back. In every adapter, write and
 * read are a pair that must agree on the number and type of each field, because the number is what
 * links a stored value to its member. Four of the records carry a Movie, which is nested as a
 * record value of its own. registerRecordAdapters makes the adapters known to a registry and has
 * to run before boxes holding such records are opened.
 */
#include "record_adapters.h"

namespace kinelo::store {

FieldList CategoryAdapter::write(const Category& c)
{
    // Numbering starts at 1 here, while the other adapters start at 0.
    return {{1, c.id}, {2, c.name}, {3, c.count_movie}};
}

Category CategoryAdapter::read(const FieldReader& f)
{
    // The numbers choose the stored field, and the position in the braces chooses the member, so
    // both must be right.
    return {f.integer(1), f.text(2), f.integer(3)};
}

FieldList MovieAdapter::write(const Movie& m)
{
    return {{0, m.id},           {1, m.cat_id},          {2, m.time},         {3, m.country_creator},
            {4, m.is_irani},     {5, m.year_created},    {6, m.is_anime},     {7, m.is_serial},
            {8, m.has_subtitle}, {9, m.has_duble},       {10, m.seen},        {11, m.imdb_rate},
            {12, m.name_fa},     {13, m.name_en},        {14, m.description}, {15, m.image},
            {16, m.trailer},     {17, m.server_address}, {18, m.isSaved}};
}

Movie MovieAdapter::read(const FieldReader& f)
{
    // Each number must match the one in write. Changing one side alone would load a value into the
    // wrong member, such as name_en into name_fa if 12 and 13 were swapped.
    Movie m;
    m.id = f.integer(0);
    m.cat_id = f.integer(1);
    m.time = f.integer(2);
    m.country_creator = f.text(3);
    m.is_irani = f.boolean(4);
    m.year_created = f.integer(5);
    m.is_anime = f.boolean(6);
    m.is_serial = f.boolean(7);
    m.has_subtitle = f.boolean(8);
    m.has_duble = f.boolean(9);
    m.seen = f.integer(10);
    m.imdb_rate = f.real(11);
    m.name_fa = f.text(12);
    m.name_en = f.text(13);
    m.description = f.text(14);
    m.image = f.text(15);
    m.trailer = f.text(16);
    m.server_address = f.text(17);
    m.isSaved = f.boolean(18);
    return m;
}

FieldList SeriesNewsItemAdapter::write(const SeriesNewsItem& n)
{
    return {{0, n.title}, {1, n.time_created}, {2, Value::record(n.movie)}};
}

SeriesNewsItem SeriesNewsItemAdapter::read(const FieldReader& f)
{
    return {f.text(0), f.text(1), f.record<Movie>(2)};
}

FieldList MovieRequestAdapter::write(const MovieRequest& r)
{
    // A request without a film still writes field 4, as a default-constructed Value. That is why
    // read uses optionalRecord there, and not record as the adapters with a required film do.
    return {{0, r.id},
            {1, r.status},
            {2, r.movie_name},
            {3, r.created_at},
            {4, r.movie ? Value::record(*r.movie) : Value()}};
}

MovieRequest MovieRequestAdapter::read(const FieldReader& f)
{
    return {f.integer(0), f.integer(1), f.text(2), f.text(3), f.optionalRecord<Movie>(4)};
}

FieldList UserCommentAdapter::write(const UserComment& c)
{
    return {{0, c.id},        {1, c.text},
            {2, c.created_at}, {3, c.confirmed},
            {4, Value::record(c.movie)}, {5, c.is_rejected}};
}

UserComment UserCommentAdapter::read(const FieldReader& f)
{
    // Fields 3 and 5 are both booleans, so the compiler would not notice confirmed and is_rejected
    // being swapped.
    return {f.integer(0), f.text(1),         f.text(2),
            f.boolean(3), f.record<Movie>(4), f.boolean(5)};
}

FieldList DownloadRecordAdapter::write(const DownloadRecord& d)
{
    // Field 7 is written as false whatever d.reserved holds, so a true value that was read does
    // not survive the next write. The slot keeps partId at 8 and title at 9.
    return {{0, Value::record(d.film)}, {1, d.url},     {2, d.size},  {3, d.path},
            {4, d.done},                {5, d.progress}, {6, d.isVideo}, {7, false},
            {8, d.partId},              {9, d.title}};
}

DownloadRecord DownloadRecordAdapter::read(const FieldReader& f)
{
    DownloadRecord d;
    d.film = f.record<Movie>(0);
    d.url = f.text(1);
    d.size = f.integer(2);
    d.path = f.text(3);
    d.done = f.boolean(4);
    d.progress = f.real(5);
    d.isVideo = f.boolean(6);
    d.reserved = f.boolean(7);
    d.partId = f.integer(8);
    d.title = f.text(9);
    return d;
}

FieldList BannerAdapter::write(const Banner& b)
{
    return {{0, b.id}, {1, b.image}, {2, b.image_large}, {3, b.link}};
}

Banner BannerAdapter::read(const FieldReader& f)
{
    // The three texts share a type, so only their order keeps image, image_large and link apart.
    return {f.integer(0), f.text(1), f.text(2), f.text(3)};
}

FieldList DrovaneEntryAdapter::write(const DrovaneEntry& e)
{
    return {{0, e.thumbnail}, {1, e.label}, {2, e.link}};
}

DrovaneEntry DrovaneEntryAdapter::read(const FieldReader& f)
{
    return {f.text(0), f.text(1), f.text(2)};
}

FieldList PlaybackMarkAdapter::write(const PlaybackMark& m)
{
    return {{0, m.position}, {1, m.duration}, {2, m.subtitleDelayMs}};
}

PlaybackMark PlaybackMarkAdapter::read(const FieldReader& f)
{
    return {f.real(0), f.real(1), f.integer(2)};
}

void registerRecordAdapters(AdapterRegistry& registry)
{
    // A new record type needs a line here as well as its declaration in the header and its write
    // and read.
    registry.registerAdapter<CategoryAdapter>();
    registry.registerAdapter<MovieAdapter>();
    registry.registerAdapter<SeriesNewsItemAdapter>();
    registry.registerAdapter<MovieRequestAdapter>();
    registry.registerAdapter<UserCommentAdapter>();
    registry.registerAdapter<DownloadRecordAdapter>();
    registry.registerAdapter<BannerAdapter>();
    registry.registerAdapter<DrovaneEntryAdapter>();
    registry.registerAdapter<PlaybackMarkAdapter>();
}

} // namespace kinelo::store

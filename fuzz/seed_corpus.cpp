// Writes the seed corpus of the box fuzzers: small box files, one per kind of content, made by
// LocalBox itself so that they always follow the current file format.

#include "store/local_box.h"
#include "store/record_adapters.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>

using namespace kinelo;
using namespace kinelo::store;

namespace {

// The one movie behind five records: writeRecords stores it by itself under key 1 and nested in
// the records under keys 2 to 5.
Movie sampleMovie()
{
    Movie m;
    m.id = 12;
    m.cat_id = 3;
    m.time = 95;
    m.country_creator = QStringLiteral("ایران");
    m.is_irani = true;
    m.year_created = 1398;
    m.seen = 240;
    m.imdb_rate = 7.9;
    m.name_fa = QStringLiteral("جدایی");
    m.name_en = QStringLiteral("A Separation");
    m.description = QStringLiteral(
        "زوجی بر سر رفتن از کشور به دادگاه می‌روند.");
    m.image = QStringLiteral("posters/12.jpg");
    m.trailer = QStringLiteral("trailers/12.mp4");
    m.server_address = QStringLiteral("https://files.example");
    return m;
}

// Mixes integer keys with text keys, one of them outside ASCII, so that both key forms and
// multi-byte key text are in the seed.
void writeScalars(LocalBox& box)
{
    box.put(0u, Value());
    box.put(1u, Value(-42));
    box.put(2u, Value(2.5));
    box.put(3u, Value(true));
    box.put("version", Value("1.0.0"));
    box.put("نام", Value(QStringLiteral("متن فارسی")));
}

void writeLists(LocalBox& box)
{
    // The length is given because the first byte is zero: read as a C string, the literal would
    // end there and leave no bytes.
    box.put(0u, Value(QByteArray("\x00\x01\xff", 3)));
    box.put(1u, Value(QList<qint64>{1, 2, 3}));
    box.put(2u, Value(QList<double>{0.5, -1.25}));
    box.put(3u, Value(QList<bool>{true, false}));
    box.put(4u, Value(QStringList{QStringLiteral("a"), QStringLiteral("ب")}));
    // A list of mixed kinds, starting with an empty value, unlike the typed lists above.
    box.put(5u, Value(ValueList{Value(), Value(1), Value("x")}));
    // Map keys are values themselves, so a text key and a fractional one can stand side by side.
    box.put(6u, Value(ValueMap{{Value("k"), Value(1)}, {Value(2.0), Value(false)}}));
    // The references hold both key forms, the integer 12 and the text "k".
    box.put(7u, Value(KeyRefs{QStringLiteral("movies"), {BoxKey(12), BoxKey("k")}}));
}

// Each record needs its adapter, so main fills the registry before it opens a box.
void writeRecords(LocalBox& box)
{
    const Movie movie = sampleMovie();
    box.put(0u, Value::record(Category{3, QStringLiteral("درام"), 40}));
    box.put(1u, Value::record(movie));
    box.put(2u, Value::record(
                    SeriesNewsItem{QStringLiteral("فصل دوم"), QStringLiteral("۱۴۰۲"), movie}));
    box.put(3u, Value::record(MovieRequest{5, 1, QStringLiteral("درباره الی"),
                                           QStringLiteral("1402-01-01"), movie}));
    box.put(4u, Value::record(UserComment{9, QStringLiteral("عالی بود"),
                                          QStringLiteral("1402-01-02"), true, movie, false}));
    // Filled by field name, while the braced records around it depend on the order of their
    // members.
    DownloadRecord download;
    download.film = movie;
    download.url = QStringLiteral("https://files.example/12/part1.mkv");
    // 700 * 1024 * 1024, which still fits in 32 bits.
    download.size = 734003200;
    download.path = QStringLiteral("/home/user/Downloads/part1.mkv");
    download.progress = 0.25;
    download.partId = 31;
    download.title = QStringLiteral("قسمت اول");
    box.put(5u, Value::record(download));
    box.put(6u, Value::record(Banner{2, QStringLiteral("b.jpg"), QStringLiteral("bl.jpg"),
                                     QStringLiteral("https://example.org")}));
    box.put(7u, Value::record(DrovaneEntry{QStringLiteral("t.jpg"), QStringLiteral("فیلم - a.mkv"),
                                           QStringLiteral("https://d.example/a.mkv")}));
}

// Relies on add giving the first two values of an empty box the keys 0 and 1: the first is then
// replaced and the second removed. After the text key has come and gone too, only "replaced" is
// left as a live entry, behind a trail of outdated ones.
void writeOverwritesAndDeletions(LocalBox& box)
{
    box.add(Value("first"));
    box.add(Value("second"));
    box.put(0u, Value("replaced"));
    box.remove(1u);
    box.put("gone", Value(1));
    box.remove("gone");
}

// Sixty dead frames: one more overwrite makes the box compact itself. The open fuzzer writes the
// key "fuzz" after opening, so mutations of this seed reach compaction.
void writeAlmostDueForCompaction(LocalBox& box)
{
    // The bound is inclusive, which makes 61 writes: the first creates the key and the other 60
    // each leave the frame before them dead. Changing the count by one moves the seed off the edge
    // of compaction.
    for (int i = 0; i <= 60; ++i)
        box.put("fuzz", Value(i));
}

} // namespace

int main(int argc, char* argv[])
{
    // Exactly one argument is expected; otherwise nothing is created and the exit code is 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    // Arguments arrive in the system's encoding, so a directory name outside ASCII is read
    // correctly.
    const QString directory = QString::fromLocal8Bit(argv[1]);
    // Makes missing parent directories as well and accepts a directory that exists.
    QDir().mkpath(directory);
    // Declared outside the loop so that one registry serves all boxes and outlives each of them.
    AdapterRegistry adapters;
    registerRecordAdapters(adapters);

    // The names become the box names, and fromLatin1 reads them below, so they stay plain ASCII. A
    // new kind of content needs a writer and a line here.
    const std::pair<const char*, std::function<void(LocalBox&)>> seeds[] = {
        {"scalars", writeScalars},
        {"lists", writeLists},
        {"records", writeRecords},
        {"overwrites", writeOverwritesAndDeletions},
        {"compaction", writeAlmostDueForCompaction},
    };
    for (const auto& [name, write] : seeds) {
        // The box lives for one turn of the loop, so even the last one is destroyed before the
        // lock files are removed.
        LocalBox box(directory, QString::fromLatin1(name), adapters);
        write(box);
    }
    // Only the data files are seeds.
    for (const QString& other : QDir(directory).entryList({"*.lock"}, QDir::Files))
        QFile::remove(QDir(directory).filePath(other));
    return 0;
}

// Timings of the local store's hot paths: opening a large box, appending small puts, and the
// downloads box's pattern of re-putting one record after every chunk. Each figure is the best of
// a few runs; the files live in a temporary directory (normally in the page cache).

#include "store/frame.h"
#include "store/local_box.h"
#include "store/record_adapters.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace kinelo;
using namespace kinelo::store;

namespace {

// All three benchmarks use this one count, so their rates can be compared. It is also the number
// of keys benchOpening expects to find in the opened box.
constexpr int kFrames = 100000;
constexpr int kRepetitions = 3;

using Clock = std::chrono::steady_clock;

// The shortest of kRepetitions runs of measured(), in seconds. prepare() runs untimed before each.
template <class Prepare, class Measured> double bestSeconds(Prepare prepare, Measured measured)
{
    // Larger than any real run, so the first measurement replaces it.
    double best = 1e300;
    for (int i = 0; i < kRepetitions; ++i) {
        // Runs before the clock is read, so closing the previous box, deleting its file and
        // creating an empty one add nothing to the figure.
        prepare();
        const auto start = Clock::now();
        measured();
        // The clock is read again before std::min is applied. Keeping the minimum drops runs
        // slowed by other activity on the machine: 5, 4 and 6 ms give 4 ms.
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Only the id differs between calls. The long Persian description makes up much of the record, so
// encoding and decoding its text weighs on every figure that involves a Movie.
Movie realisticMovie(qint64 id)
{
    Movie m;
    m.id = id;
    m.cat_id = 14;
    m.time = 52;
    m.country_creator = QStringLiteral("ایران");
    m.is_irani = true;
    m.year_created = 1402;
    m.is_serial = true;
    m.has_subtitle = true;
    m.seen = 18734;
    m.imdb_rate = 7.4;
    m.name_fa = QStringLiteral("بازگشت به خانه");
    m.name_en = QStringLiteral("Return Home");
    m.description = QStringLiteral("داستان درباره‌ی خانواده‌ای است که پس از سال‌ها دوری "
                                   "به "
                                   "شهر کوچک "
                                   "زادگاهشان بازمی‌گردند. "
                                   "پدر خانواده می‌خواهد کارگاه قدیمی نجاری را دوباره "
                                   "راه "
                                   "بیندازد، اما "
                                   "بدهی‌های گذشته و رازی "
                                   "که سال‌ها پنهان مانده، آرامش آنان را به هم می‌زند. "
                                   "دختر "
                                   "جوان خانواده "
                                   "در این میان تصمیمی "
                                   "می‌گیرد که زندگی همه را دگرگون می‌کند و برادرش ناچار "
                                   "است "
                                   "میان وفاداری "
                                   "و حقیقت یکی را "
                                   "برگزیند.");
    m.image = QStringLiteral("uploads/posters/2023/10/return-home.jpg");
    m.trailer = QStringLiteral("uploads/trailers/2023/10/return-home-trailer.mp4");
    m.server_address = QStringLiteral("https://dl3.example.net/files");
    return m;
}

// Holds a complete Movie beside the download's own fields, so each put in benchDownloadReputs
// hands over the whole film, although only the progress has changed.
DownloadRecord realisticDownload()
{
    DownloadRecord d;
    d.film = realisticMovie(4821);
    d.url = QStringLiteral("https://dl3.example.net/files/series/return-home/S01/E03.1080p.mkv");
    d.size = 1234567890;
    d.path = QStringLiteral("C:/Users/کاربر/Downloads/Return.Home.S01E03.1080p.mkv");
    d.isVideo = true;
    d.partId = 90211;
    d.title = QStringLiteral("قسمت سوم");
    return d;
}

// One frame in ten a Movie record, the rest small values of the kinds the settings, filter and
// seen-link boxes hold.
Value mixedValue(int i)
{
    // The last decimal digit of i picks the kind, so the mix is the same in every run. For i = 12
    // the digit is 2 and the value is the integer 84; for i = 25 it is 5 and the value is a text
    // with 25 in its file name.
    switch (i % 10) {
    case 0:
        return Value::record(realisticMovie(i));
    case 1:
    case 2:
    case 3:
        return Value(qint64(i) * 7);
    case 4:
    case 5:
    case 6:
        return Value(QStringLiteral("https://dl3.example.net/files/movies/%1.720p.mkv").arg(i));
    case 7:
        return Value(i % 2 == 0);
    case 8:
        // Division by 3.0 is done in floating point, so i = 8 gives 2.666... and not the integer
        // 2.
        return Value(i / 3.0);
    default:
        return Value(QStringList{QStringLiteral("ایران"), QStringLiteral("آمریکا")});
    }
}

// Builds the file's content in memory with appendFrame, without going through LocalBox::put. The
// keys run from 0 to kFrames - 1 without repeats, so no frame replaces an earlier one and the box
// must end up with kFrames keys, 10000 of them Movie records.
QByteArray mixedBoxFile(const AdapterRegistry& adapters)
{
    QByteArray bytes;
    for (int i = 0; i < kFrames; ++i) {
        const Value value = mixedValue(i);
        appendFrame(bytes, BoxKey(quint32(i)), &value, adapters);
    }
    return bytes;
}

// Ends the program if the file can't be opened or the write comes up short, as timings on a
// partial file would mean nothing. The QFile is closed on return, which flushes its buffer before
// anyone opens the path again.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The result of remove() is ignored because the file doesn't exist yet before the first run.
// Callers destroy their box before calling this.
void removeBoxFiles(const QTemporaryDir& dir, const QString& name)
{
    QFile::remove(BoxPaths::of(dir.path(), name).data);
}

void benchOpening(const QTemporaryDir& dir, const AdapterRegistry& adapters)
{
    const QString name = QStringLiteral("open");
    const QString path = BoxPaths::of(dir.path(), name).data;
    // Stays alive for the whole benchmark, because the read-back below compares its size with what
    // the disk returns.
    const QByteArray bytes = mixedBoxFile(adapters);
    writeFile(path, bytes);
    // Decimal megabytes: 5000000 bytes count as 5.0, and the MB/s figures use the same unit.
    const double megabytes = bytes.size() / 1e6;

    // The plain read is the yardstick for the opening. It needs no preparation, so prepare() is
    // empty.
    const double readSeconds = bestSeconds([] {},
                                           [&] {
                                               // A fresh QFile in each run puts opening and closing
                                               // the file inside the measured time, as well as the
                                               // reading.
                                               QFile file(path);
                                               if (!file.open(QIODevice::ReadOnly) ||
                                                   file.readAll().size() != bytes.size())
                                                   qFatal("cannot read %s", qPrintable(path));
                                           });
    // Declared outside the lambdas so that the box of the last run is still there for the size
    // check.
    std::unique_ptr<LocalBox> box;
    // The old box is destroyed in prepare(), so its destruction isn't timed and it is gone before
    // the next one opens the same file.
    const double openSeconds =
        bestSeconds([&] { box.reset(); },
                    [&] { box = std::make_unique<LocalBox>(dir.path(), name, adapters); });
    // Proves that the opening took in every frame. A box that stopped early would look fast and
    // make the figure worthless.
    if (box->size() != kFrames)
        qFatal("the opened box holds %lld keys", qlonglong(box->size()));

    std::printf("open: %d frames (1 in 10 a Movie record, the rest integers, short texts, "
                "booleans, reals, text lists), %.2f MB\n",
                kFrames, megabytes);
    std::printf("  QFile::readAll   %8.2f ms  %9.1f MB/s\n", readSeconds * 1e3,
                megabytes / readSeconds);
    // The factor in brackets is opening time over reading time: 8 ms against 5 ms prints 1.6x.
    std::printf("  LocalBox opening %8.2f ms  %9.1f MB/s  %10.0f frames/s  (%.1fx readAll; "
                "target within 2x)\n",
                openSeconds * 1e3, megabytes / openSeconds, kFrames / openSeconds,
                openSeconds / readSeconds);
}

void benchSmallPuts(const QTemporaryDir& dir, const AdapterRegistry& adapters)
{
    const QString name = QStringLiteral("small_puts");
    std::unique_ptr<LocalBox> box;
    const double seconds = bestSeconds(
        [&] {
            // The order matters. make_unique builds the new box before the assignment destroys the
            // old one, so without reset() two boxes would exist for the same path. Removing the
            // file in between makes each run start empty.
            box.reset();
            removeBoxFiles(dir, name);
            box = std::make_unique<LocalBox>(dir.path(), name, adapters);
        },
        [&] {
            // With the file removed before each run, each of these keys is new to the box, so no
            // put replaces an earlier value.
            for (int i = 0; i < kFrames; ++i) {
                if (!box->put(quint32(i), Value(qint64(i) * 7)).ok())
                    qFatal("put failed");
            }
        });
    std::printf("small puts: %d puts of an integer under a new integer key\n", kFrames);
    // For 0.4 s this prints 250000 puts/s and 4.00 us each.
    std::printf("  %10.0f puts/s  (%.2f us each; target above 200000/s)\n", kFrames / seconds,
                seconds * 1e6 / kFrames);
}

void benchDownloadReputs(const QTemporaryDir& dir, const AdapterRegistry& adapters)
{
    const QString name = QStringLiteral("downloads");
    // Shared by all runs and changed in place. After the last run it still holds the values of the
    // final put, which the size check below relies on.
    DownloadRecord record = realisticDownload();
    std::unique_ptr<LocalBox> box;
    const double seconds = bestSeconds(
        [&] {
            box.reset();
            removeBoxFiles(dir, name);
            box = std::make_unique<LocalBox>(dir.path(), name, adapters);
        },
        [&] {
            for (int i = 0; i < kFrames; ++i) {
                // The conversion to double comes before the division; in integers each result
                // would be 0. Progress runs from 0 to 0.99999, so each put within a run carries a
                // value different from the one before.
                record.progress = double(i) / kFrames;
                if (!box->put(0u, Value::record(record)).ok())
                    qFatal("put failed");
            }
        });
    // Encodes the last record once more, outside the box, to learn the size of a single frame.
    // With a frame of 1500 bytes the limit below is 62 * 1500 = 93000 bytes, while 100000 frames
    // without compaction would fill 150 MB.
    QByteArray frame;
    const Value value = Value::record(record);
    appendFrame(frame, BoxKey(0u), &value, adapters);
    // Compaction keeps at most 61 dead frames beside the live one.
    if (QFileInfo(BoxPaths::of(dir.path(), name).data).size() > 62 * frame.size())
        qFatal("the downloads box was not compacted");
    std::printf("downloads re-put: one DownloadRecord with a full Movie (%lld-byte frame) put "
                "%d times under key 0, compactions included\n",
                qlonglong(frame.size()), kFrames);
    std::printf("  %10.0f puts/s  (%.2f us each; target above 50000/s)\n", kFrames / seconds,
                seconds * 1e6 / kFrames);
}

} // namespace

// With a name (open, puts, reputs) runs only that benchmark, e.g. under a profiler.
int main(int argc, char* argv[])
{
    // Set before any box exists, so that debug messages of this category don't add to the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("kinelo.store.debug=false"));
    // Deletes itself with its content when main returns. The boxes are local to the benchmark
    // functions, so they are closed by then.
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary directory");
    // Passed by reference to every box, so it lives in main and outlasts them. The record adapters
    // are registered before the first benchmark, because all of its Movie frames are encoded
    // through this registry.
    AdapterRegistry adapters;
    registerRecordAdapters(adapters);

    const std::pair<const char*, void (*)(const QTemporaryDir&, const AdapterRegistry&)>
        benchmarks[] = {
            {"open", benchOpening}, {"puts", benchSmallPuts}, {"reputs", benchDownloadReputs}};
    // Without an argument the name stays empty and all benchmarks run in table order. A name that
    // isn't in the table runs none, and the program still returns 0.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    for (const auto& [name, run] : benchmarks) {
        if (only.isEmpty() || only == name)
            run(dir, adapters);
    }
    return 0;
}

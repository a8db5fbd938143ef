// Feeds JSON to the readers of the service's catalogue objects. The first byte chooses the reader,
// the rest is the JSON document it reads. A NetError is a clean refusal; anything else the
// sanitizers report is a fault. Film addresses are decrypted with the key the seeds were
// captured with, so that mutations of the seeds get past the decryption.

#include "catalogue/film_files.h"
#include "fuzz_support.h"
#include "json_mutator.h"
#include "net/catalogue_json.h"
#include "net/crypto.h"
#include "net/json_fields.h"
#include "net/net_error.h"
#include "net/request_json.h"
#include "net/startup_data.h"

#include <QJsonObject>
#include <functional>

using namespace kinelo;

namespace {

const QSet<qint64> kSavedIds{1, 2, 3};

Movie filmWithDecryptedAddress(const QJsonValue& film)
{
    const QString address = net::decryptServerText(
        net::JsonFields(film, "film").text("server_address"), fuzz::kSeedKey);
    return net::movieFromJson(film, address, false);
}

// The start-up call's answer as a whole, as the loading screen reads it before storing anything.
void readStartupData(const QJsonValue& data)
{
    net::startupDataFromJson(data.toObject(), fuzz::kSeedKey, kSavedIds);
}

// The answer of a film's full information, read as a series' seasons and as a film's parts.
void readFullInformation(const QJsonValue& answer)
{
    const net::JsonFields fields(answer, "full information");
    try {
        net::seasonsFromJson(fields.value("links"));
    } catch (const net::NetError&) {
        net::seasonPartsFromJson(fields.value("links"));
    }
    const Movie film = filmWithDecryptedAddress(fields.value("movie"));
    net::commentsFromJson(fields.value("comments"), film, true);
}

void readComment(const QJsonValue& comment)
{
    net::commentFromJson(comment, net::placeholderFilm(), false);
}

void readFilm(const QJsonValue& film)
{
    const Movie movie = filmWithDecryptedAddress(film);
    posterAddress(movie);
    trailerAddress(movie);
}

// capture_seeds.py names these choices in the same order.
const std::function<void(const QJsonValue&)> kReaders[] = {
    readFilm,
    [](const QJsonValue& v) { net::moviesFromJson(v, fuzz::kSeedKey, kSavedIds); },
    [](const QJsonValue& v) { net::categoriesFromJson(v); },
    [](const QJsonValue& v) { net::bannersFromJson(v); },
    [](const QJsonValue& v) { net::seriesNewsListFromJson(v, fuzz::kSeedKey, kSavedIds); },
    readStartupData,
    readFullInformation,
    [](const QJsonValue& v) { net::movieRequestsFromJson(v, fuzz::kSeedKey, kSavedIds); },
    [](const QJsonValue& v) { net::movieRequestFromJson(v); },
    readComment,
};

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    return fuzz::mutateJsonInput(data, size, maxSize, seed, 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto choice = fuzz::choose(fuzz::bytesOf(data, size), std::size(kReaders));
    if (!choice)
        return 0;
    const std::optional<QJsonValue> json = fuzz::jsonOf(choice->rest);
    if (!json)
        return 0;
    try {
        kReaders[choice->index](*json);
    } catch (const net::NetError&) {
    }
    return 0;
}

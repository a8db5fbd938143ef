// Feeds JSON answers to the envelope reader as the answer of each kind of call: the first byte
// chooses the request path (with its query, as the client sends it), the rest is the body. A
// NetError is a clean refusal; anything else the sanitizers or the checks below report is a fault.

#include "fuzz_support.h"
#include "json_mutator.h"
#include "net/endpoints.h"
#include "net/envelope.h"
#include "net/net_error.h"

#include <QStringList>

using namespace kinelo;
namespace endpoints = kinelo::net::endpoints;

namespace {

const QString kVersion = QStringLiteral("1.0.0");

// capture_seeds.py names these choices in the same order.
const QStringList& requestPaths()
{
    static const QStringList paths{
        endpoints::basicData(kVersion),
        endpoints::explore(1, 3, kVersion),
        endpoints::getList(kVersion,
                           {{1398}, {QStringLiteral("درام")}, {}, QStringLiteral("new"), {}}, 1),
        endpoints::search(QStringLiteral("جدایی"), kVersion),
        endpoints::fullInformation(12, kVersion, QStringLiteral("user")),
        QLatin1String(endpoints::kSendComment),
        endpoints::submitReportPath(kVersion),
        endpoints::infoRequestMovie(kVersion, {5, 6}),
        QLatin1String(endpoints::kSubRequestMovie),
        endpoints::deleteComment(kVersion, QStringLiteral("a+b/c==")),
        endpoints::setActiveNotify(kVersion, QStringLiteral("user"), true),
        endpoints::getUsername(kVersion, QStringLiteral("1234")),
        endpoints::drovaneInfo(kVersion, QStringLiteral("user")),
    };
    return paths;
}

template <class Read> void readOrRefuse(Read read)
{
    try {
        read();
    } catch (const net::NetError&) {
    }
}

void readEnvelope(const QJsonValue& body, const QString& path)
{
    const net::Envelope envelope(body, path);
    envelope.message();
    envelope.forcedUpdateAddress();
    if (envelope.succeeded())
        fuzz::require(envelope.status() != QLatin1String("error"),
                      "an error status counted as success");
    readOrRefuse([&] { envelope.resultObject(); });
    readOrRefuse([&] { envelope.resultArray(); });
    readOrRefuse([&] { envelope.resultText(); });
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    return fuzz::mutateJsonInput(data, size, maxSize, seed, 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList& paths = requestPaths();
    const auto choice = fuzz::choose(fuzz::bytesOf(data, size), size_t(paths.size()));
    if (!choice)
        return 0;
    const std::optional<QJsonValue> body = fuzz::jsonOf(choice->rest);
    if (!body)
        return 0;
    readOrRefuse([&] { readEnvelope(*body, paths.at(qsizetype(choice->index))); });
    return 0;
}

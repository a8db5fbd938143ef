// Feeds answers of the outside film index to its readers. The first byte chooses the reader
// (search hits or a hit's details) and whether the answer comes as JSON or as a text holding
// JSON, as indexes that do not declare their JSON send it. A NetError is a clean refusal;
// anything else the sanitizers report is a fault.

#include "fuzz_support.h"
#include "json_mutator.h"
#include "net/net_error.h"
#include "screens/drovane/drovane_json.h"

using namespace kinelo;

namespace {

void readAnswer(const QJsonValue& answer, bool details)
{
    if (details) {
        for (const DrovaneSection& section : drovaneDetailsFromJson(answer).sections) {
            for (const DrovaneLink& link : section.links)
                webAddress(link.link);
        }
    } else {
        drovaneResultsFromJson(answer);
    }
}

std::optional<QJsonValue> answerOf(const fuzz::Choice& choice)
{
    if (choice.index >= 2)
        return QJsonValue(QString::fromUtf8(choice.rest));
    return fuzz::jsonOf(choice.rest);
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    return fuzz::mutateJsonInput(data, size, maxSize, seed, 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto choice = fuzz::choose(fuzz::bytesOf(data, size), 4);
    if (!choice)
        return 0;
    const std::optional<QJsonValue> answer = answerOf(*choice);
    if (!answer)
        return 0;
    try {
        readAnswer(*answer, choice->index % 2 == 1);
    } catch (const net::NetError&) {
    }
    return 0;
}

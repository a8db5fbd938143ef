/*
 * Turns a body, held in memory or in a file, into an HTTP answer with the right status, range
 * headers and deliberate faults. A body is first opened to learn its size, then the range is
 * planned against that size, and only then are the headers set. An in-memory body without faults
 * is handed over whole; everything else goes through a BodyStream, which the HTTP library calls
 * piece by piece after the sending method has returned. The stream therefore owns its data, but it
 * keeps a reference to the FaultSwitch, which must outlive every answer in flight.
 */
#include "body_sender.h"

#include <QUrl>
#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <functional>
#include <httplib.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kinelo::devserver {

namespace {

// Bounds the buffer of each answer, whatever the size of the file, and also how far into a body a
// stall can come.
constexpr std::size_t kMaxPiece = 64 * 1024;

// Accepts digits only and the whole text: "12a", "+5", an empty text and a value too large for 64
// bits all give nullopt.
std::optional<quint64> number(std::string_view text)
{
    quint64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Reads bytes of the body at an offset; false when the file cannot be read.
using PieceReader = std::function<bool(quint64 offset, char* out, std::size_t length)>;

struct OpenBody
{
    quint64 size = 0;
    PieceReader read;
};

std::optional<OpenBody> openBody(const Body& body)
{
    if (body.filePath.empty()) {
        // The reader captures this copy, so the bytes stay alive while the answer is sent.
        // QByteArray shares its data, so no bytes are duplicated here.
        const QByteArray bytes = body.bytes;
        return OpenBody{quint64(bytes.size()),
                        [bytes](quint64 offset, char* out, std::size_t length) {
                            // There is no bounds check, so the caller must keep offset + length
                            // within size; BodyStream does so by staying inside its plan.
                            std::copy_n(bytes.constData() + offset, length, out);
                            return true;
                        }};
    }
    const int fd = ::open(body.filePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // The descriptor closes when the last copy of the reader goes. A std::function must be
    // copyable, which rules out a unique_ptr in the capture. Taking ownership before fstat also
    // closes the file when that call fails.
    auto file = std::shared_ptr<int>(new int(fd), [](int* f) {
        ::close(*f);
        delete f;
    });
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return OpenBody{quint64(info.st_size), [file](quint64 offset, char* out, std::size_t length) {
                        while (length > 0) {
                            // pread takes the offset itself and may return fewer bytes than asked,
                            // hence the loop. A result of 0 means the file ended before the size
                            // measured at opening, and counts as a failure because the promised
                            // length can no longer be met.
                            const ssize_t got = ::pread(*file, out, length, off_t(offset));
                            if (got <= 0)
                                return false;
                            out += got;
                            offset += quint64(got);
                            length -= std::size_t(got);
                        }
                        return true;
                    }};
}

// The body faults in force for one answer, read once when it starts.
struct BodyFaults
{
    std::optional<FaultRule> slow;
    std::optional<FaultRule> drop;
    std::optional<FaultRule> rate;
    std::optional<FaultRule> stall;

    bool any() const { return slow || drop || rate || stall; }
};

BodyFaults bodyFaults(const FaultSwitch& faults, const std::string& path)
{
    return {faults.active(Fault::SlowBody, path), faults.active(Fault::DropAfter, path),
            faults.active(Fault::RateLimit, path), faults.active(Fault::StallBody, path)};
}

// One answer's body in flight: the content provider of cpp-httplib calls next() for every piece.
class BodyStream
{
public:
    BodyStream(OpenBody body, RangePlan plan, BodyFaults faults, FaultSwitch& switches,
               std::string path)
        : m_body(std::move(body)), m_plan(plan), m_faults(std::move(faults)), m_switches(switches),
          m_path(std::move(path)), m_began(std::chrono::steady_clock::now()),
          m_pieceSize(pieceSize(m_plan, m_faults)),
          m_stallAt(std::min<quint64>(m_plan.length / 2, kMaxPiece)), m_buffer(m_pieceSize)
    {
    }

    // offset counts from the start of this answer's body.
    bool next(std::size_t offset, std::size_t remaining, httplib::DataSink& sink)
    {
        // Each fault may shorten the piece further; none makes it longer, so it always fits
        // m_buffer.
        std::size_t piece = std::min(remaining, m_pieceSize);
        // With an amount of 1000 the pieces stop exactly at byte 1000, and the next call returns
        // false. The library then gives up the answer, and the client has fewer bytes than the
        // announced length. This comes before the stall, so a drop at or before the stall point
        // wins.
        if (m_faults.drop) {
            if (offset >= quint64(m_faults.drop->amount))
                return false;
            piece = std::min<std::size_t>(piece, m_faults.drop->amount - offset);
        }
        // Ends a piece exactly on the stall point, because waitForTurn() compares the offset for
        // equality and a piece reaching past it would skip the stall.
        if (m_faults.stall && offset < m_stallAt)
            piece = std::min<std::size_t>(piece, m_stallAt - offset);
        if (!waitForTurn(offset))
            return false;
        // offset is relative to the answer, so the start of the range is added: for a range from
        // 100, offset 50 reads byte 150.
        if (!m_body.read(m_plan.start + offset, m_buffer.data(), piece))
            return false;
        return sink.write(m_buffer.data(), piece);
    }

private:
    // A slow body comes in at least four pieces; a rate-limited one in tenths of a second's worth.
    static std::size_t pieceSize(const RangePlan& plan, const BodyFaults& faults)
    {
        std::size_t size = kMaxPiece;
        // A quarter of the body, rounded up: 1000 bytes go in pieces of 250, with three pauses
        // between them. Above 256 KiB the cap applies and there are more pieces. The lower bound
        // of 1 covers an empty body.
        if (faults.slow)
            size = std::clamp<std::size_t>((plan.length + 3) / 4, 1, kMaxPiece);
        // At 50000 bytes a second a piece is 5000 bytes. The upper bound is the size so far, so a
        // slow body's smaller pieces are kept.
        if (faults.rate)
            size = std::clamp<std::size_t>(faults.rate->amount / 10, 1, size);
        return size;
    }

    // Blocks the calling thread until the piece at offset may go out. False means that a wait
    // ended without leave to continue, and next() then ends the answer.
    bool waitForTurn(std::size_t offset)
    {
        if (m_faults.stall && offset == m_stallAt) {
            if (!m_switches.waitWhileActive(Fault::StallBody, m_path))
                return false;
            // The stall happens once per answer; after it, the rest is sent without looking at
            // this fault again.
            m_faults.stall.reset();
        }
        if (m_faults.slow && offset > 0 &&
            !m_switches.pause(std::chrono::milliseconds(m_faults.slow->amount)))
            return false;
        // The due time counts from the start of the answer, not from the last piece, so time spent
        // writing does not add up: at 50000 bytes a second, offset 25000 is due after 500 ms. Time
        // lost in a stall counts too, and the following pieces go without waiting until the
        // schedule is caught up.
        if (m_faults.rate) {
            const auto due =
                m_began + std::chrono::milliseconds(offset * 1000 / m_faults.rate->amount);
            const auto now = std::chrono::steady_clock::now();
            if (due > now &&
                !m_switches.pause(std::chrono::duration_cast<std::chrono::milliseconds>(due - now)))
                return false;
        }
        return true;
    }

    OpenBody m_body;
    RangePlan m_plan;
    BodyFaults m_faults;
    FaultSwitch& m_switches;
    std::string m_path;
    std::chrono::steady_clock::time_point m_began;
    // Members are initialised in the order of declaration: this one needs m_plan and m_faults
    // before it, and m_buffer needs this one.
    std::size_t m_pieceSize;
    quint64 m_stallAt; // where a stalled body stops
    std::vector<char> m_buffer;
};

void setDownloadName(const httplib::Request& request, httplib::Response& response, const Body& body)
{
    if (!request.has_param("dl") || body.downloadName.isEmpty())
        return;
    // The filename* form carries the name as percent-encoded UTF-8, so a Persian name fits into an
    // ASCII header.
    response.set_header("Content-Disposition",
                        "attachment; filename*=UTF-8''" +
                            QUrl::toPercentEncoding(body.downloadName).toStdString());
}

} // namespace

std::optional<RangePlan> planRange(const std::string& rangeHeader, quint64 size)
{
    const RangePlan whole{200, 0, size};
    constexpr std::string_view unit = "bytes=";
    // A list such as "bytes=0-9,20-29" is answered with the whole body, as is anything else that
    // cannot be parsed below.
    if (!rangeHeader.starts_with(unit) || rangeHeader.find(',') != std::string::npos)
        return whole;
    const std::string_view spec = std::string_view(rangeHeader).substr(unit.size());
    const std::size_t dash = spec.find('-');
    if (dash == std::string_view::npos)
        return whole;
    const std::string_view first = spec.substr(0, dash);
    const std::string_view last = spec.substr(dash + 1);
    if (first.empty()) { // the last N bytes
        const auto suffix = number(last);
        if (!suffix)
            return whole;
        if (*suffix == 0 || size == 0)
            return std::nullopt;
        // A suffix longer than the body means all of it: "bytes=-500" of 200 bytes gives start 0
        // and length 200, still as a 206.
        const quint64 length = std::min(*suffix, size);
        return RangePlan{206, size - length, length};
    }
    // An open end becomes the largest number, which the minimum below cuts to the last byte:
    // "bytes=100-" of 1000 bytes gives start 100 and length 900.
    const auto start = number(first);
    const auto end =
        last.empty() ? std::optional<quint64>(std::numeric_limits<quint64>::max()) : number(last);
    if (!start || !end || *end < *start)
        return whole;
    // Must come before size - 1 is computed: an empty body always ends here, so the subtraction
    // cannot wrap around.
    if (*start >= size)
        return std::nullopt;
    return RangePlan{206, *start, std::min(*end, size - 1) - *start + 1};
}

void BodySender::send(const httplib::Request& request, httplib::Response& response,
                      const Body& body)
{
    sendPlanned(request, response, body, false);
}

void BodySender::sendFile(const httplib::Request& request, httplib::Response& response,
                          const Body& body)
{
    // With the ignored-range fault on, the file is sent whole as a 200 and without
    // "Accept-Ranges", like an answer of the API.
    sendPlanned(request, response, body, !m_faults.active(Fault::IgnoreRange, request.target));
}

void BodySender::sendPlanned(const httplib::Request& request, httplib::Response& response,
                             const Body& body, bool honourRange)
{
    // cpp-httplib would cut the body to the request's ranges on its own, without checking them
    // against the size; the ranges are planned here instead. The request object is the library's
    // own non-const one.
    const_cast<httplib::Request&>(request).ranges.clear();

    std::optional<OpenBody> opened = openBody(body);
    if (!opened) {
        response.status = 404;
        return;
    }
    // An empty header text makes planRange() return the whole body, so both kinds of answer share
    // the code below.
    const std::optional<RangePlan> plan =
        planRange(honourRange ? request.get_header_value("Range") : std::string(), opened->size);
    if (!plan) {
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + std::to_string(opened->size));
        return;
    }
    response.status = plan->status;
    // The header names the last byte, not the length: start 100 and length 900 of 1000 bytes give
    // "bytes 100-999/1000".
    if (plan->status == 206)
        response.set_header("Content-Range", "bytes " + std::to_string(plan->start) + "-" +
                                                 std::to_string(plan->start + plan->length - 1) +
                                                 "/" + std::to_string(opened->size));
    if (honourRange)
        response.set_header("Accept-Ranges", "bytes");
    setDownloadName(request, response, body);

    BodyFaults faults = bodyFaults(m_faults, request.target);
    // The library copies the bytes into the response, so nothing has to outlive this call. Files
    // stay out of this path to avoid loading them whole.
    if (body.filePath.empty() && !faults.any()) {
        response.set_content(body.bytes.constData() + plan->start, plan->length, body.contentType);
        return;
    }
    // Shared because the provider is stored as a copyable std::function, while the stall state and
    // the buffer must be one and the same for all pieces.
    auto stream = std::make_shared<BodyStream>(std::move(*opened), *plan, std::move(faults),
                                               m_faults, request.target);
    response.set_content_provider(
        plan->length, body.contentType,
        [stream](std::size_t offset, std::size_t remaining, httplib::DataSink& sink) {
            return stream->next(offset, remaining, sink);
        });
}

} // namespace kinelo::devserver

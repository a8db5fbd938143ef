#pragma once

#include "faults.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace kinelo::devserver {

// A body to send: bytes in memory, or a file on disk that is read in bounded pieces.
struct Body
{
    std::string contentType;
    QByteArray bytes;
    std::string filePath; // when set, the body is this file
    QString downloadName; // offered as the file name when the address ends in "?dl"
};

// Byte range of a body to send; status 200 for the whole body or 206 for a part.
struct RangePlan
{
    int status = 200;
    quint64 start = 0;
    quint64 length = 0;
};

// Plans the answer to a "Range" header (empty when the request has none) for a body of size bytes:
// a single range "bytes=A-", "bytes=A-B" or "bytes=-N" gives 206; other forms are ignored (200);
// nullopt when the range starts beyond the end (416).
std::optional<RangePlan> planRange(const std::string& rangeHeader, quint64 size);

// Writes bodies into responses, applying the body faults switched on for the request's path:
// slow pieces, a rate limit, a dropped connection, a stalled rest, an ignored range.
class BodySender
{
public:
    explicit BodySender(FaultSwitch& faults) : m_faults(faults) {}

    // The whole body, whatever the request's "Range" says (answers of the API).
    void send(const httplib::Request& request, httplib::Response& response, const Body& body);
    // A file of a file server: honours "Range".
    void sendFile(const httplib::Request& request, httplib::Response& response, const Body& body);

private:
    void sendPlanned(const httplib::Request& request, httplib::Response& response, const Body& body,
                     bool honourRange);

    FaultSwitch& m_faults;
};

} // namespace kinelo::devserver

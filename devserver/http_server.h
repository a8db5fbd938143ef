#pragma once

#include "faults.h"
#include "request_counts.h"

#include <memory>

namespace httplib {
class Server;
} // namespace httplib

namespace kinelo::devserver {

struct Service;

// The HTTP server on 127.0.0.1: a worker pool, a one-line log of every request on standard error,
// a count of the requests by path, and the faults that replace a whole answer (stall_headers,
// http_500, not_json).
class HttpServer
{
public:
    HttpServer(FaultSwitch& faults, RequestCounts& requests);
    ~HttpServer();

    // Binds to the port (0: a free one) and gives the bound port; throws when it cannot.
    int bind(int port);
    // Serves every route of the service until stop().
    void run(Service& service);
    void stop();

private:
    std::unique_ptr<httplib::Server> m_server;
    FaultSwitch& m_faults;
    RequestCounts& m_requests;
};

} // namespace kinelo::devserver

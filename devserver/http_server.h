#pragma once

#include "faults.h"

#include <memory>

namespace httplib {
class Server;
} // namespace httplib

namespace kinelo::devserver {

struct Service;

// The HTTP server on 127.0.0.1: a worker pool, a one-line log of every request on standard error,
// and the faults that replace a whole answer (stall_headers, http_500, not_json).
class HttpServer
{
public:
    explicit HttpServer(FaultSwitch& faults);
    ~HttpServer();

    // Binds to the port (0: a free one) and gives the bound port; throws when it cannot.
    int bind(int port);
    // Serves every route of the service until stop().
    void run(Service& service);
    void stop();

private:
    std::unique_ptr<httplib::Server> server_;
    FaultSwitch& faults_;
};

} // namespace kinelo::devserver

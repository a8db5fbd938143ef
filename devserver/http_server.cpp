#include "http_server.h"

#include "api_routes.h"
#include "service.h"

#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <stdexcept>
#include <thread>

namespace kinelo::devserver {

namespace {

// Enough workers for a client that keeps several connections open (the program's players,
// downloads and pages) plus a few answers that tests hold back on purpose. Tests run fifty
// players at once: with fewer workers than players, a player's request waits for a worker that
// a kept-alive connection holds, and on a busy machine that wait outlasts the player's network
// time-out.
constexpr std::size_t kWorkers = 64;

void logRequest(const httplib::Request& request, const httplib::Response& response)
{
    const std::string length = response.has_header("Content-Length")
                                   ? response.get_header_value("Content-Length")
                                   : std::to_string(response.body.size());
    std::fprintf(stderr, "%s %s -> %d %s bytes\n", request.method.c_str(), request.target.c_str(),
                 response.status, length.c_str());
}

httplib::Server::HandlerResponse
wholeAnswerFaults(FaultSwitch& faults, const httplib::Request& request, httplib::Response& response)
{
    if (faults.active(Fault::StallHeaders, request.target) &&
        !faults.waitWhileActive(Fault::StallHeaders, request.target)) {
        response.status = 503;
        return httplib::Server::HandlerResponse::Handled;
    }
    if (faults.active(Fault::Http500, request.target)) {
        response.status = 500;
        response.set_content("Internal Server Error\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    }
    if (faults.active(Fault::NotJson, request.target)) {
        response.set_content("<html><body><h1>Service temporarily unavailable</h1></body></html>\n",
                             "text/html");
        return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

} // namespace

HttpServer::HttpServer(FaultSwitch& faults, RequestCounts& requests)
    : m_server(std::make_unique<httplib::Server>()), m_faults(faults), m_requests(requests)
{
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // Headers and body go out in separate writes; without this, Nagle's algorithm and the peer's
    // delayed acknowledgement hold small answers back by about 40 ms.
    m_server->set_tcp_nodelay(true);
    m_server->set_keep_alive_max_count(1000);
    // An idle kept-alive connection holds its worker until this time-out, also when the service
    // stops; on loopback a new connection costs nothing, so stop within a second.
    m_server->set_keep_alive_timeout(1);
    // A player that pauses stops reading; keep its connection for as long as a usual web server
    // would.
    m_server->set_write_timeout(60);
    m_server->set_logger(logRequest);
    // The library's default also sets SO_REUSEPORT, which would let a second service (with
    // another key) share the port; only SO_REUSEADDR is wanted, for quick restarts.
    m_server->set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    m_server->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            m_requests.add(request.path);
            return wholeAnswerFaults(m_faults, request, response);
        });
    m_server->set_exception_handler([](const httplib::Request& request, httplib::Response& response,
                                      std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "error while answering %s: %s\n", request.path.c_str(), e.what());
        } catch (...) {
            std::fprintf(stderr, "unknown error while answering %s\n", request.path.c_str());
        }
        response.status = 500;
    });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind(int port)
{
    const int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                                : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    return bound;
}

void HttpServer::run(Service& service)
{
    addCatalogueApi(*m_server, service);
    addUserApi(*m_server, service);
    addFileRoutes(*m_server, service);
    addDrovaneIndex(*m_server, service);
    addAdminRoutes(*m_server, service);
    m_server->listen_after_bind();
}

void HttpServer::stop()
{
    m_faults.stop();
    // cpp-httplib ignores a stop that comes before its accept loop runs, which happens when a
    // signal arrives right after the address was printed.
    for (int attempt = 0; attempt < 200 && !m_server->is_running(); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m_server->stop();
}

} // namespace kinelo::devserver

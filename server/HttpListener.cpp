/*
 * Accepts TCP connections, turns HTTP bytes into HttpRequest values for the core and writes its
 * HttpReply values back. A listener is bound first, then run() blocks its caller while several
 * single-threaded event loops work, until stop(). The first loop accepts and deals the sockets out
 * in turn; each Connection then cycles through waiting, reading header and body, answering and
 * writing until an error, a limit or the client ends it. Pending handlers hold the shared pointer
 * that keeps a Connection alive. The core is called synchronously, so a slow request holds up the
 * other connections of its loop.
 */
#include "server/HttpListener.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "server/ServerLog.h"

namespace server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

std::chrono::milliseconds ms(int64_t value) {
    return std::chrono::milliseconds(value);
}

// Beast's parser errors share one category, so any of its codes can stand for all of them here.
// Socket errors and stream time-outs belong to other categories and give false.
bool isHttpError(const beast::error_code& error) {
    return error.category() == make_error_code(http::error::bad_target).category();
}

}  // namespace

// What the listener shares with its connections. The member order matters: acceptor and retry are
// built on loops[0], and the limits and the count must outlive the loops, whose destruction frees
// the connections still waiting in them.
struct HttpListener::Loop {
    Loop(GameServer& server, ListenerLimits limits)
        : server(server), limits(limits), loops(makeLoops(limits.threads)), acceptor(*loops[0]), retry(*loops[0]) {}

    // One event loop a thread, each connection on one of them for its whole life: its handlers never
    // hop between threads, which would cost a wake-up each.
    static std::vector<std::unique_ptr<net::io_context>> makeLoops(int threads) {
        // A thread count of zero or less still makes one loop, so loops[0] exists. The argument 1
        // tells asio that a single thread runs each context, which run() keeps to.
        std::vector<std::unique_ptr<net::io_context>> made;
        for (int i = 0; i < std::max(1, threads); ++i) made.push_back(std::make_unique<net::io_context>(1));
        return made;
    }

    void accept();

    GameServer& server;
    // Null unless enabled; test paths then go to the core like any other path.
    TestEndpoints* testEndpoints = nullptr;
    const ListenerLimits limits;
    std::atomic<int> connections{0};  // before the loops: connections still in them count down at their end
    // Set by run() once its helpers are started, and not cleared by stop().
    std::atomic<bool> ready{false};
    std::vector<std::unique_ptr<net::io_context>> loops;
    // Needs no atomic: accept() runs first on run()'s thread and afterwards in handlers of loop 0,
    // which that same thread runs.
    size_t nextLoop = 0;
    tcp::acceptor acceptor;
    net::steady_timer retry;
};

namespace {

// One client connection, on its own strand: waits for a request within the idle time, reads it
// whole within the request time, has the core answer it and writes the reply within the write time.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The caller has already counted this connection. The timer shares the stream's executor, so
    // its handler cannot overlap the socket's handlers and the members need no lock.
    Connection(GameServer& server, TestEndpoints* testEndpoints, const ListenerLimits& limits, std::atomic<int>& count,
               tcp::socket socket)
        : m_server(server),
          m_testEndpoints(testEndpoints),
          m_limits(limits),
          m_count(count),
          m_stream(std::move(socket)),
          m_timer(m_stream.get_executor()) {}
    // Runs when the last handler holding the connection is gone, which can be later than close();
    // until then it still counts against the connection cap.
    ~Connection() { --m_count; }

    void start() {
        beast::error_code ignored;
        // Replies are small and go out in pieces: without this, delayed ACKs cost tens of ms a request.
        m_stream.socket().set_option(tcp::no_delay(true), ignored);
        // start() is called on the accepting loop's thread, while the socket may belong to another
        // loop. From here on its own loop does the work.
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->waitForRequest(); });
    }

private:
    void waitForRequest() {
        if (m_buffer.size() > 0) {  // the client sent its next request without waiting
            readHeader();
            return;
        }
        m_stream.expires_after(ms(m_limits.idleMs));
        // Taking the first bytes separately keeps two clocks apart: the idle time covers the
        // silence before a request, and readHeader() starts the request time once something has
        // arrived.
        m_stream.async_read_some(m_buffer.prepare(4096),
                                 [self = shared_from_this()](beast::error_code error, size_t n) {
                                     if (error) return self->close();
                                     self->m_buffer.commit(n);
                                     self->readHeader();
                                 });
    }

    void readHeader() {
        // A Beast parser reads a single message, so each request gets a new one, and the limits
        // have to be set on it again.
        m_parser.emplace();
        m_parser->header_limit(static_cast<uint32_t>(m_limits.maxHeaderBytes));
        m_parser->body_limit(m_limits.maxBodyBytes);
        // One deadline for the whole request: a client that trickles its bytes does not extend it.
        m_stream.expires_after(ms(m_limits.requestMs));
        // Parses what m_buffer already holds before reading more. Body bytes that arrive with the
        // header stay in the buffer for readBody().
        http::async_read_header(m_stream, m_buffer, *m_parser,
                                [self = shared_from_this()](beast::error_code error, size_t) {
                                    if (error) return self->refuse(error);
                                    self->continueIfAsked();
                                });
    }

    void continueIfAsked() {
        const auto& request = m_parser->get();
        // Such a client may hold its body back until it sees the interim reply. A missing header
        // reads as an empty string and goes straight to the body.
        if (!beast::iequals(request[http::field::expect], "100-continue")) return readBody();
        // The write only refers to the message, so the handler shares its ownership until the
        // write ends. The request's deadline keeps running meanwhile.
        auto interim =
            std::make_shared<http::response<http::empty_body>>(http::status::continue_, request.version());
        http::async_write(m_stream, *interim,
                          [self = shared_from_this(), interim](beast::error_code error, size_t) {
                              if (error) return self->close();
                              self->readBody();
                          });
    }

    void readBody() {
        http::async_read(m_stream, m_buffer, *m_parser,
                         [self = shared_from_this()](beast::error_code error, size_t) {
                             if (error) return self->refuse(error);
                             self->answer();
                         });
    }

    void answer() {
        // The request's deadline ends here, so neither the core's work nor an injected delay
        // counts against it; write() sets the next one.
        m_stream.expires_never();
        auto& request = m_parser->get();
        HttpRequest core;
        core.method = std::string(request.method_string());
        const std::string_view target(request.target().data(), request.target().size());
        // "/a/b?x=1" gives path "/a/b" and query "x=1". Without a '?', find() returns npos, so the
        // path is the whole target and the query is empty.
        const size_t query = target.find('?');
        core.path = std::string(target.substr(0, query));
        core.query = query == std::string_view::npos ? "" : std::string(target.substr(query + 1));
        core.frontEnd = "http";
        for (const auto& field : request) {
            core.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        }
        core.body = std::move(request.body());
        // A cap per connection, so that no client keeps one for ever: it opens a new one.
        m_keepAlive = request.keep_alive() && ++m_served < m_limits.maxRequestsPerConnection;
        // request refers into the parser, so what is still needed from it must be copied before
        // the reset.
        const unsigned version = request.version();
        m_parser.reset();

        beast::error_code peerError;
        // Fails when the client has already gone; the request is still answered, but does not
        // count as coming from loopback.
        const tcp::endpoint peer = m_stream.socket().remote_endpoint(peerError);
        core.loopbackPeer = !peerError && peer.address().is_loopback();
        HttpReply reply = m_testEndpoints && TestEndpoints::isTestPath(core.path) ? m_testEndpoints->handle(core)
                                                                                   : m_server.handle(core);
        m_response.emplace();
        m_response->version(version);
        m_response->result(static_cast<unsigned>(reply.status));
        m_response->set(http::field::content_type, reply.contentType);
        m_response->body() = std::move(reply.body);
        m_response->keep_alive(m_keepAlive && !reply.drop && reply.announcedLength < 0);
        // Derives Content-Length from the body, so it has to follow the body and come before the
        // override below. With a 10-byte body and an announced length of 50, the header says 50
        // and 10 bytes go out.
        m_response->prepare_payload();
        if (reply.announcedLength >= 0) {
            // A test fault: a length the body does not have; the connection ends after the body.
            m_response->content_length(static_cast<uint64_t>(reply.announcedLength));
            m_keepAlive = false;
        }
        // Kept in members because write() may run later, from the timer, when reply no longer
        // exists.
        m_drop = reply.drop;
        m_closeUnanswered = reply.closeUnanswered;
        if (reply.delayMs <= 0) return write();
        // A test fault: the reply waits without holding up the loop.
        m_timer.expires_after(ms(reply.delayMs));
        m_timer.async_wait([self = shared_from_this()](beast::error_code error) {
            if (error) return self->close();
            self->write();
        });
    }

    void write() {
        m_stream.expires_after(ms(m_limits.writeMs));
        // A lost reply of another kind: not a byte of it goes out.
        if (m_closeUnanswered) return close();
        if (m_drop) {
            // A lost reply: the status line and headers go out, then the connection closes before the body.
            m_serializer.emplace(*m_response);
            // The serializer refers to m_response, so both are members that last until the handler
            // runs. The handler ignores the error because the connection closes either way.
            http::async_write_header(
                m_stream, *m_serializer,
                [self = shared_from_this()](beast::error_code, size_t) { self->close(); });
            return;
        }
        http::async_write(m_stream, *m_response,
                          [self = shared_from_this()](beast::error_code error, size_t) {
                              self->m_response.reset();
                              // A kept connection goes back to waiting; bytes of a next request
                              // already in m_buffer are then parsed at once.
                              if (error || !self->m_keepAlive) return self->close();
                              self->waitForRequest();
                          });
    }

    // A request that cannot be read: a status for what the client can correct, silence for what
    // ended it (its close, a time-out).
    void refuse(const beast::error_code& error) {
        if (error == http::error::body_limit)
            return writeStatus(http::status::payload_too_large, "body too large\n");
        if (error == http::error::header_limit) {
            return writeStatus(http::status::request_header_fields_too_large, "header too large\n");
        }
        // These two codes are in the parser's category but mean that the client closed, before a
        // message or in the middle of one, so they get no 400.
        if (isHttpError(error) && error != http::error::end_of_stream &&
            error != http::error::partial_message) {
            return writeStatus(http::status::bad_request, "bad request\n");
        }
        close();
    }

    // Answers without the core, as HTTP/1.1. The rest of the refused request may be unread, so the
    // connection cannot carry another one and closes after this reply. The flags are cleared
    // because write() acts on them.
    void writeStatus(http::status status, const char* text) {
        m_response.emplace(status, 11);
        m_response->set(http::field::content_type, "text/plain; charset=utf-8");
        m_response->body() = text;
        m_response->keep_alive(false);
        m_response->prepare_payload();
        m_keepAlive = false;
        m_drop = false;
        m_closeUnanswered = false;
        write();
    }

    void close() {
        beast::error_code ignored;
        m_timer.cancel();
        m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.close();
    }

    GameServer& m_server;
    TestEndpoints* m_testEndpoints;
    const ListenerLimits& m_limits;
    std::atomic<int>& m_count;
    beast::tcp_stream m_stream;
    net::steady_timer m_timer;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::optional<http::response<http::string_body>> m_response;
    std::optional<http::response_serializer<http::string_body>> m_serializer;
    // Raised only when the client wants to keep the connection. With a cap of 3, the first two
    // replies keep it open (1 < 3, 2 < 3) and the third closes it.
    int m_served = 0;
    bool m_keepAlive = false;
    bool m_drop = false;
    bool m_closeUnanswered = false;
};

}  // namespace

void HttpListener::Loop::accept() {
    // With three loops the sockets go to 0, 1, 2, 0 and so on; a failed or turned-away accept uses
    // up a turn too. The handler itself runs on the acceptor's loop, not on the chosen one.
    net::io_context& loop = *loops[nextLoop++ % loops.size()];
    acceptor.async_accept(loop, [this](beast::error_code error, tcp::socket socket) {
        // The acceptor was closed, so the chain of accepts ends without starting another.
        if (error == net::error::operation_aborted || !acceptor.is_open()) return;
        if (error) {
            // Out of descriptors, most likely: try again in a moment rather than spin.
            serverLog("listener: accept: " + error.message());
            retry.expires_after(ms(100));
            retry.async_wait([this](beast::error_code waited) {
                if (!waited) accept();
            });
            return;
        }
        // Over the cap, the client is accepted and closed without a reply, which keeps it from
        // waiting in the backlog. Only this handler raises the count, so connections ending on
        // other threads can only make room between the check and the increment.
        if (connections.load() >= limits.maxConnections) {
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            ++connections;
            std::make_shared<Connection>(server, testEndpoints, limits, connections, std::move(socket))->start();
        }
        accept();
    });
}

HttpListener::HttpListener(GameServer& server, ListenerLimits limits)
    : m_server(server), m_loop(std::make_unique<Loop>(server, limits)) {}

HttpListener::~HttpListener() {
    stop();
}

// Compares the text and resolves nothing: any other spelling or loopback address counts as a
// remote host.
bool HttpListener::isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

// Takes HOST, HOST:PORT, [IPV6] or [IPV6]:PORT, with 8080 when no port is given. On failure error
// is set and port is untouched, but host may already be overwritten.
bool HttpListener::parseAddress(const std::string& text, std::string& host, int& port, std::string& error) {
    std::string portText;
    if (!text.empty() && text.front() == '[') {
        size_t close = text.find(']');
        // After the bracket only the end or a colon may follow: "[::1]" and "[::1]:9000" pass,
        // "[::1]9000" does not.
        if (close == std::string::npos || (close + 1 < text.size() && text[close + 1] != ':')) {
            error = "bad address " + text;
            return false;
        }
        host = text.substr(1, close - 1);
        portText = close + 1 < text.size() ? text.substr(close + 2) : "8080";
    } else {
        size_t colon = text.find(':');
        if (colon != std::string::npos && text.find(':', colon + 1) != std::string::npos) {
            error = "bad address " + text + ": write an IPv6 address in brackets, as [::1]:8080";
            return false;
        }
        host = text.substr(0, colon);
        portText = colon == std::string::npos ? "8080" : text.substr(colon + 1);
    }
    long value = 0;
    // At most five digits keeps stol within range; 99999 gets through here and fails the range
    // check. Signs, spaces and an empty port, as in "localhost:", are refused.
    bool digits = !portText.empty() && portText.size() <= 5 &&
                  std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) value = std::stol(portText);
    if (!digits || value < 1 || value > 65535) {
        error = "bad port in " + text + ": a number 1-65535";
        return false;
    }
    if (host.empty()) {
        error = "bad address " + text + ": no host";
        return false;
    }
    port = static_cast<int>(value);
    return true;
}

bool HttpListener::bind(const std::string& host, int port, bool allowOtherHosts, std::string& error) {
    if (!isLoopback(host) && !allowOtherHosts) {
        error = "refusing to listen on " + host + ": only loopback without --allow-remote";
        return false;
    }
    // make_address() reads numeric addresses only, so localhost is translated; another host name
    // ends in the "cannot bind" error.
    const std::string address = host == "localhost" ? "127.0.0.1" : host;
    beast::error_code failure;
    const net::ip::address ip = net::ip::make_address(address, failure);
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    tcp::acceptor& acceptor = m_loop->acceptor;
    if (!failure) acceptor.open(endpoint.protocol(), failure);
    // Must be set before bind(): it lets a restarted server take the port while old connections
    // still linger in TIME_WAIT.
    if (!failure) acceptor.set_option(net::socket_base::reuse_address(true), failure);
    if (!failure) acceptor.bind(endpoint, failure);
    if (!failure) acceptor.listen(net::socket_base::max_listen_connections, failure);
    // The first failure skips the later steps. Closing the acceptor makes a following run() return
    // false instead of accepting on a half-prepared socket.
    if (failure) {
        beast::error_code ignored;
        acceptor.close(ignored);
        error = "cannot bind " + address + ":" + std::to_string(port) + ": " + failure.message();
        return false;
    }
    m_port = acceptor.local_endpoint().port();
    return true;
}

bool HttpListener::run() {
    if (!m_loop->acceptor.is_open()) return false;
    m_loop->accept();
    std::vector<std::thread> helpers;
    // Each loop runs until stop(), also while it has no connection yet.
    std::vector<net::executor_work_guard<net::io_context::executor_type>> busy;
    for (auto& loop : m_loop->loops) busy.push_back(net::make_work_guard(*loop));
    // Starts at 1 because the calling thread runs loop 0 itself.
    for (size_t i = 1; i < m_loop->loops.size(); ++i) {
        helpers.emplace_back([this, i] { m_loop->loops[i]->run(); });
    }
    m_loop->ready = true;
    m_loop->loops[0]->run();
    for (std::thread& helper : helpers) helper.join();
    return true;
}

// Does not wait: handlers not yet started are dropped, so replies under way may be cut off, and
// run() returns once the running ones finish. Nothing restarts the contexts, so a listener runs
// only once.
void HttpListener::stop() {
    for (auto& loop : m_loop->loops) loop->stop();
}

// Call before run(): each connection copies the pointer when it is made, without a lock. The
// listener does not own the object, which must outlive its connections.
void HttpListener::enableTestEndpoints(TestEndpoints* endpoints) {
    m_loop->testEndpoints = endpoints;
}

// Ends only if run() gets past its check for an open acceptor, so bind() must have succeeded and
// run() must be called on another thread.
void HttpListener::waitUntilReady() {
    while (!m_loop->ready) std::this_thread::yield();
}

}  // namespace server

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/GameServer.h"
#include "server/TestEndpoints.h"

namespace server {

// What one connection may take of the listener. An event loop serves every connection, so an idle
// or slow one costs a socket and a little memory, never a worker; these bound even that.
struct ListenerLimits {
    int threads = 4;                      // event loops; the core runs one method at a time anyway
    int64_t idleMs = 60 * 1000;           // a kept-alive connection waiting for its next request
    int64_t requestMs = 10 * 1000;        // from a request's first byte to its last, header and body
    int64_t writeMs = 10 * 1000;          // for the client to take its reply
    int maxRequestsPerConnection = 1000;  // then the reply says "Connection: close"
    int maxConnections = 512;             // beyond, a new connection is closed at once
    size_t maxHeaderBytes = 16 * 1024;
    size_t maxBodyBytes = 1024 * 1024;  // refused with 413 on the announced length
};

// The HTTP front end: every request goes to the core, so its replies are the same bytes as the
// in-process adapter's. Loopback only unless explicitly allowed.
class HttpListener {
public:
    explicit HttpListener(GameServer& server, ListenerLimits limits = {});
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Port 0 picks a free port. A host other than 127.0.0.1, ::1 or localhost is refused unless
    // allowOtherHosts is set. False with a reason.
    bool bind(const std::string& host, int port, bool allowOtherHosts, std::string& error);
    int port() const { return m_port; }
    // Serves until stop(), on the calling thread and limits.threads - 1 more.
    bool run();
    // From any thread, also before run(): run() then returns at once.
    void stop();
    // Hands /_test/ paths to the test hooks (the server's --test-control); before run(). Without
    // it they are unknown paths like any other.
    void enableTestEndpoints(TestEndpoints* endpoints);
    // Waits until run() is serving (for tests that start it on a thread).
    void waitUntilReady();

    static bool isLoopback(const std::string& host);
    // "HOST:PORT", "[V6]:PORT" or a bare "HOST" (port 8080). The port is decimal digits only,
    // 1-65535. False with a reason.
    static bool parseAddress(const std::string& text, std::string& host, int& port, std::string& error);

private:
    struct Loop;
    GameServer& m_server;
    std::unique_ptr<Loop> m_loop;
    int m_port = 0;
};

}  // namespace server

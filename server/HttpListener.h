#pragma once

#include <memory>
#include <string>

#include "server/GameServer.h"

namespace httplib {
class Server;
}

namespace server {

// The HTTP front end (cpp-httplib): every request goes to the core, so its replies are the same bytes
// as the in-process adapter's. Loopback only unless explicitly allowed.
class HttpListener {
public:
    explicit HttpListener(GameServer& server);
    ~HttpListener();

    // Port 0 picks a free port. A host other than 127.0.0.1, ::1 or localhost is refused unless
    // allowOtherHosts is set. False with a reason.
    bool bind(const std::string& host, int port, bool allowOtherHosts, std::string& error);
    int port() const { return m_port; }
    // Serves until stop(); call from the thread that should run the loop.
    bool run();
    void stop();
    // Waits until run() is serving (for tests that start it on a thread).
    void waitUntilReady();

    static bool isLoopback(const std::string& host);
    // "HOST:PORT", "[V6]:PORT" or a bare "HOST" (port 8080). The port is decimal digits only,
    // 1-65535. False with a reason.
    static bool parseAddress(const std::string& text, std::string& host, int& port, std::string& error);

private:
    GameServer& m_server;
    std::unique_ptr<httplib::Server> m_http;
    int m_port = 0;
};

}  // namespace server

#pragma once

#include <string>

#include "server/GameServer.h"
#include "server/ServerTypes.h"

namespace server {

// The front end the client's HTTP stand-in calls directly for URLs aimed at the embedded server:
// the same core, the same reply bytes as the HTTP listener, no socket.
class InProcessAdapter {
public:
    struct Request {
        std::string method = "POST";
        std::string url;  // "http://127.0.0.1:8080/ZelbServer/services/Auth?wsdl" or just the path
        Headers headers;
        std::string body;
    };
    struct Response {
        int status = 0;
        Headers headers;
        std::string body;
        // Test faults: deliver after this much fake time, or never.
        int64_t delayMs = 0;
        bool dropped = false;
        // ... or twice. A Content-Length header other than the body's size is a fault too: the
        // client's transport reads it as a broken transfer.
        bool duplicated = false;
    };

    explicit InProcessAdapter(GameServer& server) : m_server(server) {}
    Response call(const Request& request);

private:
    GameServer& m_server;
};

}  // namespace server

#pragma once

#include <string>

#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/ServerTypes.h"

namespace server {

// The test hooks over HTTP: POST /_test/NAME with a JSON object, a JSON answer. Only the server
// started with --test-control has them (the listener hands these paths here); never the embedded
// game. Loopback peers only.
class TestEndpoints {
public:
    struct Options {
        // What fixtures/load and fixtures/reset load: the folder of the command line, or a plain
        // subfolder of it by name. Never a path from the request.
        std::string fixturesDirectory;
        // The clock the hooks set and advance; without it the clock hooks answer 404.
        SettableClock* clock = nullptr;
    };

    TestEndpoints(GameServer& server, Options options) : m_server(server), m_options(std::move(options)) {}

    static bool isTestPath(const std::string& path) { return path.rfind("/_test/", 0) == 0; }
    HttpReply handle(const HttpRequest& request);

private:
    GameServer& m_server;
    Options m_options;
};

}  // namespace server

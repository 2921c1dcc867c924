#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/ServerConfig.h"

namespace server {

struct EmbeddedOptions {
    // The game's writable folder for the server: server.sqlite3 and its lock live there. It is
    // created when missing.
    std::string dataDirectory;
    // The shipped fixture folder, loaded on the first start and again whenever its files change;
    // empty loads none.
    std::string fixturesDirectory;
    // The port the client is configured for; when it is taken (or 0), a free loopback port.
    int preferredPort = 8080;
    ServerConfig config;
    // The server clock; null for the system clock with the configured offset.
    const Clock* clock = nullptr;
    int listenerThreads = 2;
};

// The server inside the game's own process: its own threads, loopback only, one copy per data
// folder. The game links it; it links no game code.
class EmbeddedServer {
public:
    EmbeddedServer() = default;
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // False with a reason (the folder in use by another copy, a database or fixture fault, no port).
    bool start(const EmbeddedOptions& options, std::string& error);
    // Ends the listener's threads and closes the database; safe to call twice.
    void stop();
    bool running() const { return m_listener != nullptr; }
    int port() const { return m_port; }
    // "http://127.0.0.1:PORT"
    std::string url() const;
    // Whether this start loaded the fixtures (a first start or changed files).
    bool fixturesLoaded() const { return m_fixturesLoaded; }
    GameServer* core() { return m_core.get(); }

    // A fingerprint of a fixture folder's JSON files (names and bytes); "" when it cannot be read.
    static std::string fixtureFingerprint(const std::string& directory);
    static const char* databaseFileName() { return "server.sqlite3"; }

private:
    void release();

    int m_lockFd = -1;
    std::unique_ptr<SystemClock> m_systemClock;
    std::unique_ptr<GameServer> m_core;
    std::unique_ptr<HttpListener> m_listener;
    std::thread m_thread;
    int m_port = 0;
    bool m_fixturesLoaded = false;
};

}  // namespace server

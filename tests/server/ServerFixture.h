#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/InProcessAdapter.h"
#include "server/MethodTable.h"
#include "server/ServerConfig.h"
#include "server/Wire.h"

namespace servertest {

using server::Attributes;

// The settings of the worked examples: namespace http://ns.example, package com.quorvix.mlw, the
// test password, server time 2024-05-20 09:30:00.250.
server::ServerConfig exampleConfig();
int64_t exampleTimeMs();

// A core with the example settings on a private database (a failed open fails the test).
std::unique_ptr<server::GameServer> exampleCore(const server::Clock& clock);

// A parsed reply as the client reads it.
struct Reply {
    int status = 0;
    std::string body;
    std::string document;  // the inner document, decoded
    Attributes params;
    std::vector<Attributes> rows;
    int error() const;
    std::string param(const std::string& key) const;
};

// A request written exactly as the client writes it, at a payload level.
std::string clientBody(const std::string& method, const Attributes& params, const std::vector<Attributes>& rows,
                       int level, const server::ServerConfig& config);

// A core on a private database with the manual clock, spoken to through the in-process adapter the
// way the client speaks (pkcount kept as the client keeps it).
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a fresh core (for restart tests: the same database file).
    void startServer(const std::string& databasePath = ":memory:");
    Reply send(const std::string& method, Attributes params, const std::vector<Attributes>& rows = {},
               int level = 1);
    Reply sendRaw(const std::string& path, const std::string& body, const std::string& httpMethod = "POST");
    // The last request of send() once more, byte for byte (a client's retry of a lost reply).
    Reply sendAgain();
    // Logs in (a new account the first time) and returns the auth id.
    std::string login(const std::string& loginId, Reply* reply = nullptr);
    Reply sendAs(const std::string& authId, const std::string& method, Attributes params = {},
                 const std::vector<Attributes>& rows = {});
    // A temporary folder for database files and fixtures, removed at TearDown.
    const std::string& tempDir();
    // Loads the fixture set the server ships (server/fixtures).
    void loadShippedFixtures();
    // The held count of an item, -1 when the account has no row of it.
    int64_t itemCount(const std::string& authId, int id);
    // Writes a file into the temporary folder.
    void writeFile(const std::string& name, const std::string& text);

    server::ServerConfig m_config;
    server::ManualClock m_clock;
    std::unique_ptr<server::GameServer> m_server;
    std::unique_ptr<server::InProcessAdapter> m_adapter;
    int m_pkcount = 0;
    int m_logins = 0;
    server::InProcessAdapter::Request m_lastRequest;
    std::string m_lastMethod;
    std::string m_tempDir;
};

// The source tree (tests run from any folder).
std::string sourceDir();

Reply parseReply(int status, const std::string& body, const std::string& method, const server::ServerConfig& config);

}  // namespace servertest

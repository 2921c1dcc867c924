#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "kesto/KestoConfig.h"
#include "kesto/ServerManager.h"
#include "platform/Settings.h"
#include "tests/kesto/KestoFixture.h"
#include "tests/kesto/Receiver.h"
#include "tests/kesto/WireExamples.h"

namespace {

using namespace std::chrono_literals;
using kesto_test::Receiver;

// What the capture server saw of one request.
struct Captured {
    std::string method;
    std::string target;
    std::string version;
    std::multimap<std::string, std::string> headers;  // names as sent, the server's own left out
    std::string body;
};

// The real libcurl transport against a server started here on a free loopback port, which records
// every request and answers with the worked replies.
class ServerManagerLoopbackTest : public kesto_test::KestoFixture {
protected:
    void SetUp() override {
        KestoFixture::SetUp();
        engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
        platform::Settings::instance().set("serviceNamespace", kesto_test::kNamespace);
        m_server.Post("/ZelbServer/services/Auth",
                      [this](const httplib::Request& req, httplib::Response& res) {
                          Captured c{req.method, req.target, req.version, {}, req.body};
                          for (const auto& [name, value] : req.headers)
                              if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
                                  name != "LOCAL_PORT")
                                  c.headers.emplace(name, value);
                          {
                              std::lock_guard<std::mutex> lock(m_mutex);
                              m_captured.push_back(c);
                          }
                          const bool login = req.body.find("<login ") != std::string::npos;
                          res.set_content(login ? kesto_test::kLoginReply : kesto_test::kGameInfoReply,
                                          "text/xml; charset=utf-8");
                      });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_listener = std::thread([this] { m_server.listen_after_bind(); });
        // stop() before the listener runs would be lost and leave TearDown waiting for ever.
        for (long spin = 0; !m_server.is_running() && spin < 100000000; ++spin) std::this_thread::yield();
        ASSERT_TRUE(m_server.is_running());
        Kesto::KestoConfig::serverPort = m_port;
        receiver = engine::Retained<Receiver>(new Receiver());
        receiver->release();
    }

    void TearDown() override {
        engine::HttpClient::instance().reset();
        m_server.stop();
        if (m_listener.joinable()) m_listener.join();
        receiver.reset();
        KestoFixture::TearDown();
    }

    // Frames until `count` replies have been delivered, waiting for the worker between them.
    bool runUntil(std::size_t count) {
        while (receiver->replies.size() < count) {
            if (engine::HttpClient::instance().inFlight() == 0) return false;
            engine::HttpClient::instance().waitForCompletion(20s);
            tick();
        }
        return true;
    }

    std::vector<Captured> captured() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_captured;
    }

    engine::Retained<Receiver> receiver;
    int m_port = 0;

private:
    httplib::Server m_server;
    std::thread m_listener;
    std::mutex m_mutex;
    std::vector<Captured> m_captured;
};

// The first game-info and the first login of a fresh process at the game's level 1.
TEST_F(ServerManagerLoopbackTest, TheWireCarriesTheGoldenRequests) {
    kesto_test::sendWorkedRequests(*receiver);
    ASSERT_TRUE(runUntil(2));

    // The two transfers run side by side: the server may take them in either order.
    std::vector<Captured> seen = captured();
    ASSERT_EQ(seen.size(), 2u);
    std::stable_sort(seen.begin(), seen.end(), [](const Captured& a, const Captured& b) {
        return a.body.find("<login ") == std::string::npos && b.body.find("<login ") != std::string::npos;
    });
    const std::string* golden[] = {&kesto_test::kGameInfoRequest, &kesto_test::kLoginRequest};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "gameinfo" : "login");
        const Captured& c = seen[i];
        EXPECT_EQ(c.method, "POST");
        EXPECT_EQ(c.target, "/ZelbServer/services/Auth?wsdl");
        EXPECT_EQ(c.version, "HTTP/1.1");
        EXPECT_EQ(c.body, *golden[i]);
        // Host from the client, the library's three lines, nothing else (no Accept, no Expect).
        const std::multimap<std::string, std::string> expected{
            {"Host", "127.0.0.1:" + std::to_string(m_port)},
            {"Content-Type", "text/xml; charset=utf-8"},
            {"SOAPAction", "http://ns.example/Auth"},
            {"Content-Length", std::to_string(golden[i]->size())},
        };
        EXPECT_EQ(c.headers, expected);
    }
    EXPECT_EQ(seen[0].body.size(), 475u);
    EXPECT_EQ(seen[1].body.size(), 566u);

    // The worked replies come back parsed, each to its own request, in whichever order they ended.
    ASSERT_EQ(receiver->classes.size(), 2u);
    const std::size_t info = receiver->classes[0] == typeid(Kesto::GameInfoPacket) ? 0 : 1;
    const std::size_t login = 1 - info;
    EXPECT_EQ(receiver->classes[info], typeid(Kesto::GameInfoPacket));
    EXPECT_EQ(receiver->replies[info].params.at("GM_DOWNURL"), "http://127.0.0.1:8080/download");
    EXPECT_EQ(receiver->replies[info].params.at("GM_VER"), "7");
    EXPECT_EQ(receiver->classes[login], typeid(Kesto::LoginPacket));
    EXPECT_EQ(receiver->replies[login].params.at("authid"), "9f3c2a7d5e814b06a1c4e2f7b3d90a58");
    EXPECT_TRUE(receiver->replies[login].hasMethodElement());
    EXPECT_TRUE(Kesto::g_ServerManager.notiList.empty());
}

}  // namespace

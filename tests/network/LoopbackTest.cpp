// The main road over a real socket: the network layer, the server library and libcurl against the
// local game server's HTTP front end on a free loopback port.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "server/HttpListener.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

using namespace std::chrono_literals;

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

class LoopbackTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        m_listener = std::make_unique<server::HttpListener>(*m_server);
        std::string error;
        ASSERT_TRUE(m_listener->bind("127.0.0.1", 0, false, error)) << error;
        m_thread = std::thread([this] { m_listener->run(); });
        m_listener->waitUntilReady();
        engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
    }
    void TearDown() override {
        engine::HttpClient::instance().reset();
        m_listener->stop();
        m_thread.join();
        NetworkFixture::TearDown();
    }

    std::unique_ptr<server::HttpListener> m_listener;
    std::thread m_thread;
};

TEST_F(LoopbackTest, AJobRunsOverTheSocket) {
    const tagItemList gold{1, 1, 1001, 0, 250};
    // The layer writes the game's port when it opens; this server listens where the system put it.
    startJob(2, {[this](CNetworkLayer& l) {
                     Kesto::KestoConfig::serverPort = m_listener->port();
                     l.Send_GameInfo();
                 },
                 [](CNetworkLayer& l) { l.Send_Login(data()->PlayerID); },
                 [](CNetworkLayer& l) { l.Send_Device(); },
                 [&](CNetworkLayer& l) { l.Send_ItemsData(data()->AuthID, {gold}); },
                 [](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 1001); }});
    ASSERT_TRUE(runOnTheWorker());
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(data()->NetErr, 0);
    EXPECT_FALSE(data()->AuthID.empty());
    EXPECT_EQ(methodsSent(),
              (std::vector<std::string>{"gameinfo", "login", "devicedata", "itemsdata", "itemsinfo"}));
    for (const server::RequestLogEntry& entry : control().requestLog().entries()) {
        EXPECT_EQ(entry.frontEnd, "http") << entry.method;
        EXPECT_EQ(entry.level, 1) << entry.method;  // the game's Base64 payloads
        EXPECT_EQ(entry.error, 0) << entry.method;
        EXPECT_EQ(entry.strictFindings, std::vector<std::string>{}) << entry.method;
    }
    EXPECT_TRUE(Kesto::g_ServerManager.notiList.empty());
}

}  // namespace
}  // namespace network_test

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "kesto/KestoConfig.h"
#include "kesto/ServerManager.h"
#include "kesto/packets/GameInfoPacket.h"
#include "kesto/packets/ItemsInfoPacket.h"
#include "kesto/packets/LoginPacket.h"
#include "platform/DesktopJavaSide.h"
#include "platform/Settings.h"
#include "platform/Testing.h"
#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"
#include "server/InProcessAdapter.h"
#include "tests/kesto/KestoFixture.h"
#include "tests/kesto/Receiver.h"
#include "tests/kesto/WireExamples.h"
#include "tests/support/InProcessRequest.h"

namespace {

using kesto_test::Receiver;

const char kPassword[] = "TEST_PASSWORD_16";
const char kDefaultKey[] = "abcdef1234ABCDEF";
const char kPayloadKey[] = "0123456789abcdef";

server::ServerConfig serverConfig() {
    server::ServerConfig config;
    config.serviceNamespace = kesto_test::kNamespace;
    config.loginPassword = kPassword;
    config.defaultKey = kDefaultKey;
    config.payloadKey = kPayloadKey;
    config.adminLoginId = "admin-account";
    return config;
}

// The server library against the local game server, in process: the HTTP client's manual transport
// hands every request to the server's in-process front end.
class KestoLocalServerTest : public kesto_test::KestoFixture {
protected:
    void SetUp() override {
        KestoFixture::SetUp();
        // The desktop cipher is the one the server shares.
        platform::testing::resetAll();
        platform::DesktopJavaSide::install();
        platform::Settings::instance().set("serviceNamespace", kesto_test::kNamespace);
        platform::Settings::instance().set("KestoDefaultKey", kDefaultKey);
        Kesto::KestoConfig::gameID = "100000000";

        m_server = std::make_unique<server::GameServer>(serverConfig(), m_clock);
        std::string error;
        ASSERT_TRUE(m_server->open(":memory:", error)) << error;
        m_adapter = std::make_unique<server::InProcessAdapter>(*m_server);
        receiver = engine::Retained<Receiver>(new Receiver());
        receiver->release();
    }
    void TearDown() override {
        receiver.reset();
        KestoFixture::TearDown();
    }

    // Serves every pending request and runs the frame that delivers the replies.
    void serve() {
        http().serveAll([this](const engine::HttpRequestRecord& record) {
            server::InProcessAdapter::Response response =
                m_adapter->call(game::testing::toServerRequest(record));
            return engine::HttpReply::withStatus(response.status, response.body);
        });
        tick();
    }

    // Sends one packet and returns its reply.
    Kesto::BasePacket roundTrip(Kesto::BasePacket& packet) {
        receiver->replies.clear();
        receiver->send(packet);
        serve();
        EXPECT_EQ(receiver->replies.size(), 1u) << packet.method;
        return receiver->replies.empty() ? Kesto::BasePacket() : receiver->replies[0];
    }

    server::ManualClock m_clock{1716197400250};  // 2024-05-20 09:30:00.250
    std::unique_ptr<server::GameServer> m_server;
    std::unique_ptr<server::InProcessAdapter> m_adapter;
    engine::Retained<Receiver> receiver;
};

TEST_F(KestoLocalServerTest, EveryPayloadLevelRoundTrips) {
    struct Case {
        const char* name;
        int level;
        std::string secretKey;
    };
    const Case cases[] = {{"plain", 0, ""},
                          {"Base64", 1, ""},
                          {"AES, built-in key", 2, ""},
                          {"AES, payload key", 2, kPayloadKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kesto::KestoConfig::secretLevel = c.level;
        Kesto::KestoConfig::secretKey = c.secretKey;

        Kesto::GameInfoPacket info = kesto_test::exampleGameInfo();
        Kesto::BasePacket infoReply = roundTrip(info);
        EXPECT_TRUE(infoReply.hasMethodElement());
        EXPECT_EQ(infoReply.getError(), 0);
        EXPECT_EQ(infoReply.params["GM_VER"], "7");
        EXPECT_EQ(infoReply.getTime(), "2024-05-20 09:30:00.250");

        Kesto::LoginPacket login = kesto_test::exampleLogin();
        Kesto::BasePacket loginReply = roundTrip(login);
        ASSERT_TRUE(loginReply.hasMethodElement());
        ASSERT_EQ(loginReply.getError(), 0);
        const std::string authId = loginReply.params["authid"];
        EXPECT_FALSE(authId.empty());

        Kesto::ItemsInfoPacket items;
        items.setAuthId(authId);
        items.setCategory(0);
        Kesto::BasePacket itemsReply = roundTrip(items);
        EXPECT_TRUE(itemsReply.hasMethodElement());
        EXPECT_EQ(itemsReply.getError(), 0);

        // The server's refusal reaches the handler as an error, not as a missing reply.
        Kesto::ItemsInfoPacket stale;
        stale.setAuthId("not-a-session");
        EXPECT_EQ(roundTrip(stale).getError(), 10003);
    }
    EXPECT_TRUE(Kesto::g_ServerManager.notiList.empty());
}

#ifdef KESTO_CLI_PATH
// kesto-cli post against the server's HTTP front end on a free loopback port.
TEST(KestoCliPost, SendsThroughTheLibraryAndPrintsTheReply) {
    server::ManualClock clock{1716197400250};
    server::GameServer game(serverConfig(), clock);
    std::string error;
    ASSERT_TRUE(game.open(":memory:", error)) << error;
    server::HttpListener listener(game);
    ASSERT_TRUE(listener.bind("127.0.0.1", 0, false, error)) << error;
    std::thread serving([&] { listener.run(); });
    listener.waitUntilReady();

    // Standard error joins the output only when asked for.
    auto run = [&](const std::string& arguments, int& status, const std::string& environment = "",
                   bool withErrors = false) {
        const std::string command = std::string("MARLOWIND_LOGINPASSWORD=") + kPassword + " " + environment +
                                    " " + KESTO_CLI_PATH + " post --namespace " + kesto_test::kNamespace +
                                    " --limit 20 " + "http://127.0.0.1:" + std::to_string(listener.port()) +
                                    " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return out;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        status = ::pclose(pipe);
        return out;
    };
    int status = -1;
    std::string out = run("gameinfo appid=com.quorvix.mlw gameid=100000000 marketid=1", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("method: gameinfo\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  GM_VER = 7\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  time = 2024-05-20 09:30:00.250\n"), std::string::npos) << out;

    out =
        run("--login-password login appid=com.quorvix.mlw authtype=1 gameid=100000000 gamever=7 "
            "loginid=g0123456789 marketid=1",
            status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("  firstlogin = 1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find(kPassword), std::string::npos);

    // Level 2 under the payload key, both ways.
    out = run("--level 2 --payload-key gameinfo appid=com.quorvix.mlw gameid=100000000 marketid=1", status,
              std::string("MARLOWIND_PAYLOADKEY=") + kPayloadKey);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("  GM_VER = 7\n"), std::string::npos) << out;
    // A key that is not 16 bytes: nothing is sent, and the tool says why.
    out =
        run("--level 2 --payload-key gameinfo gameid=100000000", status, "MARLOWIND_PAYLOADKEY=short", true);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("no request: the level-2 payload cannot be encrypted"), std::string::npos) << out;

    // A reply the library never delivers: said so, and a failure status.
    out = run("fileinfo authid=x category=1", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("no reply delivered"), std::string::npos) << out;

    listener.stop();
    serving.join();
}
#endif

}  // namespace

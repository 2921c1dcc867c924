// The game's HTTP client routed to the local server in this process, with no socket: the network
// layer, the server library and the engine's worker thread as the game runs them.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/RoutedHttpTransport.h"
#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

using namespace std::chrono_literals;

CGlobalData* data() {
    return CGlobalData::get_Instance();
}

class RoutedTransportTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        m_route = std::make_unique<server::InProcessAdapter>(*m_server);
        auto route = [this](const engine::HttpRequestRecord& record) -> std::optional<engine::HttpReply> {
            server::InProcessAdapter::Response response =
                m_route->call(game::testing::toServerRequest(record));
            if (response.dropped) return std::nullopt;
            return engine::HttpReply::withStatus(response.status, response.body);
        };
        engine::HttpClient::instance().setTransport(
            std::make_shared<engine::RoutedHttpTransport>("http://127.0.0.1:8080/", route));
    }
    void TearDown() override {
        engine::HttpClient::instance().reset();
        m_route.reset();
        NetworkFixture::TearDown();
    }
    std::unique_ptr<server::InProcessAdapter> m_route;
};

TEST_F(RoutedTransportTest, AJobRunsAgainstTheServerInThisProcess) {
    const tagItemList gold{1, 1, 1001, 0, 250};
    startJob(2, {[](CNetworkLayer& l) { l.Send_GameInfo(); },
                 [](CNetworkLayer& l) { l.Send_Login(data()->PlayerID); },
                 [&](CNetworkLayer& l) { l.Send_ItemsData(data()->AuthID, {gold}); },
                 [](CNetworkLayer& l) { l.Send_ItemsInfo(data()->AuthID, 0, 1001); }});
    ASSERT_TRUE(runOnTheWorker());
    EXPECT_EQ(opener->reports(), (std::vector<std::string>{"post:1"}));
    EXPECT_EQ(data()->NetErr, 0);
    EXPECT_EQ(data()->GetHoldItem(1001), 250);
    EXPECT_EQ(methodsSent(), (std::vector<std::string>{"gameinfo", "login", "itemsdata", "itemsinfo"}));
    for (const server::RequestLogEntry& entry : control().requestLog().entries()) {
        EXPECT_EQ(entry.frontEnd, "in-process") << entry.method;
        EXPECT_EQ(entry.strictFindings, std::vector<std::string>{}) << entry.method;
    }
}

// A request for any other address has no route (and no fallback here): it fails as an unreachable
// server does, and the engine hands the failure to its completion.
TEST_F(RoutedTransportTest, OtherAddressesFailWithoutAFallback) {
    engine::Retained<engine::HttpRequest> request(new engine::HttpRequest());
    request->release();
    request->setMethod(engine::HttpMethod::Get);
    request->setUrl("http://127.0.0.2:9/elsewhere");
    std::string failure;
    bool done = false;
    request->onComplete([&](engine::HttpClient*, engine::HttpResponse* response) {
        done = true;
        failure = response->succeeded() ? "succeeded" : response->errorText();
    });
    engine::HttpClient::instance().send(request.get());
    for (int i = 0; i < 100 && !done; ++i) {
        engine::HttpClient::instance().waitForCompletion(5s);
        tick();
    }
    EXPECT_TRUE(done);
    EXPECT_NE(failure.find("no route"), std::string::npos) << failure;
}

}  // namespace
}  // namespace network_test

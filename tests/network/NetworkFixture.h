#pragma once

// The network layer against the local game server, in process: the HTTP client's manual transport
// hands every request to the server's in-process front end, the server's transport faults (a delay
// in fake time, a drop) are played out on the client's virtual clock, and a test opener stands
// where a screen would.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CPopupFrame.h"
#include "core/CPopupOpener.h"
#include "engine/base/StringValue.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Notifications.h"
#include "engine/scene/Scene.h"
#include "kesto/KestoConfig.h"
#include "kesto/ReplyReader.h"
#include "kesto/ServerManager.h"
#include "kesto/Testing.h"
#include "network/CNetworkLayer.h"
#include "network/CallNetwork.h"
#include "platform/Settings.h"
#include "platform/WallClock.h"
#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/InProcessAdapter.h"
#include "server/Wire.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InProcessRequest.h"

namespace network_test {

inline constexpr char kNamespace[] = "http://ns.example";
inline constexpr char kPassword[] = "TEST_PASSWORD_16";
inline constexpr char kAdminId[] = "admin-account";
inline constexpr char kPlayerId[] = "g0123456789";
inline constexpr char kFriendId[] = "g0000000042";
inline constexpr char kChannel[] = "TestNoti";
inline constexpr int kOpenerId = 77;

// Where a screen would stand: it answers the layer's end calls and hears its channel.
class TestOpener : public engine::Layer, public CPopupOpener {
public:
    static TestOpener* create() { return engine::createObject<TestOpener>(); }
    bool init() override {
        if (!Layer::init()) return false;
        engine::Notifications::instance().observe(this, engine::handler(&TestOpener::onNoti), kChannel);
        return true;
    }
    void onNoti(engine::Object* value) {
        if (auto* text = dynamic_cast<engine::StringValue*>(value)) posts.push_back(text->text());
    }
    void CloseNetEnd() override { ++netEnds; }
    void ClosePopup(int kind) override { popupCloses.push_back(kind); }
    void CloseEnd(int result) override { endResults.push_back(result); }

    int busy = 0;
    CPausedTargets paused;
    std::vector<std::string> posts;
    int netEnds = 0;
    std::vector<int> popupCloses;
    std::vector<int> endResults;

    // Every report the layer gave, in one text: "post:1", "netend", "popup:0", "end:1".
    std::vector<std::string> reports() const {
        std::vector<std::string> all;
        for (const std::string& p : posts) all.push_back("post:" + p);
        for (int i = 0; i < netEnds; ++i) all.push_back("netend");
        for (int k : popupCloses) all.push_back("popup:" + std::to_string(k));
        for (int r : endResults) all.push_back("end:" + std::to_string(r));
        return all;
    }
};

// A job made of steps in the tests: even step 2k runs steps[k]; the step after the last ends.
struct ScriptedJob {
    static std::vector<std::function<void(CNetworkLayer&)>>& steps() {
        static std::vector<std::function<void(CNetworkLayer&)>> s;
        return s;
    }
    static bool run(CNetworkLayer& layer) {
        const int step = CNetworkLayer::G_Data()->NetStep;
        if (step < 0 || step % 2 != 0) return false;
        const std::size_t index = static_cast<std::size_t>(step / 2);
        if (index >= steps().size()) return true;
        steps()[index](layer);
        return false;
    }
};

class NetworkFixture : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        Kesto::testing::resetAll();
        platform::Settings& settings = platform::Settings::instance();
        settings.set("serviceNamespace", kNamespace);
        settings.set("LoginPassword", kPassword);
        settings.set("AdminLoginId", kAdminId);
        settings.set("PayloadKey", "0123456789abcdef");

        server::ServerConfig config;
        config.serviceNamespace = kNamespace;
        config.loginPassword = kPassword;
        config.adminLoginId = kAdminId;
        config.requestLog = true;
        // Every request is also rebuilt as the client should write it and compared byte for byte.
        config.strict = server::StrictMode::Log;
        m_server = std::make_unique<server::GameServer>(config, m_serverClock);
        std::string error;
        ASSERT_TRUE(m_server->open(":memory:", error)) << error;
        m_adapter = std::make_unique<server::InProcessAdapter>(*m_server);

        CGlobalData* data = CGlobalData::get_Instance();
        data->PlayerID = kPlayerId;
        data->FriendID = kFriendId;
        data->PackageName = "com.quorvix.mlw";
        data->ServerHost = "127.0.0.1";

        scene = startScene();
        opener = TestOpener::create();
        scene->addChild(opener.get());
        tick();
    }

    void TearDown() override {
        for (int code = 0; code < CNetworkLayer::kJobCount; ++code) CNetworkLayer::SetJob(code, nullptr);
        ScriptedJob::steps().clear();
        opener = nullptr;
        scene = nullptr;
        m_adapter.reset();
        Kesto::testing::resetAll();
        Kesto::KestoConfig::secretLevel = 0;
        Kesto::KestoConfig::gameID.clear();
        Kesto::KestoConfig::secretKey.clear();
        GameHarness::TearDown();
        m_server.reset();
    }

    server::TestControl& control() { return m_server->testControl(); }
    // The server's clock (the game's follows it at the next game-info reply).
    server::ManualClock& serverClock() { return m_serverClock; }
    std::vector<server::RequestLogEntry> requests(const std::string& method) {
        return control().requestLog().find(method);
    }
    std::vector<std::string> methodsSent() {
        std::vector<std::string> names;
        for (const server::RequestLogEntry& entry : control().requestLog().entries())
            names.push_back(entry.method);
        return names;
    }

    // Runs `code` as a scripted job under a layer opened by the test opener.
    CNetworkLayer* startJob(int code, std::vector<std::function<void(CNetworkLayer&)>> steps) {
        ScriptedJob::steps() = std::move(steps);
        CNetworkLayer::SetJob(code, &ScriptedJob::run);
        return open(code);
    }
    CNetworkLayer* open(int code, int openerId = kOpenerId) {
        NetOpener who;
        who.node = opener.get();
        who.name = kChannel;
        who.id = openerId;
        who.busy = &opener->busy;
        who.paused = &opener->paused;
        layer = CallNetwork(who, code);
        return layer.get();
    }

    // One frame: the server answers what came in, due delayed replies are delivered, then the frame.
    void frame() {
        serve();
        tick();
    }
    void run(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) frame();
    }
    // Frames until the condition holds (at most `limit` seconds); false when it never did.
    bool runUntil(const std::function<bool()>& done, double limit = 30) {
        const long frames = std::lround(limit / kFrame);
        for (long i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // With a transport on the client's worker thread (a socket, a route in process): frames until
    // the layer is gone, waiting for the worker whenever a request is out.
    bool runOnTheWorker() {
        engine::HttpClient& client = engine::HttpClient::instance();
        for (int i = 0; i < 2000; ++i) {
            if (layerGone()) return true;
            if (client.inFlight() > 0) client.waitForCompletion(std::chrono::seconds(5));
            tick();
        }
        return layerGone();
    }

    bool layerGone() const { return opener->childByTag(CNetworkLayer::kTag) == nullptr; }
    engine::Node* errorBox() const {
        engine::Node* net = opener->childByTag(CNetworkLayer::kTag);
        return net ? net->childByTag(CNetworkLayer::kErrorBoxTag) : nullptr;
    }
    // Closes the error box the way a player does (the back key), and lets its shrink run.
    void closeErrorBox() {
        key(engine::KeyCode::Back);
        run(0.3);
    }

    // The reply the server gave, changed on its way to the client (a fault of the transport).
    std::function<void(std::string& document)> editReply;

    std::unique_ptr<server::GameServer> m_server;
    engine::Retained<engine::Scene> scene;
    engine::Retained<TestOpener> opener;
    engine::Retained<CNetworkLayer> layer;

private:
    struct Held {
        std::uint64_t id;
        std::int64_t dueMs;
        engine::HttpReply reply;
    };

    static std::int64_t nowMs() { return platform::WallClock::nowMs(); }

    void serve() {
        engine::ManualHttp& manual = http();
        for (std::size_t i = 0; i < manual.pending();) {
            const engine::HttpRequestRecord record = manual.request(i);
            if (m_seen.count(record.id)) {
                ++i;
                continue;
            }
            m_seen.insert(record.id);
            server::InProcessAdapter::Response response =
                m_adapter->call(game::testing::toServerRequest(record));
            // A body shorter than its announced length is a broken transfer to libcurl.
            const bool cutShort = announcedLength(response) != response.body.size();
            if (editReply) changeReply(response.body);
            engine::HttpReply reply = engine::HttpReply::withStatus(response.status, response.body);
            if (cutShort) reply = engine::HttpReply::failure("transfer closed with bytes remaining to read");
            if (response.dropped) {
                ++i;
            } else if (response.delayMs > 0) {
                m_held.push_back({record.id, nowMs() + response.delayMs, reply});
                ++i;
            } else {
                manual.complete(i, reply);
                // The same completion once more, as the client's transport would hand it on.
                if (response.duplicated) {
                    engine::postToMainThread([tag = record.tag, body = response.body] {
                        Kesto::g_ServerManager.Recv_DataPacket(Kesto::ReplyReader::unwrap(body), nullptr, tag);
                    });
                }
            }
        }
        for (auto it = m_held.begin(); it != m_held.end();) {
            if (it->dueMs > nowMs()) {
                ++it;
                continue;
            }
            for (std::size_t i = 0; i < manual.pending(); ++i) {
                if (manual.request(i).id == it->id) {
                    manual.complete(i, it->reply);
                    break;
                }
            }
            it = m_held.erase(it);
        }
    }

    static std::size_t announcedLength(const server::InProcessAdapter::Response& response) {
        for (const auto& [name, value] : response.headers) {
            if (name == "Content-Length") return static_cast<std::size_t>(std::stoull(value));
        }
        return response.body.size();
    }

    void changeReply(std::string& body) {
        const server::PayloadKeys keys;
        std::string document = server::replyDocumentOf(body, keys);
        if (document.empty()) return;
        const std::size_t open = body.find("<ns:return>");
        const std::size_t close = body.find("</ns:return>");
        if (open == std::string::npos || close == std::string::npos) return;
        editReply(document);
        std::string payload;
        server::encodeReplyPayload(document, server::PayloadForm::Base64, keys, payload);
        const std::size_t start = open + std::string("<ns:return>").size();
        body.replace(start, close - start, payload);
    }

    server::ManualClock m_serverClock{1716197400250};  // 2024-05-20 09:30:00.250
    std::unique_ptr<server::InProcessAdapter> m_adapter;
    std::set<std::uint64_t> m_seen;
    std::vector<Held> m_held;
};

}  // namespace network_test

#pragma once

// The game as a player meets it, in one test process: the application delegate launched as the
// desktop program launches it, the real HTTP client (libcurl) over loopback to the embedded local
// server, whose database lives in a fresh data folder beside the game's own files. The player acts
// only through the console runner's commands (taps, keys and typed text at widget paths) and the
// virtual clock; the server's clock follows the game's wall clock.
//
// Restart() ends the "process" (the HTTP client, the server, every singleton) and starts it again on
// the same data folder, as a player who closes the game and opens it later.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameServerStart.h"
#include "core/CGlobalData.h"
#include "core/CPopupFrame.h"
#include "engine/base/Files.h"
#include "engine/net/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/runner/ConsoleRunner.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "kesto/Testing.h"
#include "network/CNetworkLayer.h"
#include "network/NetworkJobs.h"
#include "platform/DesktopJavaSide.h"
#include "platform/HttpSettings.h"
#include "platform/NativeEntries.h"
#include "platform/Settings.h"
#include "platform/plugins/DesktopPlugins.h"
#include "scenes/CLobby.h"
#include "server/Clock.h"
#include "server/EmbeddedServer.h"
#include "server/GameServer.h"
#include "tests/support/GameHarness.h"

namespace road_test {

using namespace std::chrono_literals;

// 2025-03-10 09:00:00 UTC, a Monday: far from a day's or a month's edge.
inline constexpr std::int64_t kFirstMorningMs = 1741597200000;
inline constexpr std::int64_t kDayMs = 24 * 3600 * 1000;
inline constexpr char kPlayerId[] = "g0123456789";

class RoadFixture : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        char pattern[] = "/tmp/marlowind-road-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        ASSERT_NE(dir, nullptr);
        m_dataDir = std::string(dir) + "/";
        m_serverClock.set(kFirstMorningMs);
        StartGame(kFirstMorningMs);
    }

    void TearDown() override {
        EndGame();
        GameHarness::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    // ---- The "process" ---------------------------------------------------------------------

    // What the desktop program does before its loop: settings, the embedded server on the data
    // folder (any free port), HTTP limits, the desktop Java side and plug-ins, the job table, the
    // device data and the launch. The wall clock starts at `nowMs`.
    void StartGame(std::int64_t nowMs) {
        wallClock().setNowMs(nowMs);
        m_serverClock.set(nowMs);
        useSeededRandom(20250310);
        platform::Settings& settings = platform::Settings::instance();
        ASSERT_TRUE(settings.loadFile(sourceDir() + "/config/settings.json"));
        settings.set("ServerPort", "0");
        settings.set("DeviceLanguage", "en");
        settings.set("DeviceCountry", "US");
        settings.set("SignInPlayerId", m_signInId);
        engine::Files::instance().setWritableDir(m_deviceDir.empty() ? m_dataDir : m_deviceDir);

        server::EmbeddedOptions options;
        options.dataDirectory = m_dataDir + "server";
        options.fixturesDirectory = sourceDir() + "/server/fixtures";
        options.preferredPort = 0;
        options.clock = &m_serverClock;
        options.listenerThreads = 1;
        for (const std::string& name : server::ServerConfig::settingNames())
            if (settings.has(name)) options.config.set(name, settings.text(name));
        options.config.requestLog = true;
        m_server = std::make_unique<server::EmbeddedServer>();
        std::string error;
        ASSERT_TRUE(m_server->start(options, error)) << error;
        settings.set("ServerHost", "127.0.0.1");
        settings.set("ServerPort", std::to_string(m_server->port()));

        engine::HttpClient::instance().setTransport(std::make_shared<engine::CurlHttpTransport>());
        platform::applyHttpSettings();
        platform::DesktopJavaSide::install();
        platform::plugins::DesktopPlugins::install();
        InstallJobs();
        DesktopStartSetup();
        m_app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(engine::Runtime::instance().launch(*m_app));
    }

    // The end of the program: the client stops, then the server; no game state is kept in memory.
    void EndGame() {
        engine::HttpClient::instance().reset();
        for (int code = 0; code < CNetworkLayer::kJobCount; ++code) CNetworkLayer::SetJob(code, nullptr);
        if (m_server) {
            m_requestsBefore += Requests().size();
            m_server->stop();
            m_server.reset();
        }
        m_app.reset();
        Kesto::testing::resetAll();
    }

    // The game closed and opened again on the same data folder, the clock at `nowMs`.
    void Restart(std::int64_t nowMs) {
        EndGame();
        GameHarness::TearDown();
        GameHarness::SetUp();
        StartGame(nowMs);
    }
    // The same, on an empty data folder: a first run on a new server.
    void FreshGame() {
        EndGame();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
        std::filesystem::create_directories(m_dataDir, ec);
        GameHarness::TearDown();
        GameHarness::SetUp();
        m_requestsBefore = 0;
        StartGame(kFirstMorningMs);
    }

    // ---- Time ---------------------------------------------------------------------------------

    // One frame. While a request is out the loop first waits (in real time, bounded) for the
    // loopback server's reply, so that the virtual clock never runs ahead of the socket.
    void Frame() {
        engine::HttpClient& http = engine::HttpClient::instance();
        if (http.inFlight() > 0) http.waitForCompletion(10s);
        m_serverClock.set(wallClock().nowMs());
        tick();
    }
    // Frames until the condition holds, at most `limit` seconds of game time.
    bool Until(const std::function<bool()>& done, double limit = 60) {
        const long frames = static_cast<long>(limit * 60);
        for (long i = 0; i < frames; ++i) {
            if (done() || engine::Runtime::instance().quitRequested()) return done();
            Frame();
        }
        return done();
    }
    void Wait(double seconds) {
        const long frames = static_cast<long>(seconds * 60);
        for (long i = 0; i < frames; ++i) Frame();
    }
    // Game time that runs without waiting for the socket: a reply held back by the server stays
    // out while the game's own time-out runs.
    void WaitWithoutTheSocket(double seconds) {
        const long frames = static_cast<long>(seconds * 60);
        for (long i = 0; i < frames; ++i) {
            m_serverClock.set(wallClock().nowMs());
            tick();
        }
    }

    // ---- The player's hands ----------------------------------------------------------------

    // One console command as a player types it; a tap or a press that finds no node, or that
    // nothing takes, fails the test.
    std::string Do(const std::string& line) {
        std::ostringstream out;
        EXPECT_TRUE(m_runner.execute(line, out)) << line;
        const std::string answer = out.str();
        EXPECT_EQ(answer.find("no node at"), std::string::npos) << line << ": " << answer;
        EXPECT_EQ(answer.find("nothing took it"), std::string::npos) << line << ": " << answer;
        return answer;
    }
    // Taps a node by its path, then lets a frame pass.
    void Tap(const std::string& path) {
        Do("tap " + path);
        Frame();
    }

    // ---- What the screen shows ---------------------------------------------------------------

    static engine::Scene* Running() { return engine::Runtime::instance().runningScene(); }
    // The first node of type T in the running scene (depth first), or null.
    template <class T>
    static T* Shown() {
        engine::Scene* scene = Running();
        return scene ? FindBelow<T>(scene) : nullptr;
    }
    template <class T>
    static T* FindBelow(engine::Node* node) {
        if (auto* hit = dynamic_cast<T*>(node)) return hit;
        for (engine::Node* child : node->children())
            if (T* hit = FindBelow<T>(child)) return hit;
        return nullptr;
    }
    template <class T>
    bool UntilShown(double limit = 60) {
        return Until([] { return Shown<T>() != nullptr; }, limit);
    }
    std::string Tree() {
        std::ostringstream out;
        m_runner.execute("tree", out);
        return out.str();
    }

    // ---- The server ----------------------------------------------------------------------------

    server::TestControl& Control() { return m_server->core()->testControl(); }
    std::vector<server::RequestLogEntry> Requests() { return Control().requestLog().entries(); }
    std::vector<std::string> Methods() {
        std::vector<std::string> names;
        for (const server::RequestLogEntry& entry : Requests()) names.push_back(entry.method);
        return names;
    }
    std::size_t Count(const std::string& method) { return Control().requestLog().find(method).size(); }

    static CGlobalData* G() { return CGlobalData::get_Instance(); }
    // The cards the lobby opens by itself on the day's first visit (notices, attendance, the
    // first gift), each closed by its cross as it comes; their types in order.
    std::vector<std::string> CloseTheDaysCards() {
        std::vector<std::string> seen;
        for (int i = 0; i < 8; ++i) {
            Wait(2);
            CPopupFrame* card = Card();
            if (card == nullptr) break;
            seen.push_back(card->typeName());
            Wait(0.6);
            CloseCard();
            Wait(0.5);
        }
        return seen;
    }
    // The card on top closed as a player does: a notice by its OK, the others by their cross.
    void CloseCard() {
        CPopupFrame* card = Card();
        Do(card != nullptr && std::string(card->typeName()) == "CPopupWebview" ? "tap Btn_ok" : "tap Btn_exit");
        Frame();
    }
    static CPopupFrame* Card() {
        engine::Node* lobby = Shown<CLobby>();
        if (lobby == nullptr) return nullptr;
        for (engine::Node* child : lobby->children())
            if (auto* popup = dynamic_cast<CPopupFrame*>(child)) return popup;
        return nullptr;
    }
    // Every count the player holds, as the game has it from the server's replies.
    static std::map<int, int> Holdings() {
        std::map<int, int> held;
        for (int id : {1, 2, 3, 4, 5, 7, 4000, 4001}) held[id] = G()->GetHoldItem(id);
        for (int id = 1001; id <= 1158; ++id) held[id] = G()->GetHoldItem(id);
        for (int id = 2001; id <= 2008; ++id) held[id] = G()->GetHoldItem(id);
        return held;
    }

    std::string m_dataDir;
    // The device the game starts on: its own folder (settings files, device id; empty: the data
    // folder) and the account its sign-in reports. The server's folder stays the data folder's.
    std::string m_deviceDir;
    std::string m_signInId = kPlayerId;
    server::ManualClock m_serverClock{kFirstMorningMs};
    std::unique_ptr<server::EmbeddedServer> m_server;
    std::unique_ptr<AppDelegate> m_app;
    engine::ConsoleRunner m_runner;
    std::size_t m_requestsBefore = 0;
};

}  // namespace road_test

#pragma once

// The friends and ranking screens against the local server in process, with several accounts:
// Become(who) is the game started afresh as that player (the title's start-up requests run), so a
// test can act as one player and look as another. Open<P>() puts a screen over the test opener
// as the lobby opens it, Settle() runs frames until no request is out over it, Tap() touches a
// node in its middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/base/Files.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "platform/Settings.h"
#include "scenes/CPopupNoti.h"
#include "tests/network/JobRun.h"

namespace social_test {

struct Player {
    const char* id;
    const char* nick;
};
inline const Player kAlice = {network_test::kPlayerId, "Alice"};
inline const Player kBob = {network_test::kFriendId, "Bobby"};
inline const Player kCara = {"g0000000043", "Carla"};

class SocialFixture : public network_test::JobRun {
protected:
    void SetUp() override {
        JobRun::SetUp();
        if (HasFatalFailure()) return;
        LoadStartupSpriteSheets();
        // The friends' fish swim where a fixed seed sends them.
        useSeededRandom(49);
        setServerTime(Now());
        writeTempFile("social/accounts.json", "{\"accounts\": [" + Accounts() + "]}");
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(tempDir() + "/social", error)) << error;
        ASSERT_TRUE(platform::Settings::instance().loadFile(sourceDir() + "/config/settings.json"));
    }

    void TearDown() override {
        m_renderer.reset();
        JobRun::TearDown();
    }

    // The running scene drawn offscreen, kept as the build's test output NAME (for a person to
    // look at).
    void Shot(const char* name) {
        if (!m_renderer) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            engine::Files::instance().addSearchDir(sourceDir() + "/res");
            ASSERT_TRUE(engine::Fonts::instance().loadTable());
            m_renderer = engine::SdlRenderer::createOffscreen(800, 480);
            ASSERT_NE(m_renderer, nullptr);
        }
        m_renderer->drawScene(*scene);
        EXPECT_TRUE(m_renderer->savePng(std::string(MARLOWIND_TEST_OUTPUT_DIR) + "/" + name));
    }

    // The accounts of the test, as entries of the server's accounts fixture.
    virtual std::string Accounts() const {
        return Account(kAlice) + ", " + Account(kBob) + ", " + Account(kCara);
    }
    virtual std::string Now() const { return "2024-05-20 09:30:00"; }
    // An account; every one has its row on the board that suggested players come from, as a
    // player who has logged in once has.
    static std::string Account(const Player& who, const std::string& more = "") {
        return std::string("{\"loginId\": \"") + who.id + "\", \"nickname\": \"" + who.nick + "\"" +
               (more.empty() ? ", \"ranks\": [{\"category\": 35, \"score\": 0}]" : ", " + more) + "}";
    }
    // The saved objects of an aquarium: the first `tanks` tanks owned, and kept fish of 30 cm and
    // food 4, each a (tank, fish code).
    static std::string Aquarium(int tanks, const std::vector<std::pair<int, int>>& fish) {
        std::string out = R"({"type": 10, "name": "AquaOpen", "data": {)";
        for (int i = 1; i <= 10; ++i)
            out += std::string(i > 1 ? ", " : "") + "\"slot" + std::to_string(i) + "\": \"" + (i <= tanks ? "1" : "0") + "\"";
        out += "}}";
        auto kv = [](const std::string& key, int value) {
            return "\"" + key + "\": \"" + std::to_string(value) + "\"";
        };
        for (const auto& [tank, code] : fish) {
            out += R"(, {"type": )" + std::to_string(1000 + tank) + R"(, "name": ")" + std::to_string(code) +
                   R"(", "data": {)" + kv("code", code) + ", " + kv("c_aquaidx", tank) + ", " + kv("c_size", 300) +
                   ", " + kv("c_weight", 10) + ", " + kv("c_exp", 5) + ", " + kv("c_salemoney", 100) + ", " +
                   kv("c_grade", 2) + ", " + kv("c_food", 4) + ", " + kv("c_friendly", 0);
            for (int i = 1; i <= 9; ++i) out += ", " + kv("c_extra" + std::to_string(i), 0);
            out += "}}";
        }
        return out;
    }

    // The player's score on a rank board, as a run posts it (a job of its own in place of one the
    // game never runs, put back after).
    void PostScore(int category, int score) {
        clearReports();
        startJob(42, {[category, score](CNetworkLayer& l) {
            l.RepeatCount = 0;
            l.RepeatTotal = 1;
            l.Send_RankData(G()->AuthID, category, score);
        }});
        ASSERT_TRUE(runUntilGone());
        InstallJobs();
    }

    // The game as `who`, started afresh: whatever screen was open goes, the game's state is new and
    // the start-up requests have run.
    void Become(const Player& who) {
        opener->removeAllChildren(true);
        layer = nullptr;
        run(0.1);
        CGlobalData::resetForTests();
        CGlobalData* g = G();
        g->PlayerID = who.id;
        g->NickName = who.nick;
        g->PackageName = "com.quorvix.mlw";
        g->ServerHost = "127.0.0.1";
        ASSERT_TRUE(startUp()) << who.nick;
        g->LanguageCode = "en";
        g->Load_Language();
        g->Load_ItemName();
        control().requestLog().clear();
        clearReports();
    }

    // A screen over the opener as the lobby opens it, popped in and its first request over.
    template <class P>
    P* Open() {
        opener->busy = 1;
        P* popup = P::createScene();
        if (popup == nullptr) return nullptr;
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate(network_test::kChannel, network_test::kOpenerId, P::kTag);
        opener->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
        run(0.5);
        EXPECT_TRUE(Settle(popup));
        run(0.2);
        return popup;
    }

    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isShown()) << node->name();
        engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
        frame();
    }

    // Frames until no network layer stands over the screen (and none over a screen it opened).
    bool Settle(engine::Node* screen, double limit = 60) {
        const long frames = std::lround(limit / kFrame);
        for (long i = 0; i < frames; ++i) {
            if (!HasNetwork(screen)) return true;
            frame();
        }
        return !HasNetwork(screen);
    }
    static bool HasNetwork(engine::Node* node) {
        if (node == nullptr) return false;
        if (node->childByTag(CNetworkLayer::kTag) != nullptr) return true;
        for (engine::Node* child : node->children())
            if (dynamic_cast<CPopupFrame*>(child) != nullptr && HasNetwork(child)) return true;
        return false;
    }

    std::unique_ptr<engine::SdlRenderer> m_renderer;

    static std::string Text(engine::Node* node, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(find(node, path));
        return label ? label->text() : "<none>";
    }
    static CPopupNoti* Box(engine::Node* screen) {
        return dynamic_cast<CPopupNoti*>(screen->childByTag(CPopupNoti::kTag));
    }
    static std::string BoxText(engine::Node* screen) {
        CPopupNoti* box = Box(screen);
        std::string text = box && box->GetMessageLabel() ? box->GetMessageLabel()->text() : std::string();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    void CloseBox(engine::Node* screen) {
        CPopupNoti* box = Box(screen);
        ASSERT_NE(box, nullptr);
        run(0.3);
        Tap(find(box->GetBase(), "Btn_ok"));
        run(0.3);
        ASSERT_EQ(Box(screen), nullptr);
    }

    // The server's count of an item of an account.
    int Held(const Player& who, int id) {
        Json::Value account;
        if (!control().inspect(control().accountOf(who.id), account)) return -1;
        for (const Json::Value& item : account["items"])
            if (item["id"].asInt() == id && item["type"].asInt() == 1) return item["count"].asInt();
        return 0;
    }
    // The texts of the mails an account holds.
    std::vector<std::string> Mails(const Player& who) {
        std::vector<std::string> out;
        Json::Value account;
        if (!control().inspect(control().accountOf(who.id), account)) return out;
        for (const Json::Value& mail : account["mails"]) out.push_back(mail["text"].asString());
        return out;
    }
};

}  // namespace social_test

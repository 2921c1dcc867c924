#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/scene/Scene.h"
#include "network/CNetworkLayer.h"
#include "scenes/CLobby.h"
#include "tests/support/GameHarness.h"

namespace lobby_test {

// The lobby on a scene of its own. The lobby's jobs are stand-ins that write what the jobs write
// and end at once (or stand still, for a test that looks at the lobby during a request), so that
// each test reaches the step it is about.
class LobbyFixture : public game::testing::GameHarness {
protected:
    static constexpr int kJobs[] = {5, 6, 7, 21, 26, 36, 42, 109};

    void SetUp() override {
        GameHarness::SetUp();
        LoadStartupSpriteSheets();
        g = G_Data();
        for (int code : kJobs) saved[code] = CNetworkLayer::Job(code);
        CNetworkLayer::SetJob(5, &LobbyData);
        CNetworkLayer::SetJob(6, &AttendPaid);
        CNetworkLayer::SetJob(7, &FirstGiftPaid);
        for (int code : {21, 26, 36, 42, 109}) CNetworkLayer::SetJob(code, &EndsAtOnce);
    }
    void TearDown() override {
        for (auto& [code, job] : saved) CNetworkLayer::SetJob(code, job);
        GameHarness::TearDown();
    }

    // What the jobs leave behind.
    static bool LobbyData(CNetworkLayer&) {
        CNetworkLayer::G_Data()->LobbyLoaded = 1;
        return true;
    }
    static bool AttendPaid(CNetworkLayer&) {
        CNetworkLayer::G_Data()->NewMail = 1;
        CNetworkLayer::G_Data()->AttendState = 2;
        return true;
    }
    static bool FirstGiftPaid(CNetworkLayer&) {
        CNetworkLayer::G_Data()->FirstGiftState = 2;
        return true;
    }
    static bool EndsAtOnce(CNetworkLayer&) { return true; }
    static bool Running(CNetworkLayer&) { return false; }

    // A new lobby (a new visit) in place of the last one, on the test's scene.
    CLobby* Open() {
        if (scene == nullptr) scene = startScene();
        if (lobby != nullptr) lobby->removeFromParent(true);
        lobby = CLobby::createScene(scene);
        return lobby;
    }
    // A visit whose lobby data came: the lobby is wired and has run its first idle update.
    CLobby* Loaded() {
        if (Open() == nullptr) return nullptr;
        advance(1.6);
        EXPECT_EQ(lobby->IsWired(), 1);
        return lobby;
    }

    engine::Node* Layer() const { return lobby->childByTag(CNetworkLayer::kTag); }
    engine::Node* Btn(const std::string& path) const { return find(lobby->GetButtonRoot(), path); }
    // The popups open on the lobby, by tag.
    std::vector<int> PopupTags() const {
        std::vector<int> tags;
        for (engine::Node* child : lobby->children())
            if (child->tag() >= 10000 && child->tag() != CNetworkLayer::kTag) tags.push_back(child->tag());
        return tags;
    }
    // A tap in the middle of a node.
    void TapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isVisible());
        engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        tap(at.x, at.y);
    }
    // The ad plug-in's calls for a unit since the last look.
    std::vector<std::string> AdCalls() {
        std::vector<std::string> calls = plugins().ads().calls;
        plugins().ads().calls.clear();
        return calls;
    }
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Closes the popup with the tag by its cross, and lets the shrink run.
    void CloseByCross(int tag) {
        engine::Node* popup = lobby->childByTag(tag);
        ASSERT_NE(popup, nullptr);
        advance(0.3);
        engine::Node* base = nullptr;
        for (const char* name : {"Image_base", "Spr_base", "Panel_bg", "Image_bg"}) {
            if (base == nullptr) base = find(popup->children().empty() ? popup : popup->children()[0], name);
        }
        ASSERT_NE(base, nullptr);
        // A notice has no cross: its OK closes it.
        engine::Node* cross = find(base, "Btn_exit");
        TapOn(cross != nullptr ? cross : find(base, "Btn_ok"));
        advance(0.3);
    }

    CGlobalData* g = nullptr;
    engine::Scene* scene = nullptr;
    CLobby* lobby = nullptr;
    std::map<int, NetworkJob> saved;
};

}  // namespace lobby_test

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "core/SpriteSheets.h"
#include "engine/actions/PropertyActions.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/CNetworkLayer.h"
#include "play/entry/CPopupRunItems.h"
#include "play/frame/CPlayScene.h"
#include "tests/support/GameHarness.h"

namespace play_test {

// Where a scene is entered from in the game: a running scene that CGlobalData::SceneChange
// replaces. Scenes are reached by their state, as the lobby's entries reach them.
template <class Base>
class PlayHarness : public Base {
protected:
    static engine::Scene* Running() { return engine::Runtime::instance().runningScene(); }
    // The layer of the running scene (a play scene, the lobby, ...).
    static engine::Node* Top() {
        engine::Scene* scene = Running();
        return scene && scene->childCount() > 0 ? scene->children()[0] : nullptr;
    }
    static CPlayScene* Scene() { return dynamic_cast<CPlayScene*>(Top()); }
    // The play scene of a game state, as SceneChange builds it.
    CPlayScene* Enter(int state) {
        CGlobalData::get_Instance()->SceneChange(state);
        this->tick();
        return Scene();
    }
    // Frames, with the server answering where there is one.
    virtual void Frames(double seconds) { this->advance(seconds); }
    // The run item picker open on the scene, if any.
    static CPopupRunItems* Picker(engine::Node* top = Top()) {
        if (top == nullptr) return nullptr;
        for (engine::Node* child : top->children())
            if (auto* picker = dynamic_cast<CPopupRunItems*>(child)) return picker;
        return nullptr;
    }
    // The picker started with nothing chosen, as the player does: its "6" starts the banner.
    void PassPicker(engine::Node* scene = Top()) {
        CPopupRunItems* picker = Picker(scene);
        if (picker == nullptr) return;
        Frames(0.3);
        TapOn(picker->GetStartButton());
        for (int i = 0; i < 30 && Picker(scene) != nullptr; ++i) Frames(0.1);
        EXPECT_EQ(Picker(scene), nullptr) << "the picker answered";
    }
    // Enters and starts from the picker: the start banner comes in.
    CPlayScene* EnterPlay(int state) {
        CPlayScene* scene = Enter(state);
        if (scene != nullptr) PassPicker();
        return scene;
    }
    // Seconds from the picker's answer to the start banner: Reefstorm's target moves in first.
    static double StartDelay(int state) { return state == 8 ? 1.0 : 0.0; }
    // Enters and lets the picker and the start banner go by: play runs.
    CPlayScene* Playing(int state) {
        CPlayScene* scene = EnterPlay(state);
        if (scene == nullptr) return nullptr;
        Frames(2.6 + StartDelay(state));
        EXPECT_EQ(scene->Running, 1);
        EXPECT_EQ(scene->Busy, 0);
        return scene;
    }
    // A tap in the middle of a node, as a finger on the screen.
    void TapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->isShown());
        const engine::Vec2 at = node->toWorld(engine::Vec2(node->size().width / 2, node->size().height / 2));
        this->tap(at.x, at.y);
    }
    // A popup open on the scene, by tag.
    static engine::Node* Popup(int tag) {
        engine::Node* top = Top();
        return top ? top->childByTag(tag) : nullptr;
    }
    static engine::Node* In(engine::Node* popup, const std::string& path) {
        if (popup == nullptr) return nullptr;
        engine::Node* root = popup->children().empty() ? nullptr : popup->children()[0];
        return engine::testing::Harness::find(root, path);
    }
    // A popup over a stand-in for its opener (a layer on the running scene), as its opener adds
    // it, standing once its bounce is over.
    template <class P>
    P* OpenOver(const char* channel, int openerId) {
        host = engine::Layer::create();
        Running()->addChild(host);
        P* popup = P::createScene();
        popup->SetBKColor(CPopupFrame::Dim());
        popup->SetCreate(channel, openerId, P::kTag);
        host->addChild(popup, CPopupFrame::kPopupZ, P::kTag);
        Frames(0.3);
        return popup;
    }
    engine::Layer* host = nullptr;

    // Something on the scene that moves while nothing pauses it.
    engine::Node* Marker() {
        engine::Node* marker = engine::Node::create();
        Top()->addChild(marker);
        marker->run(engine::MoveBy::create(100.0f, engine::Vec2(1000, 0)));
        return marker;
    }
};

class PlayFixture : public PlayHarness<game::testing::GameHarness> {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        LoadStartupSpriteSheets();
        startScene();
        g = G_Data();
        // The defeat effect draws its face; any later draw of a test scripts its own.
        useSeededRandom(7);
        // Without a server the item request stands in: it ends at once.
        saved = CNetworkLayer::Job(111);
        CNetworkLayer::SetJob(111, [](CNetworkLayer&) { return true; });
    }
    void TearDown() override {
        CNetworkLayer::SetJob(111, saved);
        GameHarness::TearDown();
    }

    NetworkJob saved = nullptr;

    CGlobalData* g = nullptr;
};

}  // namespace play_test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CEmptySceneLayer.h"
#include "core/CGlobalData.h"
#include "engine/input/Input.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

namespace {

class SceneChange : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // The logo's scene runs when the game state is first used.
        m_first = engine::Scene::create();
        engine::Runtime::instance().startScene(m_first.get());
        g = G_Data();
        audio().musicPlays.clear();
    }

    static engine::Scene* running() { return engine::Runtime::instance().runningScene(); }

    static CEmptySceneLayer* emptyLayerOf(engine::Scene* scene) {
        if (!scene || scene->childCount() != 1) return nullptr;
        return dynamic_cast<CEmptySceneLayer*>(scene->children()[0]);
    }

    engine::Retained<engine::Scene> m_first;
    CGlobalData* g = nullptr;
};

// Every state: its music starts at once, both state members hold it, and the running scene is
// replaced only when the frame ends.
TEST_F(SceneChange, EveryStateRecordsItselfStartsItsMusicAndReplacesTheSceneAtTheFrameEnd) {
    struct Case {
        int state;
        const char* track;  // null: no music
        enum { Screen, WayBack, Bare } scene;
    } cases[] = {
        {0, "snd/s01.mp3", Case::Screen}, {1, "snd/s03.mp3", Case::Screen},
        {2, "snd/s51.mp3", Case::Screen}, {3, "snd/s03.mp3", Case::Bare},
        {4, "snd/s02.mp3", Case::WayBack}, {5, "snd/s02.mp3", Case::WayBack},
        {6, "snd/s52.mp3", Case::Screen}, {7, "snd/s54.mp3", Case::Screen},
        {8, "snd/s53.mp3", Case::Screen}, {-1, nullptr, Case::Bare},
        {9, nullptr, Case::Bare},
    };
    // The golf scene draws its first wind as it is built.
    useSeededRandom(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        engine::Retained<engine::Scene> before = running();
        audio().musicPlays.clear();
        g->SceneChange(c.state);

        EXPECT_EQ(g->GameState, c.state);
        EXPECT_EQ(g->PrevGameState, c.state);
        if (c.track) {
            EXPECT_EQ(audio().musicPlays, std::vector<std::string>{c.track});
            EXPECT_EQ(audio().musicState, engine::MusicState::Playing);
            EXPECT_TRUE(audio().musicLoop);
        } else {
            EXPECT_TRUE(audio().musicPlays.empty());
            EXPECT_EQ(audio().musicState, engine::MusicState::Stopped);
            EXPECT_TRUE(audio().musicReleased);
        }
        // Until the frame ends the old scene, with whatever is open on it, lives and runs.
        EXPECT_EQ(running(), before.get());
        EXPECT_TRUE(before->isRunning());

        tick();
        ASSERT_NE(running(), before.get());
        EXPECT_FALSE(before->isRunning());
        if (c.scene == Case::WayBack) {
            EXPECT_NE(emptyLayerOf(running()), nullptr);
        }
        if (c.scene == Case::Bare) {
            EXPECT_EQ(running()->childCount(), 0u);
        }
    }
}

TEST_F(SceneChange, TheSameStateTwiceRebuildsItsSceneAndRestartsItsMusic) {
    g->SceneChange(1);
    tick();
    engine::Retained<engine::Scene> lobby = running();
    g->SceneChange(1);
    tick();
    EXPECT_NE(running(), lobby.get());
    EXPECT_EQ(audio().musicPlays, (std::vector<std::string>{"snd/s03.mp3", "snd/s03.mp3"}));
}

TEST_F(SceneChange, TwoChangesInOneFrameEndInTheSecond) {
    g->SceneChange(4);
    g->SceneChange(3);
    tick();
    EXPECT_EQ(g->GameState, 3);
    EXPECT_EQ(running()->childCount(), 0u);
}

TEST_F(SceneChange, WithTheMusicOffTheStateIsSilentUntilTheOptionComesBack) {
    g->OptBGM = 0;
    g->SceneChange(2);
    EXPECT_TRUE(audio().musicPlays.empty());
    EXPECT_EQ(audio().musicState, engine::MusicState::Stopped);
    g->OptBGM = 1;
    g->SetBGSound();
    EXPECT_EQ(audio().musicPlays, std::vector<std::string>{"snd/s51.mp3"});
}

TEST_F(SceneChange, SetGameStateKeepsThePreviousStateAndRestartsTheMusic) {
    g->SceneChange(1);
    audio().musicPlays.clear();
    g->SetGameState(3);
    EXPECT_EQ(g->PrevGameState, 1);
    EXPECT_EQ(g->GameState, 3);
    EXPECT_EQ(audio().musicPlays, std::vector<std::string>{"snd/s03.mp3"});
    // The same state again: the previous state becomes it, the track starts over.
    g->SetGameState(3);
    EXPECT_EQ(g->PrevGameState, 3);
    EXPECT_EQ(audio().musicPlays.size(), 2u);
}

TEST_F(SceneChange, SetBGSoundWithAFilePlaysItLoopedOnlyWhileTheMusicIsOn) {
    g->SetBGSound(std::string("snd/s52.mp3"));
    EXPECT_EQ(audio().musicFile, "snd/s52.mp3");
    EXPECT_TRUE(audio().musicLoop);
    g->OptBGM = 0;
    g->SetBGSound(std::string("snd/s53.mp3"));
    EXPECT_EQ(audio().musicState, engine::MusicState::Stopped);
    EXPECT_EQ(audio().musicPlays.size(), 1u);
}

TEST_F(SceneChange, StopBGSoundStopsAndReleasesTheMusic) {
    g->SceneChange(0);
    g->StopBGSound();
    EXPECT_EQ(audio().musicState, engine::MusicState::Stopped);
    EXPECT_TRUE(audio().musicReleased);
}

// Trap fishing's empty scene is not a dead end: the back key or a tap leads to the lobby.
TEST_F(SceneChange, TheEmptySceneLeadsBackToTheLobby) {
    struct Case {
        const char* what;
        void (*act)();
    } cases[] = {
        {"back key", [] { key(engine::KeyCode::Back); }},
        {"backspace", [] { key(engine::KeyCode::Backspace); }},
        {"tap", [] { tap(400, 240); }},
        {"tap in a corner", [] { tap(1, 479); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int state : {4, 5}) {
            g->SceneChange(state);
            tick();
            engine::Retained<engine::Scene> empty = running();
            ASSERT_NE(emptyLayerOf(empty.get()), nullptr);
            audio().musicPlays.clear();

            c.act();
            EXPECT_EQ(g->GameState, 1);
            EXPECT_EQ(audio().musicPlays, std::vector<std::string>{"snd/s03.mp3"});
            tick();
            EXPECT_NE(running(), empty.get());
            EXPECT_EQ(emptyLayerOf(running()), nullptr);
        }
    }
}

TEST_F(SceneChange, TheEmptySceneLeavesOnceAndIgnoresOtherKeys) {
    g->SceneChange(4);
    tick();
    ASSERT_NE(emptyLayerOf(running()), nullptr);
    audio().musicPlays.clear();
    key(engine::KeyCode::Digit1);
    EXPECT_EQ(g->GameState, 4);
    EXPECT_TRUE(audio().musicPlays.empty());

    // A key and a tap before the frame ends: one change.
    key(engine::KeyCode::Back);
    tap(10, 10);
    EXPECT_EQ(audio().musicPlays.size(), 1u);
    tick();
    EXPECT_EQ(g->GameState, 1);
}

// The bare scenes of states without music or a screen take no input at all.
TEST_F(SceneChange, TheBareSceneStaysWhereItIs) {
    g->SceneChange(3);
    tick();
    tap(400, 240);
    key(engine::KeyCode::Back);
    tick();
    EXPECT_EQ(g->GameState, 3);
}

}  // namespace

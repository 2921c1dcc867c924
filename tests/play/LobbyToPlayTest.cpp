#include <gtest/gtest.h>

#include "play/frame/CPlayScene.h"
#include "play/frame/CPopupPause.h"
#include "play/golf/CPopupGolfItem.h"
#include "tests/play/PlayFixture.h"
#include "tests/scenes/LobbyFixture.h"

namespace play_test {
namespace {

// The lobby with its jobs' stand-ins; the entry and item jobs end at once too (EntryServer runs
// the same road against the server).
class LobbyToPlay : public PlayHarness<lobby_test::LobbyFixture> {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        for (int code : {110, 111, 115, 102, 104}) {
            saved[code] = CNetworkLayer::Job(code);
            CNetworkLayer::SetJob(code, &EndsAtOnce);
        }
        g->SetHoldItem(1141, 10);
        // The Catch and Bomb scenes draw their fish (and Bomb its mines and tentacles) as they start;
        // golf its wind and coins.
        useSeededRandom(7);
    }
};

// Each play button of the lobby leads through its entry (a tier chosen) and the run item picker
// into the mode's scene, which pauses, resumes and, by the pause's quit, returns to the lobby:
// all with the player's touches.
TEST_F(LobbyToPlay, EachPlayButtonLeadsIntoItsSceneAndBackToTheLobby) {
    struct Case {
        const char* button;
        int entryTag;
        int state;
        const char* scene;
    } cases[] = {
        {"Btn_Stfishing", 10094, 2, "CGamePlay"},
        {"Btn_BBfishing", 10099, 6, "CGamePlayPull"},
        {"Btn_Reefstorm", 10089, 8, "CGameReefstorm"},
        {"Btn_Golf", 10083, 7, "CGameGolf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        CLobby* lobby = dynamic_cast<CLobby*>(Top());
        if (lobby == nullptr) lobby = Loaded();
        ASSERT_NE(lobby, nullptr);
        advance(1.6);
        TapOn(find(lobby->GetButtonRoot(), c.button));
        engine::Node* entry = lobby->childByTag(c.entryTag);
        ASSERT_NE(entry, nullptr);
        advance(0.3);
        TapOn(In(entry, "Image_base/Image_mode1/Btn_go"));
        for (int i = 0; i < 30 && Scene() == nullptr; ++i) advance(0.1);
        CPlayScene* play = Scene();
        ASSERT_NE(play, nullptr);
        EXPECT_STREQ(play->typeName(), c.scene);
        EXPECT_EQ(g->GameState, c.state);

        if (c.state == 7) {
            // Golf opens its items before the hole and plays from their start.
            advance(0.1);
            engine::Node* items = play->childByTag(CPopupGolfItem::kTag);
            ASSERT_NE(items, nullptr);
            advance(0.3);
            TapOn(In(items, "Image_base/Btn_start"));
            for (int i = 0; i < 30 && play->childByTag(CPopupGolfItem::kTag) != nullptr; ++i) advance(0.1);
            EXPECT_EQ(play->childByTag(CPopupGolfItem::kTag), nullptr);
        } else {
            // Reefstorm's fish come in from places drawn at random.
            if (c.state == 8) useSeededRandom(5);
            PassPicker();
            advance(2.6 + StartDelay(c.state));
            EXPECT_EQ(play->Running, 1);
        }
        EXPECT_EQ(play->Busy, 0);
        TapOn(play->GetPauseButton());
        ASSERT_NE(play->childByTag(CPopupPause::kTag), nullptr);
        advance(0.3);
        TapOn(In(play->childByTag(CPopupPause::kTag), "Image_base/Btn_cancel"));
        advance(0.3);
        EXPECT_EQ(play->childByTag(CPopupPause::kTag), nullptr);
        EXPECT_EQ(play->Busy, 0);

        TapOn(play->GetPauseButton());
        advance(0.3);
        TapOn(In(play->childByTag(CPopupPause::kTag), "Image_base/Btn_ok"));
        tick();
        EXPECT_EQ(g->GameState, 1);
        ASSERT_NE(dynamic_cast<CLobby*>(Top()), nullptr);
        lobby = nullptr;
    }
}

}  // namespace
}  // namespace play_test

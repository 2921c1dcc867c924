#include <gtest/gtest.h>

#include <cstdio>

#include "engine/scene/Layer.h"
#include "engine/ui/CheckBox.h"
#include "play/catch/CGamePlay.h"
#include "play/entry/CPopupSelFCItem.h"
#include "play/entry/CPopupSelMode.h"
#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPlayScene.h"
#include "play/frame/CPopupGameOver.h"
#include "play/frame/CPopupPause.h"
#include "tests/play/PlayScreen.h"

namespace play_test {
namespace {

// The frame on screen, drawn offscreen: the stand-in's sea, the start banner, the pause box over
// the dimmed scene, the defeat and clear banners with their effects, the game over. The frames
// are kept in the build folder for a person to look at.
class PlayRender : public PlayScreen {};

TEST_F(PlayRender, TheBannersThePauseAndTheGameOverStandOverThePlayScene) {
    CPlayScene* play = EnterPlay(6);
    ASSERT_NE(play, nullptr);
    scene = Running();
    advance(0.6);
    // The start banner's blue ribbon at the middle.
    const engine::Color4B banner = at(400, 240);
    EXPECT_GT(banner.b, banner.r + 40);
    EXPECT_TRUE(Shot("play-start.png"));

    advance(2.0);
    const int open = Brightness(60, 60);
    TapOn(play->GetPauseButton());
    advance(0.3);
    // Dimmed behind the box.
    EXPECT_LT(Brightness(60, 60), open);
    EXPECT_TRUE(Shot("play-pause.png"));
    TapOn(In(play->childByTag(CPopupPause::kTag), "Image_base/Btn_cancel"));
    advance(0.3);
    EXPECT_EQ(Brightness(60, 60), open);

    play->EndRun(CPlayScene::kLost);
    advance(1.6);
    EXPECT_TRUE(play->GetLoseLayer()->isVisible());
    EXPECT_TRUE(Shot("play-defeat.png"));
    tap(400, 300);
    advance(0.3);
    ASSERT_NE(play->childByTag(kBombGameOver.tag), nullptr);
    EXPECT_TRUE(Shot("play-gameover.png"));
}

TEST_F(PlayRender, TheClearBannerAndItsEffect) {
    CPlayScene* play = Playing(2);
    ASSERT_NE(play, nullptr);
    scene = Running();
    play->EndRun(CPlayScene::kCleared);
    advance(0.9);
    // The gold ribbon at the middle.
    const engine::Color4B gold = at(300, 240);
    EXPECT_GT(gold.r, gold.b + 60);
    EXPECT_TRUE(Shot("play-clear.png"));
}

// The way into a run on screen: a mode choice over the lobby's place, then the mode's picker
// with an item in a slot.
TEST_F(PlayRender, TheModeChoiceAndTheItemPickers) {
    g->Load_ItemName();
    g->SetHoldItem(1141, 12);
    g->SetHoldItem(1019, 10);
    g->SetHoldItem(1025, 7);
    for (int id = 1142; id <= 1158; ++id) g->SetHoldItem(id, 2);
    auto* host = engine::Layer::create();
    scene->addChild(host);
    auto* choice = CPopupSelBomb::createScene();
    choice->SetBKColor(CPopupFrame::Dim());
    choice->SetCreate("LobbyNoti", 2, CPopupSelBomb::kTag);
    host->addChild(choice, CPopupFrame::kPopupZ, CPopupSelBomb::kTag);
    advance(0.4);
    EXPECT_EQ(choice->GetRowTicketLabel(0)->text(), "10");
    EXPECT_TRUE(Shot("entry-bomb.png"));
    choice->removeFromParent(true);

    auto* picker = CPopupReefstormItem::createScene();
    picker->SetBKColor(CPopupFrame::Dim());
    picker->SetCreate("TestNoti", 83, CPopupReefstormItem::kTag);
    host->addChild(picker, CPopupFrame::kPopupZ, CPopupReefstormItem::kTag);
    advance(0.4);
    TapOn(picker->GetItemBar(3));
    TapOn(picker->GetItemBar(6));
    EXPECT_TRUE(picker->GetSlotPicture(1)->isVisible());
    EXPECT_TRUE(Shot("items-reefstorm.png"));
    picker->removeFromParent(true);

    auto* catchPicker = CPopupSelFCItem::createScene();
    catchPicker->SetBKColor(CPopupFrame::Dim());
    catchPicker->SetCreate("TestNoti", 7, CPopupSelFCItem::kTag);
    host->addChild(catchPicker, CPopupFrame::kPopupZ, CPopupSelFCItem::kTag);
    advance(0.4);
    TapOn(catchPicker->GetBox(1));
    EXPECT_TRUE(Shot("items-catch.png"));
}

// The Catch scene at a busy moment of each fishing place: four lanes of fish, stamps, the fever.
TEST_F(PlayRender, CatchFourLanesOfFishAtEachPlace) {
    CGlobalData* g = CGlobalData::get_Instance();
    for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE(place);
        g->FishingKind = static_cast<short>(place);
        g->PlayMode = 3;
        g->RunItems[0] = 1;
        auto* play = dynamic_cast<CGamePlay*>(Playing(2));
        ASSERT_NE(play, nullptr);
        scene = Running();
        play->Rules.Power = 100;
        advance(4.2);
        for (int lane = 0; lane < 4; ++lane) play->TapLane(lane);
        if (place == 3) {
            play->Rules.Fever = 1;
            play->Rules.FeverStart = play->NowSeconds();
            play->SetCatFace(2);
        }
        advance(0.15);
        // The zones stand where the mode puts them, each over its lane.
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_TRUE(play->LaneButton(lane)->isShown()) << lane;
        renderer->drawScene(*scene);
        // The gauge's fill is warm, its empty end dark.
        const engine::Color4B fill = at(300, 350);
        EXPECT_GT(fill.r, fill.b + 60);
        char name[32];
        std::snprintf(name, sizeof name, "catch-place%d.png", place + 1);
        EXPECT_TRUE(renderer->savePng(Out(name)));
    }
}

}  // namespace
}  // namespace play_test

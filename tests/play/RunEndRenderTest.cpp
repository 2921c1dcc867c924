/*
 * Takes the popups that end a run through their states with hand-written figures and saves a
 * screenshot at each stop. The fixture fills the shared `g` fields first; a case then opens a
 * scene, puts a result popup over it, advances time to the wanted point of an animation and
 * shoots. In the second case the wheel, the offer and the table hang in turn under one Catch
 * result, and the round popups under the table. The pictures are for the eye, so the code itself
 * checks little more than that popups exist.
 */
#include <gtest/gtest.h>

#include "play/frame/CPlayScene.h"
#include "play/result/CPopupClearLH.h"
#include "play/result/CPopupClearLHLose.h"
#include "play/result/CPopupClearLHQuestion.h"
#include "play/result/CPopupClearLHWin.h"
#include "play/result/CPopupClearRoulette.h"
#include "play/result/CPopupLastResult.h"
#include "play/result/CPopupStageResult.h"
#include "tests/play/PlayScreen.h"

namespace play_test {
namespace {

// The end of a run on screen, drawn offscreen and kept in the build folder for a person to look
// at: the results, the wheel turning and its prize, the double-up's offer, table and round popups.
class RunEndRender : public PlayScreen {
protected:
    void SetUp() override {
        PlayScreen::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // test the loads below would still run on a half-prepared game.
        if (HasFatalFailure()) return;
        g->Load_FishDataString();
        g->Load_ItemName();
        WriteFigures();
    }
    // A run's figures and its last stage's fish, as a scene writes them before its results.
    void WriteFigures() {
        g->Encrypt->SetValue(&g->RunScore, 18450);
        g->Encrypt->SetValue(&g->RunExp, 96);
        g->Encrypt->SetValue(&g->RunGold, 2540);
        g->Encrypt->SetValue(&g->RunGp, 3);
        g->CatchGold = 360;
        g->BonusGold = 180;
        g->PlayMode = 1;
        int n = 0;
        // Keeps up to 12 fish of grades 1 to 9. Below grade 6 only codes divisible by 3 pass, and
        // grade 9 is passed over once seven fish are kept.
        for (const auto& [code, fish] : g->FishData) {
            if (fish.grade < 1 || fish.grade > 9 || (n > 6 && fish.grade == 9)) continue;
            if (code % 3 != 0 && fish.grade < 6) continue;
            // The list starts at index 1, so `n` is both the last index used and the count stored
            // below.
            g->ResultFish[++n] = fish;
            // Grades 7 to 9 share the last row: grade 9 gives min(9, 7) - 1 = 6, grade 1 gives 0.
            g->GradeCatch[std::min(fish.grade, 7) - 1][code] += 1;
            if (n == 12) break;
        }
        g->RunCatchCount = n;
        g->BonusCount = 2;
    }
};

TEST_F(RunEndRender, TheResultsStandOverTheScene) {
    CPlayScene* play = Playing(6);
    ASSERT_NE(play, nullptr);
    // Bomb's run started from nothing: the figures as its stage would leave them.
    WriteFigures();
    scene = Running();
    CPopupStageResult* stage = CPopupStageResult::OpenOn(*play, kBombResult);
    ASSERT_NE(stage, nullptr);
    advance(0.4);
    // A fish cell's light name strip under its picture.
    engine::Button* cell = stage->GetGrid().GetCells()[0];
    // A cell's position is relative to its parent, so the parent converts it to the world point
    // that is sampled.
    const engine::Vec2 strip = cell->parent()->toWorld(cell->position() - engine::Vec2(0, 30));
    EXPECT_GT(Brightness(strip.x - 40, strip.y), 600);
    EXPECT_TRUE(Shot("result-stage.png"));
    stage->removeFromParent(true);
    play->PlayNotification(1);

    CPopupLastResult* last = CPopupLastResult::OpenOn(*play, kBombLastResult);
    ASSERT_NE(last, nullptr);
    advance(0.4);
    EXPECT_TRUE(Shot("result-bomb.png"));
    last->removeFromParent(true);
    play->PlayNotification(1);

    CPlayScene* catchPlay = Playing(2);
    ASSERT_NE(catchPlay, nullptr);
    scene = Running();
    ASSERT_NE(CPopupLastResult::OpenOn(*catchPlay, kCatchResult), nullptr);
    advance(0.4);
    EXPECT_TRUE(Shot("result-catch.png"));
}

TEST_F(RunEndRender, TheWheelTurnsAndTheCardsTurnOver) {
    CPlayScene* play = Playing(2);
    ASSERT_NE(play, nullptr);
    scene = Running();
    CPopupLastResult* result = CPopupLastResult::OpenOn(*play, kCatchResult);
    ASSERT_NE(result, nullptr);
    advance(0.3);
    const int slots[5][2] = {{1001, 100}, {1001, 300}, {1141, 1}, {1002, 1}, {1001, 1000}};
    for (int i = 0; i < 5; ++i) {
        g->WheelSlots[i][0] = slots[i][0];
        g->WheelSlots[i][1] = slots[i][1];
    }
    g->WheelSlotCount = g->BoxReplyCount = 5;
    result->Pop_ClearRoulette();
    auto* wheel = dynamic_cast<CPopupClearRoulette*>(result->childByTag(CPopupClearRoulette::kTag));
    ASSERT_NE(wheel, nullptr);
    advance(0.5);
    EXPECT_TRUE(Shot("wheel.png"));
    tagRandomBox prize;
    prize.itemid = 1141;
    prize.itemcount = 1;
    // Id and count equal those of slot 2, so the wheel has a slot to stop at. The prize must be in
    // place before the next call, which stands in for the server's answer.
    g->DrawnPrizes = {prize};
    wheel->CloseRoulettNetwork();
    // 0.8 seconds catches the wheel in motion; 3.5 more bring it to rest with its prize showing.
    advance(0.8);
    EXPECT_TRUE(Shot("wheel-turning.png"));
    advance(3.5);
    ASSERT_NE(wheel->childByTag(CPopupClearRoulette::kPrizeTag), nullptr);
    EXPECT_TRUE(Shot("wheel-prize.png"));
    wheel->removeFromParent(true);
    result->NotiMessage(engine::StringValue::create("1"));

    auto* offer = CPopupClearLHQuestion::createScene();
    offer->SetBKColor(CPopupFrame::Dim());
    result->addChild(offer, 10000, CPopupClearLHQuestion::kTag);
    advance(0.5);
    EXPECT_TRUE(Shot("double-offer.png"));
    offer->removeFromParent(true);

    g->DoubleRound = 0;
    g->Encrypt->SetValue(&g->DoubleStake, 2540);
    // Cards set by hand make the outcome certain: 8 is higher than 5, so the tap on High below
    // wins.
    g->CardNow = 5;
    g->CardNext = 8;
    auto* table = CPopupClearLH::createScene();
    table->SetBKColor(CPopupFrame::Dim());
    result->addChild(table, 10000, CPopupClearLH::kTag);
    advance(1.5);
    EXPECT_TRUE(Shot("double-turning.png"));
    advance(0.6);
    EXPECT_TRUE(Shot("double-table.png"));
    TapOn(table->GetHighButton());
    advance(2.1);
    ASSERT_NE(table->childByTag(CPopupClearLHWin::kTag), nullptr);
    advance(0.4);
    EXPECT_TRUE(Shot("double-win.png"));

    // The round just played was won, so the losing popup is added by hand to the same table.
    auto* lost = CPopupClearLHLose::createScene();
    table->addChild(lost, 10002, CPopupClearLHLose::kTag);
    advance(0.2);
    EXPECT_TRUE(Shot("double-lose.png"));
}

}  // namespace
}  // namespace play_test

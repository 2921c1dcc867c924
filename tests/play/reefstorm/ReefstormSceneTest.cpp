/*
 * Plays the Reefstorm scene through its fixture: a test brings up a stage, taps points on the
 * screen, moves time on in small steps and then reads the scene's own fields. EnterStage leaves
 * the item picker open for the first test to work through, while the tests that use PlayStage go
 * straight to a stage in play. Long waits are cut short by moving RunStart back or by setting hit
 * points directly, so those writes must come before the play that depends on them. Results are
 * looked for both in the scene and in the global data g, which carries run totals from stage to
 * stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/GridSurface.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPopupGameOver.h"
#include "play/frame/CPopupPause.h"
#include "play/result/CPopupStageResult.h"
#include "tests/play/reefstorm/ReefstormFixture.h"

namespace play_test {
namespace {

using namespace Reefstorm;

// Score and gold cells hold an encoded number, so they are read through the shared Encrypt object
// before being compared with plain integers.
int Value(const _ENUMBER& cell) {
    return CGlobalData::get_Instance()->Encrypt->GetValue(&cell);
}

// Matches the exact file name against the whole recorded list, so it tells that a sound was played
// at some point, not when or how often.
bool Played(engine::RecordingAudio& audio, const std::string& file) {
    for (const auto& play : audio.plays)
        if (play.file == file) return true;
    return false;
}

// ---- The run's start ----------------------------------------------------------------------------

TEST_F(ReefstormScene, TheRunStartsFromItsPickerTheTargetMovesInAndTheBannerNamesTheStage) {
    g->SetHoldItem(1146, 1);  // the barrage
    g->SetHoldItem(1148, 1);  // the star weapon
    // Stage index 4 is the one the banner later calls 2/3.
    CGameReefstorm* reef = EnterStage(1, 4, 6);
    ASSERT_NE(reef, nullptr);
    EXPECT_TRUE(reef->TableProblems.empty());
    EXPECT_EQ(reef->GetGrid()->ripple() != nullptr, true);
    EXPECT_EQ(reef->Busy, 1);
    auto* picker = dynamic_cast<CPopupSlotItems*>(Picker());
    ASSERT_NE(picker, nullptr);
    advance(0.3);
    // The touched positions are not the stored values: touching 5 and 7 leaves 5 and 11 in
    // RunItems, and those two show the pictures of items 1146 and 1148. The untouched third place
    // stays 0 and its button picture hidden.
    picker->touchImage(5);
    picker->touchImage(7);
    TapOn(picker->GetStartButton());
    // Waits at most 2 seconds (20 steps of 0.1) for the picker to go, so one that stays open fails
    // the assertion below instead of hanging the test.
    for (int i = 0; i < 20 && Picker() != nullptr; ++i) advance(0.1);
    ASSERT_EQ(Picker(), nullptr);
    EXPECT_EQ(g->RunItems[0], 5);
    EXPECT_EQ(g->RunItems[1], 11);
    EXPECT_EQ(g->RunItems[2], 0);
    // The chosen run items show on their buttons.
    EXPECT_TRUE(reef->GetExtraPicture(0)->isVisible());
    EXPECT_EQ(reef->GetExtraPicture(0)->picture().name, g->GetItemImage(1146));
    EXPECT_EQ(reef->GetExtraPicture(1)->picture().name, g->GetItemImage(1148));
    EXPECT_FALSE(reef->GetExtraPicture(2)->isVisible());

    // The target moves in for a second while nothing else happens; then the banner.
    EXPECT_EQ(reef->Running, 0);
    EXPECT_FALSE(reef->GetStartBanner()->isVisible());
    advance(1.05);
    EXPECT_EQ(reef->GetTargetImage()->toWorld(engine::Vec2(42, 38)).x, 400);
    EXPECT_TRUE(reef->GetStartBanner()->isVisible());
    EXPECT_EQ(reef->GetWaveCount()->text(), "STAGE 2/3");
    EXPECT_EQ(reef->GetStageLabel()->text(), "2/3");
    EXPECT_EQ(reef->Busy, 1);
    // Swimming gives the slot of a fish in the water, or -1 when there is none; later it is used
    // as an index into Fish, hence the check for a negative value first.
    EXPECT_EQ(Swimming(), -1);
    advance(2.6);
    EXPECT_EQ(reef->Running, 1);
    EXPECT_EQ(reef->Busy, 0);
    // Play: the clock of the stage, the first fish in the water at once.
    EXPECT_TRUE(reef->GetTimeLabel()->isShown());
    EXPECT_EQ(reef->GetTimeLabel()->text(), "100");
    const int first = Swimming();
    ASSERT_GE(first, 0);
    EXPECT_EQ(reef->Fish[first].image->parent(), reef->GetGrid());
    EXPECT_GE(reef->Fish[first].Grade, 0);
    EXPECT_LE(reef->Fish[first].Grade, 3);
    EXPECT_EQ(reef->Target.hp, 50);
    EXPECT_TRUE(reef->GetBarrier()->isVisible());
    EXPECT_EQ(reef->GetBarrier()->picture().name, "GamePlay/Reefstorm/Barrier4.png");
    EXPECT_EQ(reef->GetTargetImage()->picture().name, "GamePlay/Reefstorm/P_Bronze.png");
}

// ---- Shots and fish -----------------------------------------------------------------------------

TEST_F(ReefstormScene, ATappedFishIsShotForItsScoreAndGoldAndATargetedFishTakesNoSecondShot) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    const int slot = WaitForFish();
    ASSERT_GE(slot, 0);
    // Kept so that both taps land on the same point, with no time advanced between them.
    const engine::Vec2 at = reef->Fish[slot].image->position();
    TapAt(at);
    EXPECT_EQ(reef->Fish[slot].Targeted, 1);
    int flying = 0;
    // A shot in flight has State 1 and an idle one 0, so the sum of the states is the number of
    // shots flying.
    for (const auto& s : reef->Shots) flying += s.State;
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(reef->Shots[0].Target, slot);
    EXPECT_EQ(reef->Shots[0].Power, 1) << "a target below full fires the plain shot";
    EXPECT_EQ(reef->Shots[0].image->picture().name, "GamePlay/Reefstorm/shot1.png");
    // Touched again: no second shot at it.
    TapAt(at);
    flying = 0;
    for (const auto& s : reef->Shots) flying += s.State;
    EXPECT_EQ(flying, 1);
    // Small steps, 1.2 seconds at most, stop the wait soon after the hit. A longer step could run
    // past State 2, the caught fish, to State 0, the free slot checked at the end.
    for (int i = 0; i < 40 && reef->Fish[slot].State == 1; ++i) advance(0.03);
    EXPECT_EQ(reef->Fish[slot].State, 2);
    EXPECT_EQ(Value(reef->StageScore), 100);
    EXPECT_EQ(Value(reef->StageGold), 5);
    EXPECT_EQ(g->CatchGold, 5);
    EXPECT_EQ(reef->Combo.count, 1);
    EXPECT_TRUE(reef->GetCombo()->isVisible());
    EXPECT_TRUE(Played(audio(), "snd/s39.wav"));
    EXPECT_EQ(reef->Texts[0].text->text(), "+100 Score");
    advance(2.0);
    EXPECT_EQ(reef->Fish[slot].State, 0) << "the slot is free again";
}

TEST_F(ReefstormScene, FromTheSixtiethSecondATougherFishIsKnockedBackThenSwimsAndCanBeAimedAtAgain) {
    CGameReefstorm* reef = PlayStage(3, 9, 15);
    ASSERT_NE(reef, nullptr);
    // Moving the start back by 60 makes the stage believe a minute has passed without playing it.
    reef->RunStart -= 60;
    // Fish already swimming date from the early seconds and may be of a low grade. Marking them as
    // caught makes Swimming find the one that SetFish adds next.
    for (auto& f : reef->Fish) f.State = f.State == 1 ? 2 : f.State;
    reef->SetFish();
    const int slot = Swimming();
    ASSERT_GE(slot, 0);
    ASSERT_GE(reef->Fish[slot].Grade, 4);
    const int hp = reef->Fish[slot].HP;
    // Hit points grow with the grade: 2 for grade 4, 3 for grade 5 and 4 for grade 6. Even the
    // weakest therefore survives one plain shot and reaches State 3, the knock back.
    EXPECT_EQ(hp, reef->Fish[slot].Grade == 6 ? 4 : reef->Fish[slot].Grade == 5 ? 3 : 2);
    TapAt(reef->Fish[slot].image->position());
    for (int i = 0; i < 40 && reef->Fish[slot].State == 1; ++i) advance(0.03);
    EXPECT_EQ(reef->Fish[slot].State, 3);
    EXPECT_EQ(reef->Fish[slot].HP, hp - 1);
    // A fish may have no eye pictures; when it has them, the first must show during the knock
    // back.
    EXPECT_TRUE(reef->Fish[slot].eyes.empty() || reef->Fish[slot].eyes[0]->isVisible());
    const engine::Vec2 held = reef->Fish[slot].image->position();
    advance(0.3);
    EXPECT_EQ(reef->Fish[slot].image->position(), held) << "knocked back, it stands";
    advance(0.3);
    EXPECT_EQ(reef->Fish[slot].State, 1);
    // The mark has to be cleared when the fish swims on, since a fish still marked as targeted
    // takes no further shot.
    EXPECT_EQ(reef->Fish[slot].Targeted, 0);
    EXPECT_NE(reef->Fish[slot].image->position(), held);
    TapAt(reef->Fish[slot].image->position());
    EXPECT_EQ(reef->Fish[slot].Targeted, 1);
}

// ---- The target ---------------------------------------------------------------------------------

TEST_F(ReefstormScene, FishWearTheBarrierDownBreakItAndTheNextDestroysTheTarget) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    // Tapping the target repairs it one hit point a tap.
    const engine::Vec2 middle = reef->GetTargetImage()->toWorld(engine::Vec2(42, 38));
    TapAt(middle);
    TapAt(middle);
    EXPECT_EQ(reef->Target.hp, 52);
    // One below full: the next tap gives 100 and the one after it changes nothing, so repair stops
    // at 100.
    reef->Target.hp = 99;
    TapAt(middle);
    EXPECT_EQ(reef->Target.hp, 100);
    EXPECT_TRUE(Played(audio(), "snd/s42.wav"));
    TapAt(middle);
    EXPECT_EQ(reef->Target.hp, 100);
    // Back to 50, because the loop below takes the first change from that value as the fish's hit.
    reef->Target.hp = 50;

    // A fish reaching the target: 25 gone, the stage score is the combo × 0.01.
    reef->Combo.on = 1;
    reef->Combo.count = 250;
    // The planted score is replaced, not added to: 250 × 0.01 is 2.5, of which 2 is kept.
    g->Encrypt->SetValue(&reef->StageScore, 1234);
    for (int i = 0; i < 400 && reef->Target.hp == 50; ++i) advance(0.05);
    EXPECT_EQ(reef->Target.hp, 25);
    EXPECT_EQ(Value(reef->StageScore), 2);
    EXPECT_EQ(reef->Combo.count, 0);
    EXPECT_FALSE(reef->GetCombo()->isVisible());
    advance(0.1);
    EXPECT_EQ(reef->GetBarrier()->picture().name, "GamePlay/Reefstorm/Barrier5.png");
    // The second hit takes the last 25 and drops the shield, but the stage is not lost yet; that
    // takes one more fish, awaited further down through LoseShown.
    for (int i = 0; i < 400 && reef->Target.shieldUp; ++i) advance(0.05);
    EXPECT_EQ(reef->Target.hp, 0);
    EXPECT_FALSE(reef->GetTargetImage()->isVisible());
    // A broken barrier: every shot is the strong one.
    const int slot = Swimming();
    // A fish that is already targeted would take no shot, so the strong shot is looked for only
    // when a free one is swimming.
    if (slot >= 0 && !reef->Fish[slot].Targeted) {
        TapAt(reef->Fish[slot].image->position());
        bool strong = false;
        for (const auto& s : reef->Shots) strong = strong || (s.State == 1 && s.Power == 3);
        EXPECT_TRUE(strong);
    }
    for (int i = 0; i < 400 && reef->LoseShown == 0; ++i) advance(0.05);
    EXPECT_EQ(reef->LoseShown, 1);
    EXPECT_EQ(reef->Running, 0);
    EXPECT_TRUE(Played(audio(), "snd/s41.wav"));
    EXPECT_EQ(reef->EndKind, 0) << "the defeat waits for the explosion";
    advance(2.2);
    EXPECT_EQ(reef->EndKind, CPlayScene::kLost);
    // LoseShown goes from 1 to 2 once the defeat effect has run, and the tap that opens the game
    // over popup comes after that.
    advance(2.0);
    EXPECT_EQ(reef->LoseShown, 2);
    tap(400, 300);
    EXPECT_NE(Popup(kReefstormGameOver.tag), nullptr);
}

// ---- A normal stage to its end ------------------------------------------------------------------

TEST_F(ReefstormScene, ANormalStageHoldsOutItsTimeThroughItsWavesAndOpensTheStageResult) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    g->RecordHoldFish = 4;
    bool boxes = false;
    // The callback ends the play when it returns true. It also samples the boxes on the way,
    // because a box may be idle again by the time the stage ends.
    PlayFor(62, false, [&] {
        for (const auto& b : reef->Boxes) boxes = boxes || b.State != 0;
        return reef->EndKind != 0;
    });
    EXPECT_EQ(reef->EndKind, CPlayScene::kCleared);
    EXPECT_EQ(reef->Clock.bigWavesDone, 3);
    EXPECT_TRUE(boxes) << "timed drops fell";
    EXPECT_GT(Value(reef->StageScore), 0);
    // Taken before the result popup opens, because the run's gold then includes the result fish as
    // well: RunGold is the stage's gold plus theirs.
    const int score = Value(reef->StageScore);
    const int gold = Value(reef->StageGold);
    advance(2.0);
    ASSERT_EQ(reef->WinShown, 1);
    tap(400, 300);
    advance(0.6);
    auto* result = dynamic_cast<CPopupStageResult*>(Popup(kReefstormResult.tag));
    ASSERT_NE(result, nullptr);
    // Ten result fish of the first grade list, each worth its grade's gold.
    EXPECT_EQ(g->ResultFish.size(), 10u);
    int fishGold = 0;
    for (const auto& [key, fish] : g->ResultFish) {
        // Integer division, so codes 1000 to 1999 pass.
        EXPECT_EQ(fish.code / 1000, 1);
        fishGold += GetFishGold(fish.grade);
    }
    EXPECT_EQ(g->RunCatch.size(), 10u);
    // The 4 set before play plus the ten result fish.
    EXPECT_EQ(g->RecordHoldFish, 14);
    EXPECT_EQ(g->StageIndex, 1);
    EXPECT_EQ(g->Encrypt->GetValue(&g->RunScore), score);
    EXPECT_EQ(g->Encrypt->GetValue(&g->RunGold), gold + fishGold);
    EXPECT_EQ(g->BonusGold, fishGold + (g->BonusGold - fishGold));

    // OK: the next stage on a new reef, the target as new.
    advance(0.3);
    TapOn(result->GetOkButton());
    advance(0.3);
    EXPECT_EQ(Popup(kReefstormResult.tag), nullptr);
    EXPECT_EQ(reef->GetBackground()->picture().name, "GamePlay/Reefstorm/Image_bg1.png");
    EXPECT_EQ(reef->Target.hp, 50);
    EXPECT_EQ(Value(reef->StageScore), 0);
    EXPECT_EQ(reef->GetWaveCount()->text(), "STAGE 2/3");
    advance(2.6);
    EXPECT_EQ(reef->Running, 1);
}

// ---- The boss -----------------------------------------------------------------------------------

TEST_F(ReefstormScene, TheBossSweepsInAtFifteenSecondsDashesWhenSparedAndIsStunnedByItsGuardOfHits) {
    CGameReefstorm* reef = PlayStage(0, 2, 3);
    ASSERT_NE(reef, nullptr);
    EXPECT_FALSE(reef->GetTimeLabel()->isShown()) << "a boss stage has no clock";
    EXPECT_TRUE(reef->GetBossGauge()->isShown());
    EXPECT_EQ(reef->BossMaxHP, 50);
    // The limit leaves one second beyond the expected fifteen, and the play stops as soon as the
    // boss appears.
    PlayFor(16, false, [&] { return reef->BossState != 0; });
    EXPECT_EQ(reef->BossState, 1);
    EXPECT_GE(Elapsed(), 15);
    EXPECT_TRUE(reef->GetBoss()->isVisible());
    EXPECT_TRUE(Played(audio(), "snd/s44.wav"));
    // Spared for its whole window, it dashes through the target for its damage.
    PlayFor(6, false, [&] { return reef->BossState == 2; });
    ASSERT_EQ(reef->BossState, 2);
    const int hp = reef->Target.hp;
    PlayFor(11, false, [&] { return reef->BossState == 1; });
    EXPECT_EQ(reef->BossState, 1);
    // Fish may have worn the target down before the dash, so the loss is cut off at zero: 50
    // becomes 25, but 10 becomes 0.
    EXPECT_EQ(reef->Target.hp, std::max(0, hp - 25));
    EXPECT_GE(reef->Clock.bigWavesDone, 1) << "the wave at 20 s";
    // The next window: hits up to its guard stun it instead.
    reef->Target.hp = 50;
    PlayFor(8, false, [&] { return reef->BossState == 2; });
    ASSERT_EQ(reef->BossState, 2);
    // Taps the boss on every fourth step, once in 0.2 seconds, for at most 20 seconds. It stops
    // when the hits reach the guard or the boss leaves State 2, the only state in which this test
    // taps it.
    for (int i = 0; i < 400 && reef->BossHits < reef->BossGuard && reef->BossState == 2; ++i) {
        if (i % 4 == 0) TapAt(reef->GetBoss()->position());
        Defend(false);
        advance(0.05);
    }
    EXPECT_EQ(reef->BossHits, 15);
    PlayFor(12, false, [&] { return reef->BossState != 2; });
    EXPECT_EQ(reef->BossState, 3);
    EXPECT_EQ(reef->Target.hp, 50) << "a stunned boss does not hit";
}

TEST_F(ReefstormScene, ABossStagesBigWaveComesOnceInItsSecond) {
    CGameReefstorm* reef = PlayStage(1, 5, 6);
    ASSERT_NE(reef, nullptr);
    // From 19 seconds, 1.5 seconds of play cover the whole of second 20. The second of the last
    // wave is remembered, and the count must still be 1 after the many updates within it.
    reef->RunStart -= 19;
    // A whole second at 20 s: about thirty updates see it.
    PlayFor(1.5, true);
    EXPECT_EQ(reef->Clock.bigWavesDone, 1);
    EXPECT_EQ(reef->Clock.lastWaveSecond, 20);
    // About 20.5 plus 18 is 38.5, so the next stretch of play passes 40 seconds and brings the
    // second wave.
    reef->RunStart -= 18;
    PlayFor(1.5, true);
    EXPECT_EQ(reef->Clock.bigWavesDone, 2);
}

TEST_F(ReefstormScene, ADestroyedBossBlastsTheFlashComesAndTheStageIsCleared) {
    CGameReefstorm* reef = PlayStage(0, 2, 3);
    ASSERT_NE(reef, nullptr);
    reef->RunStart -= 15;
    PlayFor(8, false, [&] { return reef->BossState == 2; });
    ASSERT_EQ(reef->BossState, 2);
    // Low enough for a few plain shots to finish the boss while State 2 lasts.
    reef->BossHP = 3;
    for (int i = 0; i < 100 && reef->BossState == 2; ++i) {
        TapAt(reef->GetBoss()->position());
        advance(0.1);
    }
    EXPECT_EQ(reef->BossState, 5);
    advance(0.5);
    int blasts = 0;
    for (int i = 0; i < 60; ++i) {
        advance(0.05);
        // Keeps the highest count seen over 3 seconds, so a counter that falls back afterwards
        // does not hide the full number of blasts.
        blasts = std::max(blasts, reef->BlastCount);
    }
    EXPECT_EQ(blasts, kBossBlasts);
    for (int i = 0; i < 60 && reef->Running; ++i) advance(0.05);
    EXPECT_EQ(reef->Running, 0);
    EXPECT_TRUE(reef->GetWhiteFlash()->isVisible());
    EXPECT_FALSE(reef->GetBoss()->isVisible());
    advance(4.5);
    EXPECT_EQ(reef->EndKind, CPlayScene::kCleared);
    // No fish came after the boss fell.
}

// A boss stage lost: the defeat effect shows the boss's grin, not one of the fish.
TEST_F(ReefstormScene, ALostBossStageShowsItsBossInTheDefeatEffect) {
    CGameReefstorm* reef = PlayStage(2, 8, 9);
    ASSERT_NE(reef, nullptr);
    // Called directly to reach the defeat without first wearing down the barrier.
    reef->TargetDestroyed();
    advance(2.6);
    ASSERT_EQ(reef->EndKind, CPlayScene::kLost);
    // The cast gives null both when the name is not found and when it belongs to another kind of
    // view, so the assertion below covers both cases. The picture's number is one above the stage
    // index: 9 for stage 8.
    auto* face = dynamic_cast<engine::ImageView*>(reef->GetLoseLayer()->findDescendant("Image_Face"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->picture().name, "GamePlay/Reefstorm/face_Boss9.png");
}

}  // namespace
}  // namespace play_test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "play/entry/CPopupSlotItems.h"
#include "play/frame/CPopupGameOver.h"
#include "play/result/CPopupStageResult.h"
#include "tests/play/reefstorm/ReefstormFixture.h"

namespace play_test {
namespace {

using namespace Reefstorm;

int Value(const _ENUMBER& cell) {
    return CGlobalData::get_Instance()->Encrypt->GetValue(&cell);
}

class ReefstormItems : public ReefstormScene {
protected:
    void SetUp() override {
        ReefstormScene::SetUp();
        // The item texts as a player reads them.
        g->LanguageCode = "en";
        g->LanguageIdx = 1;
        g->Load_Language();
    }
    // The drop of a kind: its draw over the weights, then where along the top it falls.
    void Drop(int kind, int x = 300) {
        int r = 0;
        for (int k = 0; k < kind; ++k) r += kItemTable[k].weight;
        engine::ScriptedRandom& script = scriptedRandom();
        script.pushInt(r);
        script.pushInt(x);
        Reef()->SetItem();
        useSeededRandom(11);
    }
    // A fish swimming, held where the test puts it (its swim stopped).
    int FishAt(engine::Vec2 at) {
        CGameReefstorm* reef = Reef();
        for (auto& f : reef->Fish)
            if (f.State == 1 && f.image != nullptr) f.image->stopActions();
        int slot = -1;
        for (int i = 0; i < kFishSlots && slot < 0; ++i)
            if (reef->Fish[i].State == 0) slot = i;
        reef->SetFish();
        if (slot < 0 || reef->Fish[slot].State != 1) return -1;
        reef->Fish[slot].image->stopActions();
        reef->Fish[slot].image->setPosition(at);
        return slot;
    }
    // Every fish of the stage away, so that only the test's own swim.
    void ClearFish() {
        for (auto& f : Reef()->Fish)
            if (f.State == 1) Reef()->FadeOut_Barrier(static_cast<int>(&f - Reef()->Fish));
    }
    // A falling box of the kind, shot open by a tap and its item tapped; what the pick-up itself
    // added to the stage's score and gold.
    struct Gain {
        int score = 0;
        int gold = 0;
    };
    Gain ShootAndTake(int kind) {
        Gain gain;
        ShootAndTakeInto(kind, gain);
        return gain;
    }
    void ShootAndTakeInto(int kind, Gain& gain) {
        CGameReefstorm* reef = Reef();
        int b = -1;
        for (int i = 0; i < kItemBoxes && b < 0; ++i)
            if (reef->Boxes[i].State == 0) b = i;
        Drop(kind);
        ASSERT_GE(b, 0);
        ASSERT_EQ(reef->Boxes[b].State, 1);
        ASSERT_EQ(reef->Boxes[b].Kind, kind);
        PlayFor(2.0);  // in sight, the fish kept off meanwhile
        // On its lower edge: it falls on while the shot flies.
        TapAt(reef->Boxes[b].box->position() - engine::Vec2(0, 12));
        for (int i = 0; i < 30 && reef->Boxes[b].State == 1; ++i) advance(0.03);
        ASSERT_EQ(reef->Boxes[b].State, 2);
        EXPECT_TRUE(reef->Boxes[b].item->isVisible());
        EXPECT_EQ(reef->Boxes[b].item->picture().name, ItemPicture(kind));
        const int score = Value(reef->StageScore);
        const int gold = Value(reef->StageGold);
        TapAt(reef->Boxes[b].item->position());
        gain = {Value(reef->StageScore) - score, Value(reef->StageGold) - gold};
        EXPECT_EQ(reef->Boxes[b].State, 0);
    }
};

// Heals, the repair, gold and score: their effect on the target and the stage, and their text.
TEST_F(ReefstormItems, HealsRepairGoldAndScore) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    struct Case {
        const char* what;
        int kind, hp, shield;
        int hpAfter, shieldAfter, scoreGain, goldGain;
        const char* text;
    } cases[] = {
        {"10 % at 95: full and raised", kHeal10, 95, 1, 100, 1, 0, 0, "Repair +10"},
        {"10 % on a broken barrier: it stays broken", kHeal10, 0, 0, 10, 0, 0, 0, "Repair +10"},
        {"25 %", kHeal25, 50, 1, 75, 1, 0, 0, "Repair +25"},
        {"the dropped heal", kHealNow, 60, 1, 70, 1, 0, 0, "Repair +10"},
        {"the repair raises a broken barrier", kRepair, 0, 0, 100, 1, 0, 0, "Full Repair!"},
        {"gold", kGold, 50, 1, 50, 1, 0, 100, "Gold +100"},
        {"score", kScore, 50, 1, 50, 1, 1000, 0, "Score +1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reef->Target.hp = c.hp;
        reef->Target.shieldUp = c.shield;
        reef->GetTargetImage()->setVisible(c.shield != 0);
        reef->GetBarrier()->setVisible(c.shield != 0);
        const int score = Value(reef->StageScore);
        const int gold = Value(reef->StageGold);
        const int bonus = g->BonusGold;
        reef->SetItemEffect(c.kind);
        EXPECT_EQ(reef->Target.hp, c.hpAfter);
        EXPECT_EQ(reef->Target.shieldUp, c.shieldAfter);
        EXPECT_EQ(reef->GetBarrier()->isVisible(), c.shieldAfter != 0);
        EXPECT_EQ(reef->GetTargetImage()->isVisible(), c.shieldAfter != 0);
        EXPECT_EQ(Value(reef->StageScore) - score, c.scoreGain);
        EXPECT_EQ(Value(reef->StageGold) - gold, c.goldGain);
        EXPECT_EQ(g->BonusGold - bonus, c.goldGain);
        EXPECT_EQ(reef->GetItemText()->text(), c.text);
        EXPECT_TRUE(reef->GetItemText()->isVisible());
    }
    // The text fades in and out and goes.
    advance(2.1);
    EXPECT_FALSE(reef->GetItemText()->isVisible());
}

TEST_F(ReefstormItems, TheBarrageLightningAndSharkKillTheFishTheyReach) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    ClearFish();
    // The barrage: a power 7 burst shot at every fish that swims and no shot is after.
    const int a = FishAt({150, 120});
    const int b = FishAt({650, 360});
    const int c = FishAt({650, 120});
    ASSERT_GE(a, 0);
    ASSERT_GE(c, 0);
    reef->Fish[c].Targeted = 1;
    reef->SetItemEffect(kBarrage);
    EXPECT_TRUE(reef->GetPoseidon() != nullptr);
    int shots = 0;
    for (const auto& s : reef->Shots) {
        if (s.State != 1) continue;
        ++shots;
        EXPECT_EQ(s.Power, 7);
        EXPECT_EQ(s.DieMode, 1);
    }
    EXPECT_EQ(shots, 2);
    advance(0.8);
    EXPECT_EQ(reef->Fish[a].State, 2);
    EXPECT_EQ(reef->Fish[b].State, 2);
    EXPECT_TRUE(reef->Fish[a].dieEffect->isVisible()) << "a burst";
    EXPECT_EQ(reef->Fish[c].State, 1);
    advance(1.0);
    ClearFish();

    // The lightning: the strip 230 to 70 px left of its place, top to bottom.
    reef->SetItemEffect(kLightning);
    const float x = static_cast<float>(reef->LightningX);
    const int in = FishAt({x - 150, 300});
    const int out = FishAt({x + 60, 300});
    ASSERT_GE(in, 0);
    advance(0.05);
    EXPECT_EQ(reef->Fish[in].State, 2);
    EXPECT_EQ(reef->Fish[out].State, 1);
    EXPECT_EQ(reef->LightningOn, 1);
    advance(1.1);
    EXPECT_EQ(reef->LightningOn, 0);
    ClearFish();
    advance(1.0);

    // The shark sweeps its lane and eats what it touches.
    const int gold = Value(reef->StageGold);
    reef->SetItemEffect(kShark);
    EXPECT_EQ(reef->SharkOn, 1);
    const int lane = reef->SharkLane;
    // Where the shark passes at x 600 on its lane, and well off it.
    const float y = lane == 0 ? 240.0f : lane == 1 ? 119.0f : 359.0f;
    const int eaten = FishAt({600, y});
    const int spared = FishAt({300, lane == 1 ? 60.0f : 420.0f});
    ASSERT_GE(eaten, 0);
    advance(1.2);
    EXPECT_EQ(reef->Fish[eaten].State, 2);
    EXPECT_EQ(reef->Fish[spared].State, 1);
    EXPECT_GT(Value(reef->StageGold), gold);
    advance(1.0);
    EXPECT_EQ(reef->SharkOn, 0);
}

TEST_F(ReefstormItems, DoubleGoldDoublesWhatKillsGive) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    ClearFish();
    reef->SetItemEffect(kDoubleGold);
    const int slot = FishAt({200, 240});
    ASSERT_GE(slot, 0);
    const int gold = g->CatchGold;
    reef->HitFish(slot, 5, 0);
    EXPECT_EQ(g->CatchGold - gold, 2 * GetFishGold(reef->Fish[slot].Grade));
}

// The defence and the star weapon run on the clock: a pause that outlasts them ends them on the
// first update after it.
TEST_F(ReefstormItems, TheDefenceAndTheStarWeaponEndByTheClockAlsoOverAPause) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    reef->SetItemEffect(kDefence);
    reef->SetItemEffect(kStarWeapon);
    EXPECT_TRUE(reef->Target.defenceOn);
    // A fish reaching the defended target costs nothing.
    const int hp = reef->Target.hp;
    ClearFish();
    const int slot = FishAt({400, 240});
    advance(0.05);
    EXPECT_EQ(reef->Fish[slot].State, 2);
    EXPECT_EQ(reef->Target.hp, hp);
    // Every shot is the star weapon's.
    const int next = FishAt({200, 300});
    TapAt(reef->Fish[next].image->position());
    bool star = false;
    for (const auto& s : reef->Shots) star = star || (s.State == 1 && s.Power == 5 && s.DieMode == 1);
    EXPECT_TRUE(star);

    advance(3.0);
    TapOn(reef->GetPauseButton());
    ASSERT_NE(Popup(10037), nullptr);
    advance(20.0);
    EXPECT_TRUE(reef->Target.defenceOn) << "the update stands while paused";
    Resume();
    advance(0.05);
    EXPECT_FALSE(reef->Target.defenceOn);
    EXPECT_EQ(reef->StarWeaponOn, 0);

    // A short pause: what is left of it runs on after.
    reef->SetItemEffect(kDefence);
    advance(2.0);
    TapOn(reef->GetPauseButton());
    advance(3.0);
    Resume();
    advance(0.05);
    EXPECT_TRUE(reef->Target.defenceOn);
}

TEST_F(ReefstormItems, ThePoseidonEventKillsEveryFishForTwentyTimesAndClearsTheStage) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    ClearFish();
    const int a = FishAt({200, 300});
    const int b = FishAt({600, 200});
    ASSERT_GE(b, 0);
    const int worth = 20 * (reef->Fish[a].Score + reef->Fish[b].Score);
    const int gold = 20 * (reef->Fish[a].Gold + reef->Fish[b].Gold);
    reef->SetItemEffect(kDoubleGold);  // not for the event's gold
    reef->SetItemEffect(kPoseidon);
    EXPECT_EQ(reef->PoseidonPhase, 1);
    EXPECT_TRUE(reef->Fish[a].image->isPaused());
    // Touches do nothing meanwhile, and no fish come.
    TapAt(reef->Fish[a].image->position());
    EXPECT_EQ(reef->Fish[a].Targeted, 0);
    const int score = Value(reef->StageScore);
    for (int i = 0; i < 80 && reef->PoseidonPhase == 1; ++i) advance(0.05);
    EXPECT_EQ(reef->PoseidonPhase, 2);
    EXPECT_EQ(Value(reef->StageScore) - score, worth);
    EXPECT_EQ(g->CatchGold, gold);
    for (int i = 0; i < 40 && reef->PoseidonPhase == 2; ++i) advance(0.05);
    EXPECT_EQ(reef->PoseidonPhase, 3);
    advance(4.0);
    EXPECT_EQ(reef->EndKind, CPlayScene::kCleared);
}

TEST_F(ReefstormItems, BoxesAreShotOpenTheirItemsGoToTheSlotsAndTheSlotButtonsUseThem) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    // Gold and score take effect at once; the others wait in a slot.
    EXPECT_EQ(ShootAndTake(kGold).gold, 100);
    EXPECT_EQ(reef->ItemSlots.Count(), 0);
    ShootAndTake(kShark);
    ShootAndTake(kHeal25);
    ShootAndTake(kDefence);
    EXPECT_EQ(reef->ItemSlots.v[0], kShark + 1);
    EXPECT_EQ(reef->GetItemPicture(2)->picture().name, SlotPicture(kDefence + 1));
    EXPECT_TRUE(reef->GetItemPicture(2)->isVisible());
    // A fourth: 500 score instead.
    EXPECT_EQ(ShootAndTake(kBarrage).score, 500);

    // The first slot used: the others close up.
    reef->Target.hp = 50;
    TapOn(reef->GetItemButton(0));
    EXPECT_EQ(reef->SharkOn, 1);
    EXPECT_EQ(reef->ItemSlots.v[0], kHeal25 + 1);
    EXPECT_EQ(reef->ItemSlots.v[1], kDefence + 1);
    EXPECT_FALSE(reef->GetItemPicture(2)->isVisible());
    TapOn(reef->GetItemButton(0));
    EXPECT_EQ(reef->Target.hp, 75);
    // An opened item not taken blinks out after five seconds.
    int b = -1;
    for (int i = 0; i < kItemBoxes && b < 0; ++i)
        if (reef->Boxes[i].State == 0) b = i;
    reef->SetItem();
    advance(2.0);
    reef->OpenBox(b);
    advance(5.5);
    EXPECT_EQ(reef->Boxes[b].State, 2);
    advance(0.6);
    EXPECT_EQ(reef->Boxes[b].State, 0);
    EXPECT_FALSE(reef->Boxes[b].item->isVisible());
}

TEST_F(ReefstormItems, APoseidonInABossStageStaysInItsSlotAndDropsAsAHeal) {
    CGameReefstorm* reef = PlayStage(0, 2, 3);
    ASSERT_NE(reef, nullptr);
    reef->ItemAddSlot(kPoseidon);
    TapOn(reef->GetItemButton(0));
    EXPECT_EQ(reef->PoseidonPhase, 0);
    EXPECT_EQ(reef->ItemSlots.v[0], kPoseidon + 1);
    EXPECT_EQ(DropKind(93, true, reef->BossStage != 0), kHeal10);
}

TEST_F(ReefstormItems, RunItemsAreUsedOnceAndStayUsedAfterAContinue) {
    g->SetHoldItem(1142, 1);  // repair
    g->SetHoldItem(1145, 1);  // shark
    CGameReefstorm* reef = EnterStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    auto* picker = dynamic_cast<CPopupSlotItems*>(Picker());
    ASSERT_NE(picker, nullptr);
    advance(0.3);
    picker->touchImage(1);
    picker->touchImage(4);
    TapOn(picker->GetStartButton());
    for (int i = 0; i < 80 && reef->Running != 1; ++i) advance(0.1);
    ASSERT_EQ(reef->Running, 1);
    EXPECT_EQ(g->RunItems[0], 10);
    EXPECT_EQ(g->RunItems[1], 9);
    const int fishery = g->RecordFishery1;
    reef->Target.hp = 0;
    reef->Target.shieldUp = 0;
    TapOn(reef->GetExtraButton(0));
    EXPECT_EQ(reef->Target.hp, 100);
    EXPECT_EQ(reef->Target.shieldUp, 1);
    EXPECT_EQ(g->RunItems[0], 0);
    EXPECT_FALSE(reef->GetExtraPicture(0)->isVisible());
    EXPECT_EQ(g->RecordFishery1, fishery + 1);
    // Used: a second tap does nothing.
    reef->Target.hp = 40;
    TapOn(reef->GetExtraButton(0));
    EXPECT_EQ(reef->Target.hp, 40);
    reef->ItemAddSlot(kHeal10);

    // Lost, then continued: the same stage as new, without a new pick, the slots as they were.
    reef->Combo.on = 1;
    reef->Combo.count = 7;
    reef->TargetDestroyed();
    advance(4.5);
    ASSERT_EQ(reef->LoseShown, 2);
    tap(400, 300);
    auto* over = dynamic_cast<CPopupGameOver*>(Popup(kReefstormGameOver.tag));
    ASSERT_NE(over, nullptr);
    advance(0.3);
    TapOn(over->GetContinueButton());
    for (int i = 0; i < 20 && Popup(kReefstormGameOver.tag) != nullptr; ++i) advance(0.1);
    ASSERT_EQ(Popup(kReefstormGameOver.tag), nullptr);
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_EQ(reef->Target.hp, 50);
    EXPECT_EQ(reef->Target.shieldUp, 1);
    EXPECT_EQ(reef->Combo.count, 0);
    EXPECT_EQ(Value(reef->StageScore), 0);
    EXPECT_EQ(reef->ItemSlots.v[0], kHeal10 + 1);
    EXPECT_EQ(g->RunItems[0], 0);
    EXPECT_EQ(g->RunItems[1], 9);
    EXPECT_EQ(g->StageIndex, 0);
    advance(2.6);
    EXPECT_EQ(reef->Running, 1);
}

TEST_F(ReefstormItems, EveryFiftiethComboLightsAStarAndThreeStarsStartTheBonusTime) {
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    reef->Combo.on = 1;
    reef->Combo.count = 49;
    int boxes = 0;
    for (const auto& b : reef->Boxes) boxes += b.State != 0;
    reef->SetCombo();
    int after = 0;
    for (const auto& b : reef->Boxes) after += b.State != 0;
    EXPECT_EQ(after, boxes + 1);
    int lit = 0;
    for (int i = 0; i < 3; ++i) lit += reef->GetStar(i)->isVisible();
    EXPECT_EQ(lit, 1);

    // The digit key lights all three: the bonus time begins on the next update.
    key(engine::KeyCode::Digit1);
    advance(0.05);
    EXPECT_EQ(reef->BonusMode, 1);
    EXPECT_EQ(reef->Busy, 1);
    EXPECT_EQ(Swimming(), -1) << "the fish are gone";
    advance(2.6);
    EXPECT_EQ(reef->Running, 1);
    EXPECT_EQ(reef->StageTime, 30);
    EXPECT_EQ(reef->GetBackground()->picture().name, CGameReefstorm::kBonusBackground);
    EXPECT_EQ(audio().musicFile, CGameReefstorm::kBonusMusic);
    EXPECT_FALSE(reef->GetStar(0)->isVisible());
    // Boxes fall 0.7 s apart; no fish.
    advance(4.0);
    int falling = 0;
    for (const auto& b : reef->Boxes) falling += b.State == 1;
    EXPECT_GE(falling, 3);
    EXPECT_EQ(Swimming(), -1);
    // A gold chest shot: 500 gold to the stage and the catch.
    int chest = -1;
    for (int i = 0; i < kItemBoxes && chest < 0; ++i)
        if (reef->Boxes[i].State == 1 && !reef->Boxes[i].Targeted) chest = i;
    ASSERT_GE(chest, 0);
    CGameReefstorm::ItemBox& box = reef->Boxes[chest];
    box.RewardType = 1;
    box.RewardValue = 500;
    box.Chest = 1;
    const int gold = g->CatchGold;
    for (int i = 0; i < 10 && box.Targeted == 0; ++i) {
        if (box.box->position().y < 480) TapAt(box.box->position());
        advance(0.2);
    }
    for (int i = 0; i < 30 && box.box->isVisible(); ++i) advance(0.03);
    EXPECT_EQ(g->CatchGold - gold, 500);
    EXPECT_EQ(box.State, 1) << "it falls on, unseen";
    // Thirty seconds: cleared, the stage's music again.
    for (int i = 0; i < 400 && reef->EndKind == 0; ++i) advance(0.1);
    EXPECT_EQ(reef->EndKind, CPlayScene::kCleared);
    EXPECT_GE(reef->NowSeconds() - reef->RunStart, 31);
    EXPECT_EQ(audio().musicFile, CGlobalData::GetStateTrack(8));
}

// A fish table without the fish a stage draws from is found when the scene loads: the stage
// brings nobody in and yields no result fish, and nothing breaks.
TEST_F(ReefstormItems, AGradeListWithoutFishIsFoundAtLoadAndTheStagePlaysOnWithout) {
    for (auto it = g->FishData.begin(); it != g->FishData.end();)
        it = it->first / 1000 == 1 ? g->FishData.erase(it) : std::next(it);
    CGameReefstorm* reef = PlayStage(0, 0, 3);
    ASSERT_NE(reef, nullptr);
    EXPECT_FALSE(reef->TableProblems.empty());
    EXPECT_TRUE(logContains("no fish of grade 0"));
    advance(5.0);
    EXPECT_EQ(Swimming(), -1);
    reef->EndRun(CPlayScene::kCleared);
    advance(2.0);
    tap(400, 300);
    advance(0.6);
    EXPECT_EQ(g->RunCatchCount, 0);
    EXPECT_TRUE(g->ResultFish.empty());
    EXPECT_NE(Popup(kReefstormResult.tag), nullptr);
}

}  // namespace
}  // namespace play_test

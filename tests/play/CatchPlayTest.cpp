#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ProgressBar.h"
#include "play/catch/CGamePlay.h"
#include "play/frame/CPopupPause.h"
#include "tests/play/CatchBot.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

namespace R = CatchRules;

// The Catch scene without a server (the item request stands in): lanes, spawns, taps placed from
// the fish's own positions, shields, the fever and the two ends of a run.
class CatchPlay : public PlayFixture {
protected:
    // Play of a mode with the items ticked (held first, as the picker asks).
    CGamePlay* Start(int mode, std::vector<int> items = {}) {
        g->PlayMode = mode;
        g->FishingKind = 0;
        for (int j : items) g->SetHoldItem(CPopupSelFCItem::kFirstItem + j, 1);
        Enter(2);
        auto* play = dynamic_cast<CGamePlay*>(Top());
        if (play == nullptr) return nullptr;
        auto* picker = dynamic_cast<CPopupSelFCItem*>(Picker(play));
        EXPECT_NE(picker, nullptr);
        if (picker == nullptr) return nullptr;
        advance(0.3);
        for (int j : items) TapOn(picker->GetBox(j));
        PassPicker(play);
        // Up to the frame in which the start banner has gone and play begins.
        for (int i = 0; i < 400 && play->Running != 1; ++i) advance(1.0 / 60);
        EXPECT_EQ(play->Running, 1);
        return play;
    }
    int Count(CGamePlay* play, int state) {
        int n = 0;
        for (int i = 0; i < R::kSlots; ++i) n += play->Slot(i).state == state ? 1 : 0;
        return n;
    }
    // Frames until the fish's point is at the lane's zone (within a pixel or two).
    bool UntilAtZone(CGamePlay* play, int slot) {
        const float zone = play->ZoneOf(play->Slot(slot).lane).x;
        for (int i = 0; i < 2000; ++i) {
            const R::LaneFish f{slot, play->Slot(slot).state, 0, play->Slot(slot).reversed,
                                static_cast<int>(play->PointOf(slot).x)};
            if (f.state == R::kSwimming && (f.reversed ? f.pointX <= zone : f.pointX >= zone)) return true;
            advance(1.0 / 60);
        }
        return false;
    }
    // The lane's leading swimming fish, once one swims there (-1 if none comes).
    int Leading(CGamePlay* play, int lane) {
        for (int i = 0; i < 600; ++i) {
            std::vector<R::LaneFish> fish;
            for (int s = 0; s < R::kSlots; ++s)
                fish.push_back({s, play->Slot(s).state, play->Slot(s).lane, play->Slot(s).reversed,
                                static_cast<int>(play->PointOf(s).x)});
            const int slot = R::LeadingFish(fish, lane);
            if (slot >= 0) return slot;
            advance(1.0 / 60);
        }
        return -1;
    }
    CatchBot Bot(CGamePlay& play) {
        return {play, [this](double s) { Frames(s); }, [this](engine::Node* node) { TapOn(node); }};
    }
    std::string Stamp(CGamePlay* play, int lane) {
        auto* stamp = dynamic_cast<engine::ImageView*>(play->JudgeNode(lane)->findDescendant("Image_catch"));
        return stamp ? stamp->picture().name : "";
    }
};

// Mode 0 shows lane 0 alone with its zone at 600; mode 3 four lanes at 600, 500, 300 and 200,
// whose lanes 2 and 3 swim right to left; the first fish of each lane comes as play starts.
TEST_F(CatchPlay, TheModeSetsTheLanesTheirZonesAndDirections) {
    struct Case {
        int mode;
        std::vector<int> zones;
        std::vector<bool> reversed;
    } cases[] = {
        {0, {600}, {false}},
        {1, {600, 200}, {false, true}},
        {3, {600, 500, 300, 200}, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CGamePlay* play = Start(c.mode);
        ASSERT_NE(play, nullptr);
        for (int lane = 0; lane < R::kLanes; ++lane) {
            const bool inUse = lane < static_cast<int>(c.zones.size());
            EXPECT_EQ(play->LanePanel(lane)->isVisible(), inUse) << lane;
            if (!inUse) continue;
            EXPECT_EQ(play->ZoneOf(lane).x, c.zones[lane]);
            EXPECT_EQ(play->ZoneOf(lane).y, R::GetLineYPos(lane));
            EXPECT_EQ(play->LaneButton(lane)->toWorld(engine::Vec2(48, 30)).x, c.zones[lane]);
        }
        // One fish a lane, entering at its lane's start, flipped where it swims leftwards.
        EXPECT_EQ(Count(play, R::kAppearing) + Count(play, R::kSwimming), static_cast<int>(c.zones.size()));
        for (int slot = 0; slot < static_cast<int>(c.zones.size()); ++slot) {
            const CGamePlay::LaneFish& fish = play->Slot(slot);
            EXPECT_EQ(fish.lane, slot);
            EXPECT_EQ(fish.reversed != 0, c.reversed[slot]);
            EXPECT_EQ(fish.image->isFlipX(), c.reversed[slot]);
            EXPECT_EQ(fish.image->position().y, R::GetLineYPos(slot));
            EXPECT_NEAR(fish.image->position().x, c.reversed[slot] ? 740 : 60, 1);
            EXPECT_EQ(R::GradeOfCode(fish.code), fish.grade);
        }
    }
}

// The second fish comes 1.0 s after the first, the later ones after the mode's drawn interval; a
// fish takes the lane's swim time to cross (mode 2: 8, 5 and 10 s).
TEST_F(CatchPlay, SpawnsComeAtTheirIntervalsAndFishCrossInTheLanesTime) {
    CGamePlay* play = Start(2);
    ASSERT_NE(play, nullptr);
    play->Rules.Power = 100;
    advance(0.9);
    EXPECT_EQ(Count(play, R::kAppearing) + Count(play, R::kSwimming), 3);
    advance(0.2);
    EXPECT_EQ(Count(play, R::kAppearing) + Count(play, R::kSwimming), 6);
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_GE(play->SpawnInterval[lane], 3.0f);
        EXPECT_LE(play->SpawnInterval[lane], 5.0f);
    }
    // The first fish of lane 1 (5 s) is gone after its 0.5 s of appearing and 5 s of swimming;
    // lane 0's (8 s) and lane 2's (10 s) still swim.
    advance(4.6);
    EXPECT_EQ(play->Slot(0).state, R::kSwimming);
    EXPECT_NE(play->Slot(1).state, R::kSwimming);
    EXPECT_EQ(play->Slot(2).state, R::kSwimming);
    advance(3.0);
    EXPECT_NE(play->Slot(0).state, R::kSwimming);
    EXPECT_EQ(play->Slot(2).state, R::kSwimming);
}

// A tap at the moment the catch point meets the zone's centre is a Perfect: its stamp, the
// grade's score, the power; a tap with the fish far from the zone is a Miss and costs power.
TEST_F(CatchPlay, ATapAtTheZoneCatchesAndOneBeforeItMisses) {
    CGamePlay* play = Start(0);
    ASSERT_NE(play, nullptr);
    advance(0.6);
    // The first fish is well before the zone: a miss.
    TapOn(play->LaneButton(0));
    EXPECT_EQ(Stamp(play, 0), "GamePlay/FC_Miss.png");
    EXPECT_EQ(play->Slot(0).state, R::kMissed);
    EXPECT_EQ(play->Rules.Power, 20);
    EXPECT_FLOAT_EQ(play->GetPowerBar()->progress(), 20);
    EXPECT_EQ(play->RawScore(), 0);

    // The next fish (the free slot taken again) at the zone's centre.
    const int next = Leading(play, 0);
    ASSERT_GE(next, 0);
    ASSERT_TRUE(UntilAtZone(play, next));
    const int grade = play->Slot(next).grade;
    const int code = play->Slot(next).code;
    audio().plays.clear();
    TapOn(play->LaneButton(0));
    EXPECT_EQ(Stamp(play, 0), "GamePlay/FC_Perfect.png");
    EXPECT_EQ(play->Slot(next).state, R::kCaught);
    // After the missed fish the combo starts again at 1.
    EXPECT_EQ(play->RawScore(), R::GetFishScore(grade) + 10);
    EXPECT_EQ(play->RawGold(), R::GetFishGold(grade));
    EXPECT_EQ(play->Rules.Power, 20 + R::PowerGain(grade, R::kPerfect, false));
    EXPECT_EQ(g->GradeCatch[grade][code], 1);
    ASSERT_EQ(g->RunCatch.count(1), 1u);
    EXPECT_EQ(g->RunCatch[1].code, code);
    ASSERT_FALSE(audio().plays.empty());
    EXPECT_EQ(audio().plays.back().file, "snd/s09.wav");
    EXPECT_EQ(play->ScoreTextsInUse(), 1);
    advance(0.1);
    EXPECT_EQ(play->GetScoreLabel()->text(), std::to_string(R::GetFishScore(grade) + 10));
    advance(1.0);
    EXPECT_EQ(play->ScoreTextsInUse(), 0);
    EXPECT_NE(play->Slot(next).state, R::kCaught);
}

// With two fish on the lane the tap judges the one further along, though the other is in the
// zone.
TEST_F(CatchPlay, ATapJudgesTheFishFurtherAlong) {
    CGamePlay* play = Start(0);
    ASSERT_NE(play, nullptr);
    play->Rules.Power = 100;
    ASSERT_TRUE(UntilAtZone(play, 1));
    ASSERT_EQ(play->Slot(0).state, R::kSwimming);
    TapOn(play->LaneButton(0));
    EXPECT_EQ(play->Slot(0).state, R::kMissed);
    EXPECT_EQ(play->Slot(1).state, R::kSwimming);
}

// A shield takes a missed tap (the fish swims on) or a fish that gets away (no power lost); the
// last one breaks and the shield leaves the screen.
TEST_F(CatchPlay, ShieldsTakeMissesAndEscapes) {
    CGamePlay* play = Start(0, {0});
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Rules.Shields, 1);
    EXPECT_TRUE(play->GetShieldImage()->isVisible());
    advance(0.6);
    audio().plays.clear();
    TapOn(play->LaneButton(0));
    EXPECT_EQ(play->Slot(0).state, R::kSwimming);
    EXPECT_EQ(play->Rules.Shields, 0);
    EXPECT_EQ(play->Rules.Power, 30);
    ASSERT_FALSE(audio().plays.empty());
    EXPECT_EQ(audio().plays.back().file, "snd/s07.wav");
    advance(0.6);
    EXPECT_FALSE(play->GetShieldImage()->isVisible());

    // Three shields and one: the first escape costs a shield, not power.
    CGamePlay* again = Start(0, {0, 1});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Rules.Shields, 4);
    advance(5.6);
    EXPECT_EQ(again->Slot(0).state, R::kFree);
    EXPECT_EQ(again->Rules.Shields, 3);
    EXPECT_EQ(again->Rules.Power, 30);
}

// Fish that get away empty the gauge: the run is lost and every fish stops where it is.
TEST_F(CatchPlay, AnEmptyGaugeLosesTheRunAndFreezesTheFish) {
    CGamePlay* play = Start(0);
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < 600 && play->EndKind == CPlayScene::kPlaying; ++i) advance(1.0 / 30);
    EXPECT_EQ(play->EndKind, CPlayScene::kLost);
    EXPECT_EQ(play->Rules.Power, 0);
    EXPECT_EQ(play->Running, 0);
    for (int i = 0; i < R::kSlots; ++i)
        if (play->Slot(i).state == R::kSwimming) EXPECT_EQ(play->Slot(i).image->actionCount(), 0u) << i;
}

// Ten hits on a full gauge start the fever (the cat's flames); begun 3 s before a 20 s pause it
// ends right after the pause, since the pause does not stop its clock.
TEST_F(CatchPlay, TheFeverStartsAtTheTenthFullHitAndItsClockRunsThroughAPause) {
    CGamePlay* play = Start(1);
    ASSERT_NE(play, nullptr);
    play->Rules.Power = 100;
    CatchBot bot = Bot(*play);
    for (int i = 0; i < 60 * 60 && play->Rules.Fever == 0; ++i) bot.Frame();
    ASSERT_EQ(play->Rules.Fever, 1);
    EXPECT_TRUE(play->GetCatFire()->isVisible());
    EXPECT_FALSE(play->GetCatFace()->isVisible());
    const int start = play->Rules.FeverStart;
    while (play->NowSeconds() - start < 3) bot.Frame();
    TapOn(play->GetPauseButton());
    ASSERT_NE(play->childByTag(CPopupPause::kTag), nullptr);
    advance(20.0);
    EXPECT_EQ(play->Rules.Fever, 1);
    audio().plays.clear();
    TapOn(In(play->childByTag(CPopupPause::kTag), "Image_base/Btn_cancel"));
    for (int i = 0; i < 60 && play->Busy != 0; ++i) advance(1.0 / 60);
    EXPECT_EQ(play->Busy, 0);
    advance(0.05);
    EXPECT_EQ(play->Rules.Fever, 0);
    EXPECT_TRUE(play->GetCatFace()->isVisible());
    bool sound = false;
    for (const auto& p : audio().plays) sound = sound || p.file == "snd/s55.wav";
    EXPECT_TRUE(sound);
}

// The clock shows 0 through the 91st second; the run is cleared after it, with the figures of
// the power left.
TEST_F(CatchPlay, NinetySecondsPlayedClearTheRunWithItsFigures) {
    CGamePlay* play = Start(0);
    ASSERT_NE(play, nullptr);
    CatchBot bot = Bot(*play);
    while (play->PlayedSeconds() < 90 && play->Running == 1) bot.Frame();
    ASSERT_EQ(play->Running, 1);
    advance(0.1);
    EXPECT_EQ(play->GetTimeLabel()->text(), "0");
    while (play->Running == 1 && play->PlayedSeconds() <= 91) bot.Frame();
    EXPECT_EQ(play->EndKind, CPlayScene::kCleared);
    EXPECT_GT(bot.taps, 30);
    const int score = play->RawScore();
    const int gold = play->RawGold();
    const int power = play->Rules.Power;
    const int records = g->RecordHoldFish;
    int distinct = 0;
    for (const auto& grade : g->GradeCatch) distinct += static_cast<int>(grade.size());
    // The clear effect, a touch, the banner out: the figures, then request 113.
    advance(1.8);
    tap(400, 300);
    advance(0.6);
    EXPECT_EQ(g->Encrypt->GetValue(&g->RunScore), score * power / 100);
    EXPECT_EQ(g->Encrypt->GetValue(&g->RunGold), gold * power / 100 + 500);
    EXPECT_EQ(g->RecordHoldFish, records + distinct);
    EXPECT_EQ(g->NetKind, 113);
}

// At most 50 scores float at once: a 51st hit within their second shows none but still counts.
TEST_F(CatchPlay, AHitPastTheFiftyFloatingScoresStillCounts) {
    CGamePlay* play = Start(3);
    ASSERT_NE(play, nullptr);
    play->Rules.Power = 100;
    for (int i = 0; i < 51; ++i) play->AddScore(0, 0, R::kCatch);
    EXPECT_EQ(play->ScoreTextsInUse(), 50);
    // 51 D fish of 5 gold each (the fever that the full gauge brings doubles no gold).
    EXPECT_EQ(play->RawGold(), 51 * 5);
    EXPECT_EQ(g->CatchCombo, 50);
    advance(1.1);
    EXPECT_EQ(play->ScoreTextsInUse(), 0);
}

// The ticket and pearl buttons open the store on its tab; the back key pauses only while play
// runs unbusy.
TEST_F(CatchPlay, TheStoreButtonsOpenTheStoreOnTheirTab) {
    CGamePlay* play = Start(0);
    ASSERT_NE(play, nullptr);
    for (auto [button, tab] : {std::pair{play->GetTicketButton(), 0}, std::pair{play->GetPearlButton(), 2}}) {
        g->StoreJump = 5;
        TapOn(button);
        EXPECT_EQ(g->StoreTab, tab);
        EXPECT_EQ(g->StoreJump, -1);
        EXPECT_EQ(play->Busy, 1);
        engine::Node* store = play->childByTag(10022);
        ASSERT_NE(store, nullptr);
        store->removeFromParent(true);
        play->PlayNotification(1);
        EXPECT_EQ(play->Busy, 0);
    }
}

}  // namespace
}  // namespace play_test

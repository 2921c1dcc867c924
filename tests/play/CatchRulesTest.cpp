#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "play/catch/CatchRules.h"

namespace {

using namespace CatchRules;

// Every lane's table over the four modes and one outside them: lanes in use, zone, swim time,
// direction and the spawn interval's range.
TEST(CatchRules, LaneTablesByMode) {
    struct Lane {
        int zone;
        float move;
        int reversed;
        float showBase;
        int showDraw;
    };
    struct Case {
        int mode;
        int lanes;
        Lane lane[kLanes];
        GradeRange grades;
    } cases[] = {
        {0, 1, {{600, 5, 0, 1, 5}, {0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}}, {0, 2}},
        {1, 2, {{600, 5, 0, 3, 20}, {200, 5, 1, 3, 20}, {0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}}, {0, 3}},
        {2, 3, {{600, 8, 0, 3, 20}, {400, 5, 0, 3, 20}, {200, 10, 1, 3, 20}, {0, 1, 0, 1, -1}}, {1, 4}},
        {3, 4, {{600, 5, 0, 3, 20}, {500, 8, 0, 3, 20}, {300, 8, 1, 3, 20}, {200, 5, 1, 3, 20}}, {3, 6}},
        {4, 0, {{0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}}, {0, 0}},
        {-1, 0, {{0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}, {0, 1, 0, 1, -1}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(LaneCount(c.mode), c.lanes);
        EXPECT_EQ(DrawnGrades(c.mode).lo, c.grades.lo);
        EXPECT_EQ(DrawnGrades(c.mode).hi, c.grades.hi);
        for (int lane = 0; lane < kLanes; ++lane) {
            SCOPED_TRACE(lane);
            const Lane& l = c.lane[lane];
            EXPECT_EQ(ZoneX(c.mode, lane), l.zone);
            EXPECT_FLOAT_EQ(GetMoveTime(c.mode, lane), l.move);
            EXPECT_EQ(GetFishDirect(c.mode, lane), l.reversed);
            EXPECT_FLOAT_EQ(GetShowRange(c.mode, lane).base, l.showBase);
            EXPECT_EQ(GetShowRange(c.mode, lane).drawMax, l.showDraw);
        }
        EXPECT_FLOAT_EQ(GetMoveTime(c.mode, 4), 1.0f);
    }
    // The lanes' heights, and none outside them.
    EXPECT_EQ(GetLineYPos(0), 284);
    EXPECT_EQ(GetLineYPos(1), 216);
    EXPECT_EQ(GetLineYPos(2), 149);
    EXPECT_EQ(GetLineYPos(3), 82);
    EXPECT_EQ(GetLineYPos(4), 0);
    EXPECT_EQ(GetLineYPos(-1), 0);
    // Mode 1's interval runs 3.0 to 5.0 s in tenths; mode 0's 1.0 to 1.5 s.
    EXPECT_FLOAT_EQ(GetShowTime(1, 1, 0), 3.0f);
    EXPECT_FLOAT_EQ(GetShowTime(1, 1, 20), 5.0f);
    EXPECT_FLOAT_EQ(GetShowTime(0, 0, 5), 1.5f);
    EXPECT_FLOAT_EQ(GetShowTime(0, 1, 5), 1.0f);
    EXPECT_EQ(EntryX(0), 60);
    EXPECT_EQ(ExitX(0), 740);
    EXPECT_EQ(EntryX(1), 740);
    EXPECT_EQ(ExitX(1), 60);
}

// The tap judges the fish furthest along its way, whichever way the lane runs; a fish of another
// lane or not swimming is never the one.
TEST(CatchRules, LeadingFishIsTheOneFurthestAlong) {
    const std::vector<LaneFish> right = {
        {3, kSwimming, 0, 0, 300}, {1, kSwimming, 0, 0, 598}, {2, kSwimming, 0, 0, 450},
        {0, kCaught, 0, 0, 700},   {5, kSwimming, 1, 0, 720}, {6, kAppearing, 0, 0, 60},
    };
    EXPECT_EQ(LeadingFish(right, 0), 1);
    EXPECT_EQ(LeadingFish(right, 1), 5);
    EXPECT_EQ(LeadingFish(right, 2), -1);
    const std::vector<LaneFish> left = {
        {4, kSwimming, 2, 1, 500}, {7, kSwimming, 2, 1, 210}, {8, kSwimming, 2, 1, 650}};
    EXPECT_EQ(LeadingFish(left, 2), 7);
    // Equal positions: the lower slot.
    const std::vector<LaneFish> tie = {{9, kSwimming, 0, 0, 400}, {2, kSwimming, 0, 0, 400}};
    EXPECT_EQ(LeadingFish(tie, 0), 2);
    EXPECT_EQ(LeadingFish({}, 0), -1);

    const int states[4] = {kSwimming, kMissed, kFree, kFree};
    EXPECT_EQ(FirstFreeSlot(states, 4), 2);
    const int full[2] = {kCaught, kSwimming};
    EXPECT_EQ(FirstFreeSlot(full, 2), -1);
}

// The zones around a lane's zone at (600, 284): Perfect 22 wide, Catch 80, both 40 high; a point
// box that only touches an edge counts.
TEST(CatchRules, JudgementEdges) {
    struct Case {
        float left, bottom;
        Judge judge;
    } cases[] = {
        {596, 280, kPerfect},                 // the centre
        {611, 280, kPerfect},                 // left edge on the Perfect zone's right edge
        {611.01f, 280, kCatch},               // just past it
        {589 - 8, 280, kPerfect},             // right edge on its left edge (box 8 wide)
        {588.9f - 8, 280, kCatch},
        {640, 280, kCatch},                   // on the Catch zone's right edge
        {640.5f, 280, kMiss},
        {560 - 8, 280, kCatch},               // on its left edge
        {559 - 8, 280, kMiss},
        {596, 304, kPerfect},                 // bottom on the top edge
        {596, 304.5f, kMiss},
        {596, 264 - 8, kPerfect},             // top on the bottom edge
        {596, 263 - 8, kMiss},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.bottom);
        EXPECT_EQ(Judgement({c.left, c.bottom, 8, 8}, 600, 284), c.judge);
    }
}

// The catch point: a fish facing right keeps the picture's point at a fifth; one swimming right
// to left mirrors both offsets.
TEST(CatchRules, CatchPointOffsetsAndPlace) {
    const Offsets right = CatchOffsets(200, 60, 200, 100, 0);
    EXPECT_EQ(right.x, 40);
    EXPECT_EQ(right.y, 12);
    const Offsets left = CatchOffsets(200, 60, 200, 100, 1);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.y, 8);
    // Truncated: 7 * 20 / 100 is 1.
    EXPECT_EQ(CatchOffsets(7, 9, 200, 100, 0).x, 1);
    // A picture centred at (300, 284), 40 x 20 on screen.
    const Point p = PointAt(300, 284, 200, 100, right);
    EXPECT_EQ(p.x, 300 - 20 + 40);
    EXPECT_EQ(p.y, 284 - 10 + 12);
}

// The power gain of every grade, Catch and Perfect, with and without the item; grades outside
// the table gain as the top grades and score nothing.
TEST(CatchRules, PowerGainScoreAndGoldByGrade) {
    struct Case {
        int grade, score, gold, catchGain, perfectGain, catchItem, perfectItem;
    } cases[] = {
        {0, 100, 5, 3, 5, 3, 6},      {1, 200, 10, 5, 8, 6, 9},     {2, 300, 15, 7, 10, 8, 12},
        {3, 500, 25, 10, 15, 12, 18}, {4, 700, 35, 15, 20, 18, 24}, {5, 1000, 50, 15, 20, 18, 24},
        {6, 1500, 100, 15, 20, 18, 24}, {7, 0, 0, 15, 20, 18, 24},  {-1, 0, 0, 15, 20, 18, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(GetFishScore(c.grade), c.score);
        EXPECT_EQ(GetFishGold(c.grade), c.gold);
        EXPECT_EQ(PowerGain(c.grade, kCatch, false), c.catchGain);
        EXPECT_EQ(PowerGain(c.grade, kPerfect, false), c.perfectGain);
        EXPECT_EQ(PowerGain(c.grade, kCatch, true), c.catchItem);
        EXPECT_EQ(PowerGain(c.grade, kPerfect, true), c.perfectItem);
    }
    EXPECT_EQ(PowerGain(3, kMiss, true), 0);
    EXPECT_EQ(GradeOfCode(1016), 0);
    EXPECT_EQ(GradeOfCode(7004), 6);
    EXPECT_EQ(GradeOfCode(8001), -1);
    EXPECT_EQ(GradeOfCode(999), -1);
}

// The run items: shields 1, 3 or both; the third sets the power gain.
TEST(CatchRules, RunItemsGiveShieldsAndPowerGain) {
    struct Case {
        int items[3];
        int shields, power;
    } cases[] = {
        {{0, 0, 0}, 0, 0}, {{1, 0, 0}, 1, 0}, {{0, 1, 0}, 3, 0}, {{1, 1, 1}, 4, 1}, {{0, 0, 1}, 0, 1},
    };
    for (const Case& c : cases) {
        int combo = 7;
        CatchRun run(combo);
        run.OverCapHits = 4;
        run.Power = 80;
        run.Fever = 1;
        run.StartAttempt(c.items);
        EXPECT_EQ(run.Shields, c.shields);
        EXPECT_EQ(run.PowerItem, c.power);
        EXPECT_EQ(run.Power, 30);
        EXPECT_EQ(run.Fever, 0);
        EXPECT_EQ(combo, -1);
        EXPECT_EQ(run.OverCapHits, 4) << "kept across attempts";
    }
}

class CatchRunRules : public testing::Test {
protected:
    void SetUp() override { run.StartAttempt(none); }
    const int none[3] = {0, 0, 0};
    int combo = 0;
    CatchRun run{combo};
};

// The first hit starts the combo silently; the second shows 1 and adds 10; a missed fish brings
// the next hit back to combo 1.
TEST_F(CatchRunRules, ComboStartsAtTheSecondHitAndAfterAMissedFish) {
    CatchRun::Hit first = run.OnHit(0, kCatch, 0);
    EXPECT_FALSE(first.comboShown);
    EXPECT_EQ(first.score, 100);
    EXPECT_EQ(combo, 0);
    CatchRun::Hit second = run.OnHit(0, kCatch, 0);
    EXPECT_TRUE(second.comboShown);
    EXPECT_EQ(combo, 1);
    EXPECT_EQ(second.score, 110);
    EXPECT_EQ(run.OnHit(2, kPerfect, 0).score, 320);

    EXPECT_FALSE(run.OnMiss());
    EXPECT_EQ(combo, -1);
    run.OnFishMissed();
    CatchRun::Hit after = run.OnHit(1, kCatch, 0);
    EXPECT_TRUE(after.comboShown);
    EXPECT_EQ(combo, 1);
    EXPECT_EQ(after.score, 210);
    EXPECT_EQ(after.gold, 10);
}

// Power stays within 0..100: a miss at 10 empties it (the run is lost), at 11 leaves 1; a hit
// past the top stops at 100.
TEST_F(CatchRunRules, PowerStaysWithinTheGauge) {
    run.Power = 10;
    EXPECT_TRUE(run.OnMiss());
    EXPECT_EQ(run.Power, 0);
    run.Power = 11;
    EXPECT_FALSE(run.OnMiss());
    EXPECT_EQ(run.Power, 1);
    run.Power = 4;
    EXPECT_TRUE(run.OnMiss());
    EXPECT_EQ(run.Power, 0);
    run.Power = 98;
    run.OnHit(6, kPerfect, 0);
    EXPECT_EQ(run.Power, 100);
    run.Power = 95;
    run.OnHit(0, kPerfect, 0);
    EXPECT_EQ(run.Power, 100) << "exactly full is no over-full hit";
    EXPECT_EQ(run.OverCapHits, 1);
}

// The tenth hit that meets a full gauge starts the fever (a miss between restarts the count);
// hits and misses during the fever neither count nor cost; it ends once more than 9 s passed.
TEST_F(CatchRunRules, FeverStartsAtTheTenthOverFullHitAndEnds) {
    run.Power = 100;
    for (int i = 0; i < 5; ++i) run.OnHit(0, kCatch, 10);
    EXPECT_EQ(run.OverCapHits, 5);
    run.OnMiss();
    EXPECT_EQ(run.OverCapHits, 0);
    EXPECT_EQ(run.Power, 90);
    run.OnHit(6, kPerfect, 10);  // 90 + 20: over-full again
    EXPECT_EQ(run.OverCapHits, 1);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(run.OnHit(0, kCatch, 10).feverStarted);
    EXPECT_EQ(run.OverCapHits, 9);
    CatchRun::Hit tenth = run.OnHit(0, kCatch, 12);
    EXPECT_TRUE(tenth.feverStarted);
    EXPECT_EQ(run.Fever, 1);
    EXPECT_EQ(run.FeverStart, 12);
    EXPECT_EQ(run.OverCapHits, 0);
    EXPECT_EQ(tenth.score, 200 + combo * 10) << "the hit that starts it is doubled";

    for (int i = 0; i < 12; ++i) run.OnHit(0, kCatch, 13);
    EXPECT_EQ(run.OverCapHits, 0) << "hits during the fever do not count";
    EXPECT_FALSE(run.OnMiss());
    EXPECT_EQ(run.Power, 100) << "a miss costs nothing during the fever";

    EXPECT_FALSE(run.FeverEnds(21));
    EXPECT_EQ(run.Fever, 1);
    EXPECT_TRUE(run.FeverEnds(22));
    EXPECT_EQ(run.Fever, 0);
    EXPECT_FALSE(run.FeverEnds(40));
}

// A Perfect on an SSS fish during the fever with combo 4 after the hit: 1500 x 2 + 40, 100 gold
// (gold is not doubled).
TEST_F(CatchRunRules, FeverDoublesTheScoreNotTheGold) {
    run.Power = 100;
    run.Fever = 1;
    combo = 3;
    CatchRun::Hit hit = run.OnHit(6, kPerfect, 0);
    EXPECT_EQ(combo, 4);
    EXPECT_EQ(hit.score, 3040);
    EXPECT_EQ(hit.gold, 100);
}

// Shields take misses one by one.
TEST_F(CatchRunRules, ShieldsAreUsedOneByOne) {
    const int both[3] = {1, 1, 0};
    run.StartAttempt(both);
    for (int left = 3; left >= 0; --left) {
        EXPECT_TRUE(run.UseShield());
        EXPECT_EQ(run.Shields, left);
    }
    EXPECT_FALSE(run.UseShield());
    EXPECT_EQ(run.Shields, 0);
}

// A cleared run's figures: the raw figures by the power left, plus the mode's box prize; large
// raw figures do not overflow on the way.
TEST(CatchRules, ClearFigures) {
    struct Case {
        int score, gold, power, mode, wantScore, wantGold;
    } cases[] = {
        {12345, 321, 50, 1, 6172, 1160},
        {12345, 321, 100, 0, 12345, 821},
        {999, 99, 1, 3, 9, 5000},
        {500, 40, 30, 2, 150, 2512},
        {500, 40, 30, 7, 150, 12},
        {40000000, 30000000, 99, 0, 39600000, 29700500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const Figures f = ClearFigures(c.score, c.gold, c.power, c.mode);
        EXPECT_EQ(f.score, c.wantScore);
        EXPECT_EQ(f.gold, c.wantGold);
    }
    EXPECT_EQ(BonusGold(0), 500);
    EXPECT_EQ(BonusGold(3), 5000);
    EXPECT_EQ(BonusGold(4), 0);

    // Distinct fish, not catches.
    std::map<int, int> grades[kGrades];
    grades[0] = {{1001, 3}, {1002, 1}};
    grades[6] = {{7001, 2}};
    EXPECT_EQ(DistinctCaught(grades), 3);
}

// The clock shows 0 for the whole 91st second and the run ends after it.
TEST(CatchRules, TheClockEndsAfterNinetySeconds) {
    EXPECT_FALSE(TimeUp(90));
    EXPECT_EQ(TimeLeft(90), 0);
    EXPECT_TRUE(TimeUp(91));
    EXPECT_EQ(TimeLeft(0), 90);
}

}  // namespace

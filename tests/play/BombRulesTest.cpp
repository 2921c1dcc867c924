#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CEncryption.h"
#include "play/bomb/BombRules.h"
#include "tests/support/GameHarness.h"

namespace play_test {
namespace {

using namespace BombRules;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class BombRulesTest : public game::testing::GameHarness {
protected:
    void Push(std::initializer_list<int> draws) {
        for (int v : draws) scriptedRandom().pushInt(v);
    }
    CEncryption code;
};

tagFishData Row(int code, int minsize = 80, int maxsize = 150, int spw = 3) {
    tagFishData fish;
    fish.code = code;
    fish.grade = code / 1000;
    fish.minsize = minsize;
    fish.maxsize = maxsize;
    fish.spw = spw;
    fish.exp = code % 100 + 5;
    fish.salemoney = code % 100 + 40;
    return fish;
}

// A small table over several grades, with rows the grade maps leave out (junk, prizes, a code
// below 1000), in an order that is not the code order.
std::map<int, tagFishData> Table() {
    std::map<int, tagFishData> table;
    for (int code : {2002, 1003, 9001, 1001, 3001, 8002, 2001, 7001, 999}) table.emplace(code, Row(code));
    return table;
}

// ---- Tables ---------------------------------------------------------------------------------

TEST_F(BombRulesTest, TheTreasureTentacleNeedsMoreHitsEveryThreeStages) {
    const int expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4};
    for (int stage = 0; stage < 15; ++stage) EXPECT_EQ(TentacleGoal(stage), expected[stage]) << stage;
    EXPECT_EQ(TentacleGoal(40), 4);
}

// The result fish's gold grows with the stage, in whole numbers after the multiply.
TEST_F(BombRulesTest, AResultFishsGoldIsScaledByTheStage) {
    struct Case {
        int grade;
        int stage;
        int gold;
    } cases[] = {
        {6, 12, 30},  // 15 x 2
        {2, 4, 3},    // 3 x 12 div 10
        {6, 2, 15},  {6, 3, 18},  {6, 5, 18},  {6, 6, 21}, {6, 8, 21},
        {6, 9, 24},  {6, 11, 24}, {6, 14, 30}, {0, 11, 1},  // 1 x 16 div 10
        {4, 7, 9},                                          // 7 x 14 div 10
        {7, 0, 0},                                          // outside the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << " stage " << c.stage);
        EXPECT_EQ(ScaledGold(FishGold(c.grade), c.stage), c.gold);
    }
}

TEST_F(BombRulesTest, TheResultFishOfAStageComeFromItsGradesOnly) {
    const int caps[] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 6, 6, 6, 6};
    for (int stage = 0; stage < 15; ++stage) EXPECT_EQ(ResultGradeCap(stage), caps[stage]) << stage;
    // A run never goes past 15 stages; past them the top grade stays.
    EXPECT_EQ(ResultGradeCap(20), 6);

    const GradeMaps grades = GradesOf(Table());
    struct Case {
        int cap;
        std::vector<int> codes;
    } cases[] = {
        {0, {1001, 1003}},
        {1, {1001, 1003, 2001, 2002}},
        {4, {1001, 1003, 2001, 2002, 3001}},
        {6, {1001, 1003, 2001, 2002, 3001, 7001}},
    };
    for (const Case& c : cases) {
        std::vector<int> codes;
        for (const tagFishData* fish : ResultCandidates(grades, c.cap)) codes.push_back(fish->code);
        EXPECT_EQ(codes, c.codes) << "cap " << c.cap;
    }
}

// ---- Result fish ----------------------------------------------------------------------------

// Each candidate swaps with one a draw ahead of it, wrapping past the end.
TEST_F(BombRulesTest, TheShuffleSwapsEachCandidateWithOneADrawAhead) {
    const GradeMaps grades = GradesOf(Table());
    std::vector<const tagFishData*> list = ResultCandidates(grades, 6);  // 1001 1003 2001 2002 3001 7001
    // j 0: r 0 -> k 1; j 1: r 4 -> k 6 - 6 = 0; j 2: r 2 -> k 5; j 3: r 1 -> k 5; j 4: r 3 -> k 8 - 6 = 2.
    Push({0, 4, 2, 1, 3});
    ShuffleCandidates(list);
    std::vector<int> codes;
    for (const tagFishData* fish : list) codes.push_back(fish->code);
    EXPECT_EQ(codes, (std::vector<int>{1001, 1003, 3001, 2001, 7001, 2002}));

    std::vector<const tagFishData*> one = ResultCandidates(grades, 0);
    one.pop_back();
    ShuffleCandidates(one);  // one candidate: no draw at all
    EXPECT_TRUE(scriptedRandom().empty());
}

TEST_F(BombRulesTest, ResultFishAreDrawnFromAFreshShuffleEachAndCaughtWithASize) {
    const GradeMaps grades = GradesOf(Table());
    // Stage 1: the grades 0 and 1, four candidates (1001 1003 2001 2002).
    // First fish: shuffle 0, 0, 0 -> 1003 2001 2002 1001; p 2 -> 2002; size 95 -> 9.5 cm.
    // Second fish: shuffle 2, 2, 2 (each swap wraps) -> 2002 1003 1001 2001... ; p 0; size 150.
    Push({0, 0, 0, 2, 95});
    Push({2, 2, 2, 0, 150});
    const std::map<int, tagFishData> fish = MakeResultFish(grades, 1, 2, code);
    ASSERT_EQ(fish.size(), 2u);
    EXPECT_TRUE(scriptedRandom().empty());
    const tagFishData& first = fish.at(1);
    EXPECT_EQ(first.code, 2002);
    EXPECT_FLOAT_EQ(first.size, 9.5f);
    EXPECT_EQ(first.weight, 28);  // int(9.5 x 3)
    EXPECT_EQ(code.GetValue(&first.expvalue), 7);
    EXPECT_EQ(code.GetValue(&first.salevalue), 42);
    for (const _ENUMBER* cell : {&first.food, &first.extra1, &first.extra2, &first.gp})
        EXPECT_EQ(code.GetValue(cell), 0);
    // j 0: k 3 -> 2002 1003 2001 1001; j 1: k 4 - 4 = 0 -> 1003 2002 2001 1001;
    // j 2: k 5 - 4 = 1 -> 1003 2001 2002 1001; p 0 -> 1003.
    EXPECT_EQ(fish.at(2).code, 1003);
    EXPECT_FLOAT_EQ(fish.at(2).size, 15.0f);
    EXPECT_EQ(fish.at(2).weight, 45);

    // No fish of the stage's grades in the table: nothing, and nothing drawn.
    std::map<int, tagFishData> junkOnly = {{9001, Row(9001)}, {8002, Row(8002)}};
    EXPECT_TRUE(MakeResultFish(GradesOf(junkOnly), 5, 10, code).empty());
    EXPECT_TRUE(scriptedRandom().empty());
}

// ---- Stick and crane ------------------------------------------------------------------------

// The knob follows the finger along the centre's line; beyond the radius it stays at the
// radius, on the finger's side, whatever the finger's height.
TEST_F(BombRulesTest, TheKnobStaysOnTheStickLineWithinItsRadius) {
    const Vec2 centre(kStickX, kStickY);
    const float r = 40;
    struct Case {
        Vec2 finger;
        float knobX;
        bool outside;
    } cases[] = {
        {{89, 89}, 89, false},
        {{119, 110}, 119, false},  // inside: the x of the finger
        {{129, 89}, 129, false},   // on the edge
        {{189, 89}, 129, true},    // far right
        {{49, 89}, 49, false},
        {{-100, 89}, 49, true},                     // far left
        {{129, 129}, 89 + 40 * 0.70710678f, true},  // up and right at 45 degrees
        {{89, 300}, 89, true},                      // straight up: no sideways push
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        bool outside = false;
        const Vec2 knob = KnobFor(centre, r, c.finger, &outside);
        EXPECT_NEAR(knob.x, c.knobX, 0.001f);
        EXPECT_FLOAT_EQ(knob.y, kStickY);
        EXPECT_EQ(outside, c.outside);
    }
}

// 40 px right of the centre moves the crane 4 px an update; a step that would reach or pass a
// limit is refused, so it stops short of 665 (and of 135 on the way back).
TEST_F(BombRulesTest, TheCraneStepsByTheKnobAndStopsShortOfItsLimits) {
    float x = 400;
    int steps = 0;
    for (; steps < 200; ++steps) {
        const float next = CraneStep(x, kStickX + 40, kStickX);
        if (next == x) break;
        EXPECT_NEAR(next - x, 4.0f, 0.001f);
        x = next;
    }
    EXPECT_EQ(steps, 66);
    EXPECT_GE(x, 661);
    EXPECT_LT(x, 665);
    for (int i = 0; i < 300; ++i) x = CraneStep(x, kStickX - 40, kStickX);
    EXPECT_GT(x, 135);
    EXPECT_LE(x, 139);
    // The knob at rest leaves it where it is.
    EXPECT_FLOAT_EQ(CraneStep(300, kStickX, kStickX), 300);
}

// ---- What a falling bomb meets ----------------------------------------------------------------

// One field with a fish and a mine under the bomb, the tentacles and a box beside it; the bomb
// placed where each group meets it first.
TEST_F(BombRulesTest, AFallingBombMeetsTheFirstGroupInOrder) {
    TargetField field;
    field.fish = {FishHitBox(Vec2(300, 250), Size(200, 100)), FishHitBox(Vec2(600, 250), Size(200, 100))};
    field.mines = {Rect(290, 240, 40, 40), Rect(500, 150, 40, 40)};
    field.treasure = TreasureBox(Vec2(150, 0));
    field.boxes = {Rect(520, 40, 40, 40)};
    field.attacker = AttackerBox(Vec2(700, 0));
    field.shots = {Rect(420, 300, 20, 20)};
    struct Case {
        const char* what;
        Vec2 bomb;
        int target;
    } cases[] = {
        {"a fish and a mine at once: the fish", {300, 250}, kFish},
        {"the second fish", {610, 255}, kFish},
        {"a mine alone", {510, 160}, kMine},
        {"the chest's tentacle", {180, 100}, kTreasure},
        {"its box edge, 46 beside it", {150 + 46 + 13, 10}, kTreasure},
        {"a box above the attacking tentacle's reach", {530, 60}, kBox},
        {"the attacking tentacle", {720, 50}, kAttacker},
        {"a shot", {430, 295}, kShot},
        {"open water", {420, 200}, kNothing},
        {"beside a fish", {640, 250}, kNothing},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstTarget(BombHitBox(c.bomb), field), c.target) << c.what;
}

TEST_F(BombRulesTest, TheBlastSquareIsTwoHundredFiftyTimesTheScaleAroundTheBlast) {
    EXPECT_EQ(BlastSide(kBlastScale), 187);
    EXPECT_EQ(BlastSide(kBigBlastScale), 375);
    EXPECT_EQ(BlastSquare(Vec2(400, 100), kBlastScale), Rect(307, 7, 187, 187));
    EXPECT_EQ(BlastSquare(Vec2(400, 100), kBigBlastScale), Rect(213, -87, 375, 375));
    // A fish whose hit box only touches the square's edge is caught.
    const Rect square = BlastSquare(Vec2(400, 100), kBlastScale);
    EXPECT_TRUE(square.intersects(FishHitBox(Vec2(307 + 187 + 20, 100), Size(200, 100))));
    EXPECT_FALSE(square.intersects(FishHitBox(Vec2(307 + 187 + 21, 100), Size(200, 100))));
}

// ---- Fish, mines and tentacles -----------------------------------------------------------------

TEST_F(BombRulesTest, FishSwimInThreeBandsWithTheirOwnDepthAndPace) {
    EXPECT_EQ(BandOf(32, 100), 0);
    EXPECT_EQ(BandOf(33, 100), 1);
    EXPECT_EQ(BandOf(65, 100), 1);
    EXPECT_EQ(BandOf(66, 100), 2);
    EXPECT_EQ(BandOf(99, 100), 2);
    // direction, x, y, u
    struct Case {
        int band;
        std::initializer_list<int> draws;
        int factor;
        int seconds;
    } cases[] = {
        {0, {0, 790, 250, 0}, 8, 0},     // right from 790: (10 x 8) div 800 = 0 s
        {0, {1, 790, 250, 30}, 11, 10},  // left from 790: (790 x 11) div 800
        {1, {0, 0, 120, 15}, 11, 11},
        {2, {1, 400, 50, 29}, 14, 7},
    };
    for (const Case& c : cases) {
        Push(c.draws);
        const Swim swim = DrawSwim(c.band);
        EXPECT_EQ(swim.factor, c.factor);
        EXPECT_EQ(swim.seconds, c.seconds);
    }
    // Turning back: 8, 10 or 12 s plus a tenth of a draw 0..30.
    Push({0, 30, 15, 30});
    EXPECT_FLOAT_EQ(DrawTurnSeconds(0), 8.0f);
    EXPECT_FLOAT_EQ(DrawTurnSeconds(0), 11.0f);
    EXPECT_FLOAT_EQ(DrawTurnSeconds(2), 11.5f);
    EXPECT_FLOAT_EQ(DrawTurnSeconds(6), 15.0f);
}

TEST_F(BombRulesTest, MinesAreCountedPerBandBeforeTheyArePlaced) {
    Push({2, 1, 0, 100, 200, 700, 300, 400, 199});
    const std::vector<Vec2> mines = DrawMines();
    EXPECT_EQ(mines, (std::vector<Vec2>{Vec2(100, 200), Vec2(700, 300), Vec2(400, 199)}));
}

TEST_F(BombRulesTest, TheAttackingTentacleWaitsFiveSecondsFirstAndTwoAfterwards) {
    struct Case {
        int gate, kills, appearances, waited;
        bool due;
    } cases[] = {
        {1, 0, 0, 5, false}, {1, 0, 0, 6, true},  {1, 0, 1, 2, false},
        {1, 0, 1, 3, true},  {0, 0, 0, 9, false},  // no bomb hanging
        {2, 0, 1, 9, false},                       // out already
        {1, 2, 1, 9, false},                       // killed as often as the stage's goal
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttackerDue(c.gate, c.kills, 2, c.appearances, c.waited), c.due)
            << c.gate << " " << c.kills << " " << c.appearances << " " << c.waited;
}

TEST_F(BombRulesTest, AShotFliesFiveHundredTwentyHighOnItsLineAndStraightUpWhenLevel) {
    EXPECT_EQ(ShotAim(Vec2(300, 100), Vec2(400, 415)), Vec2(300 + 165, 520));  // 100 x 520 div 315
    EXPECT_EQ(ShotAim(Vec2(500, 100), Vec2(300, 415)), Vec2(500 - 330, 520));  // truncated towards 0
    EXPECT_EQ(ShotAim(Vec2(500, 100), Vec2(300, 100.5f)), Vec2(500, 520));
}

// ---- Items ------------------------------------------------------------------------------------

TEST_F(BombRulesTest, BoxesDropByTheirWeightsAndTheLastStageHasNoStars) {
    struct Case {
        int r;
        int kind;
        int lastStageKind;
    } cases[] = {
        {0, kBigBomb, kBigBomb},          {19, kBigBomb, kBigBomb},
        {20, kExtraBomb, kExtraBomb},     {49, kExtraBomb, kExtraBomb},
        {50, kTripleScore, kTripleScore}, {79, kTripleScore, kTripleScore},
        {80, kLightning, kLightning},     {90, kShark, kShark},
        {100, kPoseidon, kPoseidon},      {101, kPoseidon, kPoseidon},
        {102, kStar1, kBigBomb},          {107, kStar2, kBigBomb},
        {111, kStar2, kBigBomb},          {112, kStar3, kBigBomb},
        {116, kStar3, kBigBomb},
    };
    for (const Case& c : cases) {
        Push({c.r, c.r});
        EXPECT_EQ(DrawItemKind(false), c.kind) << c.r;
        EXPECT_EQ(DrawItemKind(true), c.lastStageKind) << c.r;
    }
    EXPECT_EQ(BoxPicture(kShark), "GamePlay/BGbb/R_item5.png");
    EXPECT_EQ(BoxPicture(kStar3), "GamePlay/Reefstorm/star3.png");
}

TEST_F(BombRulesTest, CaughtItemsFillTheSlotsFromTheFrontAndPackWhenOneIsUsed) {
    int slots[kItemSlots] = {};
    EXPECT_TRUE(AddToSlots(slots, kShark));
    EXPECT_TRUE(AddToSlots(slots, kBigBomb));
    EXPECT_TRUE(AddToSlots(slots, kShark));
    EXPECT_FALSE(AddToSlots(slots, kLightning));  // full: the item is lost
    EXPECT_EQ(std::vector<int>(slots, slots + 3), (std::vector<int>{5, 1, 5}));
    struct Case {
        int used;
        std::vector<int> after;
    } cases[] = {{0, {1, 5, 0}}, {1, {5, 5, 0}}, {2, {5, 1, 0}}};
    for (const Case& c : cases) {
        int s[kItemSlots] = {5, 1, 5};
        TakeFromSlots(s, c.used);
        EXPECT_EQ(std::vector<int>(s, s + 3), c.after) << c.used;
    }
    int two[kItemSlots] = {2, 3, 0};
    TakeFromSlots(two, 0);
    EXPECT_EQ(std::vector<int>(two, two + 3), (std::vector<int>{3, 0, 0}));
}

// Every kind's effect on the play's numbers and the strike it calls.
TEST_F(BombRulesTest, EachItemChangesItsOwnNumberOrCallsItsStrike) {
    struct Case {
        int kind;
        Strike strike;
        int bombs;
        float scale;
        int triple, doubleGold, stageGold, catchGold;
    } cases[] = {
        {kBigBomb, Strike::None, 4, kBigBlastScale, 0, 0, 10, 20},
        {kExtraBomb, Strike::None, 5, kBlastScale, 0, 0, 10, 20},
        {kTripleScore, Strike::None, 4, kBlastScale, 1, 0, 10, 20},
        {kLightning, Strike::Lightning, 4, kBlastScale, 0, 0, 10, 20},
        {kShark, Strike::Shark, 4, kBlastScale, 0, 0, 10, 20},
        {kPoseidon, Strike::Poseidon, 4, kBlastScale, 0, 0, 10, 20},
        {kGoldItem, Strike::None, 4, kBlastScale, 0, 0, 10 + 321, 20 + 321},
        {kDoubleGold, Strike::None, 4, kBlastScale, 0, 1, 10, 20},
        {kStar2, Strike::None, 4, kBlastScale, 0, 0, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.kind == kGoldItem) Push({321});
        ItemEffects e;
        e.bombsLeft = 4;
        e.stageGold = 10;
        e.catchGold = 20;
        EXPECT_EQ(ApplyItem(c.kind, e), c.strike);
        EXPECT_EQ(e.bombsLeft, c.bombs);
        EXPECT_FLOAT_EQ(e.blastScale, c.scale);
        EXPECT_EQ(e.tripleScore, c.triple);
        EXPECT_EQ(e.doubleGold, c.doubleGold);
        EXPECT_EQ(e.stageGold, c.stageGold);
        EXPECT_EQ(e.catchGold, c.catchGold);
    }
    EXPECT_FALSE(ItemUsable(kPoseidon, true));
    EXPECT_TRUE(ItemUsable(kPoseidon, false));
    EXPECT_TRUE(ItemUsable(kLightning, true));
}

TEST_F(BombRulesTest, ABoxComesUpEveryTenthSecondOfPlayOnce) {
    struct Case {
        int played, last;
        bool due;
    } cases[] = {{0, 0, false},   {9, 0, false},  {10, 0, true}, {10, 10, false},
                 {11, 10, false}, {20, 10, true}, {20, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(DropDue(c.played, c.last), c.due) << c.played << " " << c.last;
}

}  // namespace
}  // namespace play_test

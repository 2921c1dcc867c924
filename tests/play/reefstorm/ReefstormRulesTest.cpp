/*
 * Checks the rules that Reefstorm's scene plays by, called directly and without a scene: the
 * tables, the stage clock, the spawns, the fish, the shots, the target and the items. Most rules
 * are plain functions that answer from their arguments. The others keep their memory in small
 * structs such as ClockState, SpawnState, TargetState, ItemSlots and Combo, which a test builds,
 * hands in and reads back. For the clock the test also plays the caller: StepClock reports that a
 * wave is due, and the test writes the started wave into the state before the next step.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "play/entry/CPopupSlotItems.h"
#include "play/reefstorm/ReefstormFish.h"
#include "play/reefstorm/ReefstormItems.h"
#include "play/reefstorm/ReefstormStages.h"
#include "play/reefstorm/ReefstormTarget.h"
#include "tests/support/GameHarness.h"

namespace play_test {
namespace {

using namespace Reefstorm;

class ReefstormRules : public game::testing::GameHarness {};

// ---- Tables -------------------------------------------------------------------------------------

TEST_F(ReefstormRules, TheGameTablesPassTheirChecksAndBrokenOnesAreCaught) {
    // Each check returns the list of problems it found, so an empty list means the table passed.
    // CheckStages takes the boss table too, because a stage row names its boss by number and that
    // number must exist there.
    EXPECT_TRUE(CheckStages(kStageTable, kBossTable).empty());
    EXPECT_TRUE(CheckBosses(kBossTable).empty());
    EXPECT_TRUE(CheckItems(kItemTable).empty());
    EXPECT_TRUE(CheckBonus(kBonusTable).empty());

    // The cases show the columns: time, big waves, boss, lowest and highest spawn grade, highest
    // result grade, then the gold factor's numerator and divisor. Time and boss exclude each
    // other, and a normal stage needs a time.
    struct StageCase {
        const char* what;
        StageRow row;
    } stages[] = {
        {"a boss stage that also ends by time", {60, 0, 3, 0, 2, 2, 1, 1, 1}},
        {"a boss no boss row has", {0, 0, 4, 0, 2, 2, 1, 1, 1}},
        {"a normal stage without time", {0, 3, 0, 0, 0, 0, 1, 1, 0}},
        {"spawn grades upside down", {60, 3, 0, 3, 1, 1, 1, 1, 0}},
        {"a spawn grade past the last", {60, 3, 0, 0, 7, 1, 1, 1, 0}},
        {"a result grade below the first", {60, 3, 0, 0, 0, -1, 1, 1, 0}},
        {"a gold factor dividing by 0", {60, 3, 0, 0, 0, 0, 1, 0, 0}},
    };
    // Each bad row replaces row 4 in a fresh copy, so one case cannot leak into the next. What is
    // asserted is that some problem is reported, not which one, so a row may trip more than one
    // check.
    for (const StageCase& c : stages) {
        SCOPED_TRACE(c.what);
        std::vector<StageRow> table(std::begin(kStageTable), std::end(kStageTable));
        table[4] = c.row;
        EXPECT_FALSE(CheckStages(table, kBossTable).empty());
    }
    // The first 14 rows leave out stage 14, the last stage the cases of the next test read. A
    // table that is too short must be reported even though each row left in it is good.
    std::vector<StageRow> short_(kStageTable, kStageTable + 14);
    EXPECT_FALSE(CheckStages(short_, kBossTable).empty());

    // One bad column per row: 0 in the second, third and fourth column, then -1 in the fifth, then
    // 7 in the sixth. Exactly five problems are expected, so a check that stops at the first
    // fault, or reports one twice, fails here.
    const BossRow bosses[] = {{3, 0, 15, 10, 25, 0}, {6, 100, 0, 8, 30, 1}, {9, 150, 20, 0, 35, 2},
                              {12, 200, 20, 7, -1, 3}, {13, 150, 25, 5, 50, 7}};
    EXPECT_EQ(CheckBosses(bosses).size(), 5u);

    std::vector<ItemRow> items(std::begin(kItemTable), std::end(kItemTable));
    items[3].weight = 11;  // the draw 0..93 would leave a kind out of reach
    EXPECT_FALSE(CheckItems(items).empty());
    std::vector<BonusRow> bonus(std::begin(kBonusTable), std::end(kBonusTable));
    // Thresholds have to rise. Choice 2 ends at 35, so an upTo of 30 on choice 3 falls below it
    // and no draw could reach that choice.
    bonus[3].upTo = 30;
    EXPECT_FALSE(CheckBonus(bonus).empty());
    bonus = {std::begin(kBonusTable), std::end(kBonusTable) - 1};
    EXPECT_FALSE(CheckBonus(bonus).empty()) << "thresholds must end at 100";
}

TEST_F(ReefstormRules, TheStageTableByStage) {
    // Stages are counted from 0 over all modes, while a label counts inside its mode: stage 9 is
    // the first of mode 3 and reads 1/6, stage 14 reads 6/6. The gold factor grows with the
    // stages, so 25 gold becomes 30 at stage 3 and 50 from stage 12 on.
    struct Case {
        int stage;
        int time;
        int waves;
        bool boss;
        int playMode;
        int stageCount;
        const char* label;
        int gold25;  // a result fish of 25 gold in this stage
    } cases[] = {
        {0, 60, 3, false, 0, 3, "1/3", 25},     {1, 60, 3, false, 0, 3, "2/3", 25},
        {2, 0, 0, true, 0, 3, "3/3", 25},       {3, 100, 5, false, 1, 6, "1/3", 30},
        {5, 0, 0, true, 1, 6, "3/3", 30},       {6, 140, 7, false, 2, 9, "1/3", 35},
        {8, 0, 0, true, 2, 9, "3/3", 35},       {9, 200, 10, false, 3, 15, "1/6", 40},
        {11, 0, 0, true, 3, 15, "3/6", 40},     {12, 0, 0, true, 3, 15, "4/6", 50},
        {14, 0, 0, true, 3, 15, "6/6", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(GetStageTime(c.stage), c.time);
        EXPECT_EQ(GetBigWaveCount(c.stage), c.waves);
        EXPECT_EQ(IsBossStage(c.stage), c.boss);
        EXPECT_EQ(BigWavePeriod(c.boss), c.boss ? 20 : 15);
        EXPECT_EQ(LabelText(LabelOf(c.stage, c.playMode, c.stageCount)), c.label);
        EXPECT_EQ(ResultFishGold(25, c.stage), c.gold25);
        if (c.boss) {
            // A boss goes by its stage number counted from 1, so stage 11 has boss 12. BossOf
            // returns null for a number without a row, as for 4 below, so callers have to test the
            // result.
            const BossRow* boss = BossOf(c.stage + 1);
            ASSERT_NE(boss, nullptr);
            EXPECT_EQ(Stage(c.stage).boss, c.stage + 1);
        }
    }
    // "3" shows the background of the stage it leads to, as the table's column has it.
    for (int s = 0; s < kStages; ++s) {
        // A background of 0 in a row means it has none to compare, so those stages are passed
        // over.
        if (Stage(s).background > 0) {
            EXPECT_EQ(NextStageBackground(s), Stage(s).background) << s;
        }
    }
    EXPECT_EQ(BannerText(LabelOf(1, 0, 3)), "STAGE 2/3");
    EXPECT_EQ(ModeTextId(2), 1424);
    // Values outside the tables get a fallback and no failure: mode 7 gets text 1422, target -1
    // the normal picture, and box 4 a prize of 0.
    EXPECT_EQ(ModeTextId(7), 1422);
    EXPECT_STREQ(TargetPicture(3), "GamePlay/Reefstorm/P_Gold.png");
    EXPECT_STREQ(TargetPicture(-1), "GamePlay/Reefstorm/P_Normal.png");
    EXPECT_EQ(BoxPrize(3), 10000);
    EXPECT_EQ(BoxPrize(4), 0);
    EXPECT_EQ(BossBodyPicture(2), "GamePlay/FishBig/fish_big204.png");
    const BossRow* last = BossOf(15);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->maxHP, 300);
    EXPECT_EQ(BossOf(4), nullptr);
}

// ---- The stage clock ----------------------------------------------------------------------------

// A stage played second by second, 33 updates a second as the scene's update runs.
struct ClockRun {
    // The seconds at which a wave or a drop was reported, in order. A mark reported twice within
    // its second would appear twice, so comparing these lists also proves that each mark fires
    // once.
    std::vector<int> waves, drops;
    // The second the stage was cleared, or -1 if it was not by the end of the run.
    int cleared = -1;
    // The time label's value, taken on the first update of each second. Seconds in which StepClock
    // gives a negative timeLeft add nothing, so an empty list means that no label was shown.
    std::vector<int> shown;
};

// Plays a stage on a copy of the given state, so the caller's own stays as it was. A wave
// allowance of 0 is filled in from the stage table; for a boss stage the table's count is 0 as
// well, and its waves come without an allowance.
ClockRun RunClock(int stage, int seconds, bool bonus = false, bool poseidon = false, ClockState state = {}) {
    ClockRun run;
    const bool boss = IsBossStage(stage);
    if (state.bigWavesAllowed == 0) state.bigWavesAllowed = GetBigWaveCount(stage);
    ClockInput in;
    in.bossStage = boss;
    in.bonusMode = bonus;
    in.poseidon = poseidon;
    in.stageTime = bonus ? 30 : GetStageTime(stage);
    in.period = BigWavePeriod(boss);
    // The last second is included, which is why a run of 130 has a drop at 130. The wave flag is
    // lowered at the end of seconds 13, 28, 43 and so on: a wave begun at 15 is over at 28, and
    // the mark at 30 finds the way free.
    for (int e = 0; e <= seconds && run.cleared < 0; ++e) {
        for (int u = 0; u < 33; ++u) {
            in.elapsed = e;
            // All 33 updates of a second pass the same whole elapsed value, so StepClock must
            // remember in its state that it has already answered a mark.
            const ClockStep step = StepClock(state, in);
            if (step.bigWave) {
                run.waves.push_back(e);
                // While this flag is up, a mark starts no further wave. Only a normal stage counts
                // its waves here, since only there does the count use up the allowance.
                state.bigWaveOn = 1;
                state.bigWavesDone += boss ? 0 : 1;
            }
            if (step.drop) run.drops.push_back(e);
            if (step.cleared) {
                run.cleared = e;
                break;
            }
            // The check for the end comes first and leaves the loop, so the second of the clearing
            // adds no label.
            if (u == 0 && step.timeLeft >= 0) run.shown.push_back(step.timeLeft);
        }
        // A wave of 16 fish 0.8 s apart is over before the next mark.
        if (e % 15 == 13) state.bigWaveOn = 0;
    }
    return run;
}

TEST_F(ReefstormRules, ANormalStageHasItsWavesAndDropsAndEndsAfterItsTime) {
    const ClockRun run = RunClock(0, 70);
    EXPECT_EQ(run.waves, (std::vector<int>{15, 30, 45}));  // three allowed: none at 60
    EXPECT_EQ(run.drops, (std::vector<int>{10, 20, 30, 40, 50, 60}));
    // The stage ends when the elapsed time passes 60, not when it reaches it. Second 60 is still
    // played, shows 0 and gives the last drop; second 61 clears.
    EXPECT_EQ(run.cleared, 61);
    EXPECT_EQ(run.shown.front(), 60);
    EXPECT_EQ(run.shown.back(), 0);

    // A wave still running at a mark starts none there; a later one starts while waves remain.
    ClockState state;
    state.bigWavesAllowed = 3;
    ClockInput in;
    in.stageTime = 60;
    in.period = 15;
    in.elapsed = 15;
    state.bigWaveOn = 1;
    EXPECT_FALSE(StepClock(state, in).bigWave);
    state.bigWaveOn = 0;
    in.elapsed = 30;
    EXPECT_TRUE(StepClock(state, in).bigWave);

    // The bonus mode: 30 s, no waves, no drops, no look at the stars.
    const ClockRun bonus = RunClock(3, 40, true);
    EXPECT_TRUE(bonus.waves.empty());
    EXPECT_TRUE(bonus.drops.empty());
    EXPECT_EQ(bonus.cleared, 31);
    in.bonusMode = true;
    in.elapsed = 5;
    EXPECT_FALSE(StepClock(state, in).starCheck);

    // The Poseidon event holds a normal stage's clock: no end, no label.
    const ClockRun held = RunClock(0, 70, false, true);
    EXPECT_EQ(held.cleared, -1);
    EXPECT_TRUE(held.shown.empty());
}

TEST_F(ReefstormRules, ABossStageHasAWaveEveryTwentySecondsOnceAndNeverEndsByTime) {
    const ClockRun run = RunClock(2, 130);
    EXPECT_EQ(run.waves, (std::vector<int>{20, 40, 60, 80, 100, 120}));
    EXPECT_EQ(run.drops, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130}));
    EXPECT_EQ(run.cleared, -1);
    EXPECT_TRUE(run.shown.empty());
    // The Poseidon event never runs in a boss stage, and its clock does not look at it.
    EXPECT_EQ(RunClock(2, 45, false, true).waves, (std::vector<int>{20, 40}));
    ClockState state;
    ClockInput in;
    in.bossStage = true;
    in.period = 20;
    in.elapsed = 3;
    EXPECT_TRUE(StepClock(state, in).bossPoc);
}

TEST_F(ReefstormRules, ABigWaveSpawnsSixteenFishEightTenthsApartThenTheIntervalIsTwoSeconds) {
    SpawnState spawn;
    ClockState clock;
    StartBigWave(spawn, clock);
    std::vector<float> at;
    float t = 0;
    // Updates of 0.03 s cannot hit the intervals exactly. 0.8 s is first passed after 27 updates,
    // at 0.81, and 2 s after 67, at 2.01; hence the expected gaps. The 1200 updates cover 36 s,
    // about twice what 18 fish need, and keep a broken spawn from looping forever.
    for (int u = 0; u < 1200 && at.size() < 18; ++u) {
        t += 0.03f;
        if (StepSpawn(spawn, clock, 0.03f, false, false, false).fish) at.push_back(t);
    }
    ASSERT_EQ(at.size(), 18u);
    EXPECT_NEAR(at[0], 0.81f, 0.02f);
    for (int i = 1; i < 16; ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.81f, 0.02f) << i;
    // The wave closes itself in StepSpawn: once its sixteenth fish is out, the flag is down and
    // the wave is counted as done, which lets the stage clock start the next one.
    EXPECT_EQ(clock.bigWaveOn, 0);
    EXPECT_EQ(clock.bigWavesDone, 1);
    EXPECT_NEAR(at[16] - at[15], 2.01f, 0.02f);

    // The Poseidon event holds the spawns; a destroyed boss lets none come; the bonus drops boxes.
    SpawnState held;
    // The three flags of StepSpawn are, in order, the Poseidon event, the bonus mode and the
    // destroyed boss. 200 updates are 6 s, long enough for several fish if the hold failed.
    for (int u = 0; u < 200; ++u) EXPECT_FALSE(StepSpawn(held, clock, 0.03f, true, false, false).fish);
    SpawnStep step = StepSpawn(held, clock, 0.03f, false, false, true);
    EXPECT_FALSE(step.fish);
    // The timer is 0 and has not gathered the 0.03 s of this step, so no spawn builds up while the
    // boss is destroyed.
    EXPECT_EQ(held.timer, 0);
    SpawnState bonus;
    // With 2 s already on the timer, the very next step is due. It must yield a box in place of a
    // fish and change the interval to the bonus one.
    bonus.timer = 2.0f;
    step = StepSpawn(bonus, clock, 0.03f, false, true, false);
    EXPECT_TRUE(step.bonusBox);
    EXPECT_FALSE(step.fish);
    EXPECT_EQ(bonus.interval, kBonusInterval);
}

// ---- Fish ---------------------------------------------------------------------------------------

TEST_F(ReefstormRules, FishAreWorthAndTakeByGrade) {
    // Grades run from 0 to 6. Anything outside is worth nothing but still has one hit point. From
    // 60 on in the second argument, grades 3 and up get tougher, grade 6 going from 1 to 4.
    struct Case {
        int grade, score, gold, early, late;
    } cases[] = {
        {0, 100, 5, 1, 1},   {1, 200, 10, 1, 1},  {2, 300, 15, 1, 1}, {3, 500, 25, 1, 2},
        {4, 700, 35, 1, 2},  {5, 1000, 50, 1, 3}, {6, 1500, 100, 1, 4}, {7, 0, 0, 1, 1}, {-1, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(GetFishScore(c.grade), c.score);
        EXPECT_EQ(GetFishGold(c.grade), c.gold);
        EXPECT_EQ(FishHP(c.grade, 59), c.early);
        EXPECT_EQ(FishHP(c.grade, 60), c.late);
    }
}

TEST_F(ReefstormRules, FishComeInFromTheirEdgeAndSwimToTheCentreInWholeSeconds) {
    // Sides 0 to 3 are left, right, bottom and top, with y growing upwards. Each fish starts
    // outside the 800 by 480 design space. From the right it is mirrored; from below or above it
    // is mirrored only past the middle, so x 400 is not and 401 is.
    struct Place {
        int side, along;
        float x, y;
        bool mirrored;
    } places[] = {
        {0, 240, -100, 240, false}, {1, 120, 900, 120, true}, {2, 300, 300, -50, false},
        {2, 401, 401, -50, true},   {3, 400, 400, 530, false}, {3, 700, 700, 530, true},
    };
    for (const Place& p : places) {
        const SpawnPlace at = SpawnAt(p.side, p.along);
        EXPECT_EQ(at.start.x, p.x) << p.side << " " << p.along;
        EXPECT_EQ(at.start.y, p.y);
        EXPECT_EQ(at.mirrored, p.mirrored);
    }
    EXPECT_EQ(SpawnAlongHigh(0), 350);
    EXPECT_EQ(SpawnAlongHigh(3), 700);

    // The time to the centre is cut to whole seconds, then shortened by 0.2 s per grade and cut
    // again. From 500 px it is 8.27, so 8; at grade 6, 8 less 1.2 is 6.8, so 6. Close to the
    // centre it comes out as 0.
    EXPECT_EQ(SwimTime({-100, 240}, 0), 8.0f);
    EXPECT_EQ(SwimTime({-100, 240}, 6), 6.0f);
    EXPECT_EQ(SwimTime({900, 100}, 3), 7.0f);  // 519.2 px: 8.59 s, 8 less 0.6 is 7.4
    EXPECT_EQ(SwimTime({420, 250}, 0), 0.0f);
    // The position is cut to whole pixels first: -100.7 counts as -100, which makes the distance
    // 500 and not 500.7.
    EXPECT_NEAR(GetCenterDisTime({-100.7f, 240}), 500 * 10 / 604.64, 1e-9);

    // The contact point is the middle of the edge that leads towards the centre. A fish from the
    // left touches with its right edge, at x 100 + 60 and y 200 + 15; one from below touches with
    // its top edge.
    const engine::Rect box(100, 200, 60, 30);
    EXPECT_EQ(ContactPoint(0, box), engine::Vec2(160, 215));
    EXPECT_EQ(ContactPoint(1, box), engine::Vec2(100, 215));
    EXPECT_EQ(ContactPoint(2, box), engine::Vec2(130, 230));
    EXPECT_EQ(ContactPoint(3, box), engine::Vec2(130, 200));
    EXPECT_EQ(FishBarPlace({300, 200}, 100), engine::Vec2(300, 210));
    EXPECT_EQ(FishBarPercent(3), 42);
}

TEST_F(ReefstormRules, TheBossDashesThroughTheCentreAndBlastsFromBothEnds) {
    // From the left at (200, 300): the line through (400, 240) reaches x 975 at 240 - 60 × 575 / 200.
    EXPECT_EQ(BossDashExit(0, {200, 300}), engine::Vec2(975, 67));
    EXPECT_EQ(BossDashExit(1, {600, 180}), engine::Vec2(-175, 412));
    // Straight above the centre the line has no slope to divide by, so the dash leaves at the
    // centre's height, 240.
    EXPECT_EQ(BossDashExit(0, {400, 100}), engine::Vec2(975, 240));
    EXPECT_EQ(BossSideX(0), -175);
    EXPECT_EQ(BossSideX(1), 975);
    // The offsets alternate between the two ends and close in by 17 each time: -86, -69, -52 from
    // one, 67, 50, 33 from the other.
    std::vector<int> offsets;
    for (int k = 0; k < kBossBlasts; ++k) offsets.push_back(BossBlastOffset(k));
    EXPECT_EQ(offsets, (std::vector<int>{-86, 67, -69, 50, -52, 33, -35, 16, -18, -1}));
}

// A fish row for the tests. The grade in a code counts from 1, so 1001 is of grade 1, while the
// grade lists and the stage table count from 0. The fixed spw, exp and salemoney are what the
// catches are checked against later.
tagFishData Row(int code, int imageNum, int minsize = 100, int maxsize = 200) {
    tagFishData f;
    f.code = code;
    f.grade = code / 1000;
    f.imageNum = imageNum;
    f.minsize = minsize;
    f.maxsize = maxsize;
    f.spw = 3;
    f.exp = 7;
    f.salemoney = 40;
    return f;
}

TEST_F(ReefstormRules, GradeListsTakeTheFishOfGradesOneToSevenByCode) {
    std::map<int, tagFishData> table;
    // The codes are put in out of order and include three that belong to no list: 8001 and 9003
    // lie above grade 7, and 900 lies below grade 1.
    for (int code : {1002, 1001, 2001, 7001, 8001, 9003, 900}) table[code] = Row(code, code % 100);
    const GradeLists lists = GetGradeByFish(table);
    EXPECT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(lists[0].begin()->first, 1001);
    EXPECT_EQ(lists[1].size(), 1u);
    EXPECT_EQ(lists[6].size(), 1u);
    for (int g : {2, 3, 4, 5}) EXPECT_TRUE(lists[g].empty());
    // Every stage from Normal 3/3 on draws from a grade without fish here.
    const std::vector<std::string> problems = CheckGradeLists(lists, kStageTable);
    EXPECT_FALSE(problems.empty());
    EXPECT_EQ(FishPicture(Row(1001, 7)), "GamePlay/FishBig/fish_big07.png");

    // The game's fish table gives every stage what it draws from.
    const GradeLists game = GetGradeByFish(G_Data()->FishData);
    EXPECT_EQ(CheckGradeLists(game, kStageTable), std::vector<std::string>{});
}

// Draws from a script, checking each range asked for.
struct Script {
    // The answers still to be given, front first. When they run out, the test fails but the draw
    // returns its lower bound, so the code under test can finish.
    std::deque<int> values;
    std::vector<std::pair<int, int>> asked;
    int operator()(int lo, int hi) {
        asked.push_back({lo, hi});
        EXPECT_FALSE(values.empty()) << "a draw nobody scripted";
        if (values.empty()) return lo;
        const int v = values.front();
        values.pop_front();
        EXPECT_GE(v, lo);
        EXPECT_LE(v, hi);
        return v;
    }
};

TEST_F(ReefstormRules, ResultFishAreShuffledPickedAndMadeIntoCatches) {
    GradeLists lists;
    for (int code : {1001, 1002, 1003}) lists[0][code] = Row(code, 1);
    lists[1][2001] = Row(2001, 2, 150, 150);
    // One grade above the bound of 1 used below. If it were let in, there would be five candidates
    // and the scripted draws would no longer fit.
    lists[2][3001] = Row(3001, 3);
    Script script;
    // Four candidates (grades 0..1): three swaps, then the pick, then the size.
    script.values = {0, 2, 1, 3, 150};
    // The lambda holds the script by reference, so the answers used up and the ranges asked for
    // can be read from `script` afterwards.
    DrawInt draw = [&script](int lo, int hi) { return script(lo, hi); };
    std::vector<tagFishData> made = FishMakeAndExp(lists, 1, 1, draw);
    ASSERT_EQ(made.size(), 1u);
    // [1001 1002 1003 2001]: 0 <-> 1, 1 <-> 0 (1 + 1 + 2 round 4), 2 <-> 0 (2 + 1 + 1 round 4):
    // [1003 1002 1001 2001], and the pick 3 is 2001 at its one size.
    EXPECT_EQ(made[0].code, 2001);
    EXPECT_EQ(script.asked.back(), (std::pair<int, int>(150, 150)));
    // The drawn size is in tenths: 150 becomes 15.0, and the weight is that size times the row's
    // spw, 15 × 3 = 45.
    EXPECT_FLOAT_EQ(made[0].size, 15.0f);
    EXPECT_EQ(made[0].weight, 45);
    const CEncryption code;
    // The experience and the sale value are stored encoded in the catch, so they have to be read
    // through CEncryption.
    EXPECT_EQ(code.GetValue(&made[0].expvalue), 7);
    EXPECT_EQ(code.GetValue(&made[0].salevalue), 40);
    EXPECT_TRUE(script.values.empty());

    // One candidate: nothing to shuffle, no empty range asked for.
    GradeLists one;
    one[0][1001] = Row(1001, 1);
    // Two fish take a pick and a size each, with no draw for a shuffle. The same candidate may be
    // picked again, so one fish in the lists is enough for any number of catches.
    script.values = {0, 123, 0, 100};
    script.asked.clear();
    made = FishMakeAndExp(one, 0, 2, draw);
    ASSERT_EQ(made.size(), 2u);
    for (const auto& [lo, hi] : script.asked) EXPECT_LE(lo, hi);
    // No fish: none made, nothing drawn.
    script.asked.clear();
    EXPECT_TRUE(FishMakeAndExp(GradeLists{}, 6, 10, draw).empty());
    EXPECT_TRUE(script.asked.empty());
}

TEST_F(ReefstormRules, AStagesResultFishNeverPassItsGradeBound) {
    const GradeLists lists = GetGradeByFish(G_Data()->FishData);
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    useSeededRandom(11);
    DrawInt draw = [](int lo, int hi) { return engine::randomInt(lo, hi); };
    for (int s = 0; s < kStages; ++s) {
        const std::vector<tagFishData> made = FishMakeAndExp(lists, Stage(s).resultHigh, 10, draw);
        ASSERT_EQ(made.size(), 10u);
        for (const tagFishData& f : made) EXPECT_LE(f.code / 1000 - 1, Stage(s).resultHigh) << s;
    }
}

// ---- Shots and the target -----------------------------------------------------------------------

TEST_F(ReefstormRules, TheShotIsChosenByTheStarWeaponTheBarrierAndTheTarget) {
    // The order of the choice matters: the star weapon comes before the broken barrier, and that
    // before a full target. A power of 0 asks for the shot's own power; any other, like the
    // barrage's 7, replaces it and leaves the picture alone. The star weapon sets the die mode to
    // 1 itself, the others pass it on.
    struct Case {
        const char* what;
        bool star, shield;
        int hp, dieMode, power;
        const char* picture;
        int wantPower, wantDie;
        float scale;
    } cases[] = {
        {"star weapon first", true, false, 100, 0, 0, "GamePlay/Reefstorm/shot4.png", 5, 1, 1.0f},
        {"broken barrier", false, false, 0, 0, 0, "GamePlay/Reefstorm/shot3.png", 3, 0, 1.5f},
        {"a full target", false, true, 100, 1, 0, "GamePlay/Reefstorm/shot2.png", 2, 1, 1.0f},
        {"otherwise", false, true, 75, 0, 0, "GamePlay/Reefstorm/shot1.png", 1, 0, 1.0f},
        {"the barrage's power", false, true, 75, 1, 7, "GamePlay/Reefstorm/shot1.png", 7, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShotKind k = ShotKindFor(c.star, c.shield, c.hp, 100, c.dieMode, c.power);
        EXPECT_STREQ(k.picture, c.picture);
        EXPECT_EQ(k.power, c.wantPower);
        EXPECT_EQ(k.dieMode, c.wantDie);
        EXPECT_EQ(k.scale, c.scale);
    }
    // The flight takes half a second from the edge, measured by the longer share of the way: at
    // (200, 440) x is half of 400 but y is 200 of 240, so y decides. Near the centre it is never
    // shorter than 0.1 s. The turn runs clockwise from straight up, so a target to the right is
    // 90.
    struct Flight {
        float x, y, turn, seconds;
    } flights[] = {
        {0, 240, 270, 0.5f},   {800, 240, 90, 0.5f},  {400, 480, 360, 0.5f}, {400, 0, 360, 0.5f},
        {200, 440, 315, 200 * 0.5f / 240}, {600, 40, 135, 200 * 0.5f / 240}, {410, 245, 90 - 26.565f, 0.1f},
    };
    for (const Flight& f : flights) {
        EXPECT_NEAR(ShotRotation(f.x, f.y), f.turn, 0.01) << f.x << "," << f.y;
        EXPECT_NEAR(ShotFlightTime(f.x, f.y), f.seconds, 1e-6) << f.x << "," << f.y;
    }
}

TEST_F(ReefstormRules, TheBarrierShowsItsLevelByHitPoints) {
    // The values stand on both sides of each limit. Level 1 is for a full barrier only, and 75, 50
    // and 25 already belong to the weaker level.
    const std::pair<int, int> levels[] = {{100, 1}, {99, 2}, {76, 2}, {75, 3}, {51, 3}, {50, 4},
                                          {26, 4},  {25, 5}, {1, 5},  {0, 5}};
    for (const auto& [hp, level] : levels) EXPECT_EQ(BarrierLevel(hp), level) << hp;
}

TEST_F(ReefstormRules, FishAndTheBossWearTheBarrierDownThenBreakThrough) {
    // A fresh target has 50 hit points and its barrier up. The hit that uses up the points only
    // breaks the barrier; it takes a further hit on the open target to destroy it.
    TargetState t;
    TargetHit hit = FishReachesTarget(t, 25);
    EXPECT_EQ(t.hp, 25);
    EXPECT_TRUE(hit.comboEnds);
    EXPECT_FALSE(hit.barrierBroke);
    hit = FishReachesTarget(t, 25);
    EXPECT_EQ(t.hp, 0);
    EXPECT_EQ(t.shieldUp, 0);
    EXPECT_TRUE(hit.barrierBroke);
    EXPECT_FALSE(hit.destroyed);
    hit = FishReachesTarget(t, 25);
    EXPECT_TRUE(hit.destroyed);

    // The defence: no hit points lost, the combo still ends; a broken barrier still lets a fish
    // through, but not the boss.
    TargetState guarded;
    guarded.defenceOn = 1;
    hit = FishReachesTarget(guarded, 25);
    EXPECT_EQ(guarded.hp, 50);
    EXPECT_TRUE(hit.comboEnds);
    guarded.shieldUp = 0;
    guarded.hp = 0;
    EXPECT_TRUE(FishReachesTarget(guarded, 25).destroyed);
    hit = BossReachesTarget(guarded, 50);
    EXPECT_FALSE(hit.destroyed);
    EXPECT_TRUE(hit.comboEnds);
    guarded.defenceOn = 0;
    EXPECT_TRUE(BossReachesTarget(guarded, 50).destroyed);

    TargetState dashed;
    hit = BossReachesTarget(dashed, 30);
    EXPECT_EQ(dashed.hp, 20);
    EXPECT_TRUE(hit.explosion);
    // 20 less 30 stops at 0: the rest of a hit that breaks the barrier is not carried over to the
    // target.
    hit = BossReachesTarget(dashed, 30);
    EXPECT_TRUE(hit.barrierBroke);
    EXPECT_EQ(dashed.hp, 0);

    EXPECT_EQ(ScoreAfterHit(250), 2);
    EXPECT_EQ(ScoreAfterHit(99), 0);
    EXPECT_EQ(ScoreAfterHit(100), 1);
}

TEST_F(ReefstormRules, TappingRepairsToAHundredAndItemsHealOrRaiseTheBarrier) {
    TargetState t;
    // A tap gives one hit point, so 98 needs two, and only the second reports the target as full.
    // TapRepair returns false when there is nothing to do, at 100 or with the barrier broken.
    t.hp = 98;
    bool full = true;
    EXPECT_TRUE(TapRepair(t, &full));
    EXPECT_FALSE(full);
    EXPECT_TRUE(TapRepair(t, &full));
    EXPECT_TRUE(full);
    EXPECT_FALSE(TapRepair(t, &full));
    EXPECT_EQ(t.hp, 100);
    t.shieldUp = 0;
    t.hp = 0;
    EXPECT_FALSE(TapRepair(t, &full));

    // Heal raises the barrier only when the sum goes past 100: 80 + 25 does, 75 + 25 does not. It
    // reports true even if the barrier was up already.
    struct Case {
        const char* what;
        int hp, shield, percent, hpAfter, shieldAfter;
        bool raised;
    } cases[] = {
        {"10 % at 95 fills it", 95, 1, 10, 100, 1, true},
        {"10 % at 0, broken: it stays broken", 0, 0, 10, 10, 0, false},
        {"25 % at 80 overflows: full and raised", 80, 0, 25, 100, 1, true},
        {"exactly full does not raise", 75, 0, 25, 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetState h;
        h.hp = c.hp;
        h.shieldUp = c.shield;
        EXPECT_EQ(Heal(h, c.percent), c.raised);
        EXPECT_EQ(h.hp, c.hpAfter);
        EXPECT_EQ(h.shieldUp, c.shieldAfter);
    }
    // Unlike Heal, the full repair raises a broken barrier from any number of hit points.
    TargetState broken;
    broken.hp = 0;
    broken.shieldUp = 0;
    RepairFull(broken);
    EXPECT_EQ(broken.hp, 100);
    EXPECT_EQ(broken.shieldUp, 1);
    EXPECT_EQ(TargetPercent(broken), 100);
}

// ---- Items --------------------------------------------------------------------------------------

TEST_F(ReefstormRules, ADropsKindByTheDrawTheBarrierAndTheStage) {
    // With the barrier broken, the heals, the defence and the repair turn into gold. A boss stage
    // turns the Poseidon into a small heal, and that one stays a heal even with the barrier
    // broken, so the two replacements must not be chained.
    struct Case {
        int r;
        int kind, broken, boss, brokenBoss;
    } cases[] = {
        {0, kHeal10, kGold, kHeal10, kGold},        {14, kHeal10, kGold, kHeal10, kGold},
        {15, kHeal25, kGold, kHeal25, kGold},       {30, kGold, kGold, kGold, kGold},
        {40, kScore, kScore, kScore, kScore},       {50, kBarrage, kBarrage, kBarrage, kBarrage},
        {60, kGold, kGold, kGold, kGold},           {65, kDefence, kGold, kDefence, kGold},
        {75, kLightning, kLightning, kLightning, kLightning},
        {80, kShark, kShark, kShark, kShark},       {85, kRepair, kGold, kRepair, kGold},
        {90, kStarWeapon, kStarWeapon, kStarWeapon, kStarWeapon},
        {92, kPoseidon, kPoseidon, kHeal10, kHeal10}, {93, kPoseidon, kPoseidon, kHeal10, kHeal10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(DropKind(c.r, true, false), c.kind);
        EXPECT_EQ(DropKind(c.r, false, false), c.broken);
        EXPECT_EQ(DropKind(c.r, true, true), c.boss);
        EXPECT_EQ(DropKind(c.r, false, true), c.brokenBoss);
    }
    // ItemPicture takes a kind and adds 1 for the file name, while SlotPicture takes a slot's
    // value, which already is the kind plus 1.
    EXPECT_EQ(ItemPicture(kPoseidon), "GamePlay/Reefstorm/R_item12.png");
    EXPECT_EQ(SlotPicture(7), "GamePlay/Reefstorm/T_item7.png");
    EXPECT_EQ(HealPercent(kHeal25), 25);
    EXPECT_EQ(HealPercent(kRepair), 0);
    EXPECT_EQ(Item(13), nullptr);
}

TEST_F(ReefstormRules, SlotsFillFromTheFrontAndCloseUpWhenOneIsUsed) {
    // A slot holds the kind plus 1, so that 0 can mean empty. A refused Use returns -1 and leaves
    // the item where it is.
    ItemSlots slots;
    EXPECT_TRUE(slots.Add(kHeal10));
    EXPECT_TRUE(slots.Add(kShark));
    EXPECT_TRUE(slots.Add(kPoseidon));
    EXPECT_FALSE(slots.Add(kBarrage)) << "a fourth is lost";
    EXPECT_EQ(slots.Use(0, true, false), -1) << "nothing in the bonus mode";
    EXPECT_EQ(slots.Use(2, false, true), -1) << "the Poseidon event waits for a normal stage";
    EXPECT_EQ(slots.v[2], kPoseidon + 1);

    struct Case {
        int slot;
        int after[3];
    } cases[] = {{0, {9, 12, 0}}, {1, {1, 12, 0}}, {2, {1, 9, 0}}};
    for (const Case& c : cases) {
        ItemSlots s;
        s.v[0] = 1, s.v[1] = 9, s.v[2] = 12;
        // The first kind is 0, so success is any result from 0 up; a test for non-zero would take
        // a used heal for a refusal.
        EXPECT_GE(s.Use(c.slot, false, false), 0);
        EXPECT_EQ(std::vector<int>(s.v, s.v + 3), std::vector<int>(c.after, c.after + 3)) << c.slot;
    }
    ItemSlots empty;
    EXPECT_EQ(empty.Use(1, false, false), -1);
}

TEST_F(ReefstormRules, RunItemsGiveTheirKindAndThePictureOfTheirItem) {
    // The picker's effect code of each item leads back to that item's picture.
    const SlotPickerFamily& family = kReefstormItems;
    // Effect codes are kinds plus 1, with 0 for no item. The picker's items count from 1 while its
    // effects array starts at 0, hence k - 1.
    for (int k = 1; k <= family.itemCount; ++k) {
        const int code = family.effects[k - 1];
        EXPECT_EQ(RunItemPictureId(code), family.firstItem + k) << code;
        EXPECT_EQ(RunItemKind(code), code - 1);
    }
    EXPECT_EQ(RunItemPictureId(0), 1141);
    // The flags are the bonus mode, then the boss stage. They refuse a run item just as they
    // refuse one in a slot, and an empty code of 0 gives -1 as well.
    EXPECT_EQ(UseRunItem(12, false, true), -1);
    EXPECT_EQ(UseRunItem(12, false, false), kPoseidon);
    EXPECT_EQ(UseRunItem(10, true, false), -1);
    EXPECT_EQ(UseRunItem(0, false, false), -1);
}

TEST_F(ReefstormRules, EveryFiftiethComboLightsAStarAndAHitEndsTheCombo) {
    Combo combo;
    std::vector<int> stars;
    // Add returns true on each multiple of 50 and the count runs on, so the stars come at 50, 100
    // and 150. Cancel tells whether there was a combo to end, and the next Add begins at 1 again.
    for (int i = 0; i < 150; ++i)
        if (combo.Add()) stars.push_back(combo.count);
    EXPECT_EQ(stars, (std::vector<int>{50, 100, 150}));
    EXPECT_TRUE(combo.Cancel());
    EXPECT_FALSE(combo.Cancel());
    combo.Add();
    EXPECT_EQ(combo.count, 1);
}

TEST_F(ReefstormRules, BonusBoxesByTheDraw) {
    // A choice covers the draws below its threshold, so 19 is still choice 0 and 20 is choice 1. A
    // draw of 100, past the last threshold, falls back to choice 0.
    const std::pair<int, int> choices[] = {{0, 0},  {19, 0}, {20, 1}, {29, 1}, {30, 2}, {34, 2}, {35, 3},
                                           {64, 3}, {65, 4}, {85, 5}, {95, 6}, {99, 6}, {100, 0}};
    for (const auto& [r, choice] : choices) EXPECT_EQ(BonusChoice(r), choice) << r;
    EXPECT_EQ(kBonusTable[2].value, 10000);
    EXPECT_EQ(kBonusTable[2].fall, 5.0f);
    EXPECT_EQ(kBonusTable[6].rewardType, 1);
    EXPECT_EQ(kBonusTable[6].value, 500);
    EXPECT_TRUE(kBonusTable[6].chest);
}

}  // namespace
}  // namespace play_test

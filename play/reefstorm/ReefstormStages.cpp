/*
 * Holds the stage and boss tables and the rules that move a stage along. On each update StepClock
 * turns the elapsed second into waves, drops and the end of the stage, while StepSpawn tells when
 * a fish or a bonus box is due. They share ClockState: StartBigWave sets bigWaveOn once a wave is
 * reported, StepSpawn clears it when the wave is spent, and until then StepClock reports no
 * further wave in a normal stage. The remaining functions turn a stage, mode or boss into labels,
 * pictures and prizes, and the checks report table rows that would break these rules.
 */
#include "play/reefstorm/ReefstormStages.h"

#include <cstdio>

namespace Reefstorm {

// time, big waves, boss, spawn grades, result grades, gold factor, background of "3".
const StageRow kStageTable[kStages] = {
    {60, 3, 0, 0, 0, 0, 1, 1, 0},      // Normal 1/3
    {60, 3, 0, 0, 1, 1, 1, 1, 1},      // Normal 2/3
    {0, 0, 3, 0, 2, 2, 1, 1, 1},       // Normal 3/3
    {100, 5, 0, 0, 2, 2, 12, 10, 0},   // Bronze 1/3
    {100, 5, 0, 0, 3, 3, 12, 10, 2},   // Bronze 2/3
    {0, 0, 6, 0, 4, 3, 12, 10, 2},     // Bronze 3/3
    {140, 7, 0, 2, 5, 4, 14, 10, 0},   // Silver 1/3
    {140, 7, 0, 2, 5, 4, 14, 10, 3},   // Silver 2/3
    {0, 0, 9, 2, 6, 5, 14, 10, 3},     // Silver 3/3
    {200, 10, 0, 4, 6, 6, 16, 10, 0},  // Gold 1/6
    {200, 10, 0, 4, 6, 6, 16, 10, 4},  // Gold 2/6
    {0, 0, 12, 4, 6, 6, 16, 10, 4},    // Gold 3/6
    {0, 0, 13, 4, 6, 6, 2, 1, 4},      // Gold 4/6
    {0, 0, 14, 4, 6, 6, 2, 1, 4},      // Gold 5/6
    {0, 0, 15, 4, 6, 6, 2, 1, 4},      // Gold 6/6
};

// number, hit points, guard, window, damage, body.
const BossRow kBossTable[kBosses] = {
    {3, 50, 15, 10, 25, 0},  {6, 100, 20, 8, 30, 1}, {9, 150, 20, 7, 35, 2},  {12, 200, 20, 7, 40, 3},
    {13, 150, 25, 5, 50, 4}, {14, 200, 25, 5, 50, 5}, {15, 300, 30, 5, 50, 6},
};

// An index outside the table yields the first row, so the reference is valid for any input and the
// getters below need no range test.
const StageRow& Stage(int stageIndex) {
    return kStageTable[stageIndex >= 0 && stageIndex < kStages ? stageIndex : 0];
}

int GetStageTime(int stageIndex) {
    return Stage(stageIndex).stageTime;
}

int GetBigWaveCount(int stageIndex) {
    return Stage(stageIndex).bigWaves;
}

// Tests the range itself, so an unknown index is a normal stage whatever the first row holds.
bool IsBossStage(int stageIndex) {
    return stageIndex >= 0 && stageIndex < kStages && kStageTable[stageIndex].boss > 0;
}

int BigWavePeriod(bool bossStage) {
    return bossStage ? 20 : 15;
}

// Relies on each mode before this one having three stages. Stage index 12 in mode 3 with a
// stageCount of 15 gives 12 - 9 + 1 = 4 and 15 - 9 = 6, shown as "4/6".
StageLabel LabelOf(int stageIndex, int playMode, int stageCount) {
    return {stageIndex - 3 * playMode + 1, stageCount - 3 * playMode};
}

std::string LabelText(const StageLabel& label) {
    return std::to_string(label.a) + "/" + std::to_string(label.b);
}

std::string BannerText(const StageLabel& label) {
    return "STAGE " + LabelText(label);
}

// The limits are the last stage index of each of the first three modes, so they must move if
// stages are added to kStageTable.
int NextStageBackground(int stageIndex) {
    if (stageIndex <= 2) return 1;
    if (stageIndex <= 5) return 2;
    if (stageIndex <= 8) return 3;
    return 4;
}

std::string BackgroundPicture(int number) {
    char name[48];
    std::snprintf(name, sizeof name, "GamePlay/Reefstorm/Image_bg%d.png", number);
    return name;
}

// The mode texts have consecutive ids; an unknown mode shows the text of mode 0.
int ModeTextId(int playMode) {
    return playMode >= 0 && playMode < kModeRows ? 1422 + playMode : 1422;
}

const char* TargetPicture(int playMode) {
    static const char* const kPictures[kModeRows] = {
        "GamePlay/Reefstorm/P_Normal.png", "GamePlay/Reefstorm/P_Bronze.png", "GamePlay/Reefstorm/P_Silver.png",
        "GamePlay/Reefstorm/P_Gold.png"};
    return kPictures[playMode >= 0 && playMode < kModeRows ? playMode : 0];
}

// An unknown mode pays 0, unlike ModeTextId and TargetPicture, which fall back to the first mode.
int BoxPrize(int playMode) {
    static const int kPrizes[kModeRows] = {1000, 2000, 5000, 10000};
    return playMode >= 0 && playMode < kModeRows ? kPrizes[playMode] : 0;
}

// Multiplying before dividing keeps the fraction of the factor: 15 gold at 12/10 is 180 / 10 = 18.
// The result is cut to whole gold, so 7 at 14/10 gives 9. A denominator of 0 leaves the gold
// unchanged.
int ResultFishGold(int gold, int stageIndex) {
    const StageRow& row = Stage(stageIndex);
    return row.goldDen > 0 ? gold * row.goldNum / row.goldDen : gold;
}

// Searches by the boss's number, not by its row: number 6 is the second row. A normal stage's boss
// value of 0 matches no row and gives null, which callers must expect.
const BossRow* BossOf(int number) {
    for (const BossRow& row : kBossTable)
        if (row.number == number) return &row;
    return nullptr;
}

// Takes the row's kind, whereas BossAttackPicture and BossFacePicture take its number. Boss 9 has
// kind 2, so its body is fish_big204.png.
std::string BossBodyPicture(int kind) {
    static const int kBodies[kGrades] = {51, 53, 204, 209, 210, 211, 212};
    char name[48];
    std::snprintf(name, sizeof name, "GamePlay/FishBig/fish_big%d.png", kBodies[kind >= 0 && kind < kGrades ? kind : 0]);
    return name;
}

std::string BossAttackPicture(int number) {
    char name[48];
    std::snprintf(name, sizeof name, "GamePlay/Reefstorm/BOSS/%dboss.png", number);
    return name;
}

std::string BossFacePicture(int number) {
    char name[48];
    std::snprintf(name, sizeof name, "GamePlay/Reefstorm/face_Boss%d.png", number);
    return name;
}

// ---- The stage clock ----------------------------------------------------------------------------

ClockStep StepClock(ClockState& state, const ClockInput& in) {
    ClockStep step;
    const int e = in.elapsed;
    // A boss stage is handled completely here and returns, so stageTime, the Poseidon event and
    // the bonus mode have no influence on it.
    if (in.bossStage) {
        step.bossPoc = true;
        // Without limit, but once for its second.
        if (e != 0 && e % in.period == 0 && state.lastWaveSecond != e) {
            // Remembering the second matters because the clock may be stepped many times within
            // it; otherwise each of those steps would report the wave again.
            state.lastWaveSecond = e;
            step.bigWave = true;
        }
        if (e % 10 == 0 && e != state.lastDropSecond) {
            state.lastDropSecond = e;
            step.drop = true;
        }
        return step;
    }
    // Leaves before the time test, so a normal stage cannot be cleared, and brings no wave or
    // drop, while the event runs.
    if (in.poseidon) return step;
    // The last second still plays: with a stageTime of 60, second 60 has timeLeft 0 and the stage
    // is cleared at 61.
    if (e > in.stageTime) {
        step.cleared = true;
        return step;
    }
    step.timeLeft = in.stageTime - e;
    if (!in.bonusMode && e != 0) {
        // No second is remembered here, so the caller must answer a reported wave with
        // StartBigWave, which sets bigWaveOn and counts the wave. With period 15 and 3 waves
        // allowed they come at 15, 30 and 45, and second 60 brings none.
        if (e % in.period == 0 && state.bigWaveOn == 0 && state.bigWavesDone < state.bigWavesAllowed)
            step.bigWave = true;
        if (e % 10 == 0 && e != state.lastDropSecond) {
            state.lastDropSecond = e;
            step.drop = true;
        }
    }
    // Not reached during the Poseidon event or once the stage is cleared.
    step.starCheck = !in.bonusMode;
    return step;
}

// Changes both states together: the counter has to start from 0 or StepSpawn would end the wave
// early. The timer is left running, so time already waited counts towards the new interval.
void StartBigWave(SpawnState& spawn, ClockState& clock) {
    spawn.interval = kBigWaveInterval;
    spawn.bigWaveSpawned = 0;
    clock.bigWaveOn = 1;
    clock.bigWavesDone += 1;
}

// Gives at most one spawn a call, however large dt is, and drops any time beyond the interval. In
// the bonus mode only boxes come and the wave counters stand still.
SpawnStep StepSpawn(SpawnState& spawn, ClockState& clock, float dt, bool poseidon, bool bonusMode, bool bossDone) {
    SpawnStep step;
    spawn.timer += dt;
    // The timer has already grown at this point, so time spent in the Poseidon event counts and a
    // spawn may be due as soon as it ends.
    if (spawn.timer < spawn.interval || poseidon) return step;
    spawn.timer = 0;
    if (bonusMode) {
        step.bonusBox = true;
        spawn.interval = kBonusInterval;
        return step;
    }
    // Set before the wave is counted, so a finished boss stops the fish while a running wave still
    // counts down to its end.
    step.fish = !bossDone;
    if (clock.bigWaveOn) {
        if (spawn.bigWaveSpawned < kBigWaveSize) {
            spawn.bigWaveSpawned += 1;
        } else {
            // Reached on the spawn after the counter is full. That step still reports its fish,
            // and the wait after it is the normal interval again.
            clock.bigWaveOn = 0;
            spawn.interval = kSpawnInterval;
        }
    }
    return step;
}

// ---- Checks -------------------------------------------------------------------------------------

namespace {

std::string StageName(std::size_t i) {
    return "stage " + std::to_string(i);
}

bool GradeOk(int g) {
    return g >= 0 && g < kGrades;
}

}  // namespace

// Gathers all problems, and an empty result means the table passed. StepClock ignores the time
// limit in a boss stage, so such a row must have no time or wave count, while a normal row needs a
// time to end at all.
std::vector<std::string> CheckStages(std::span<const StageRow> stages, std::span<const BossRow> bosses) {
    std::vector<std::string> problems;
    if (stages.size() != kStages) problems.push_back("the stage table has " + std::to_string(stages.size()) + " rows");
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageRow& s = stages[i];
        if (s.boss > 0) {
            if (s.stageTime != 0 || s.bigWaves != 0) problems.push_back(StageName(i) + ": a boss stage ends by its boss");
            bool found = false;
            // Looks in the bosses passed in, not in kBossTable, so the two tables given must
            // belong together.
            for (const BossRow& b : bosses) found = found || b.number == s.boss;
            if (!found) problems.push_back(StageName(i) + ": no boss " + std::to_string(s.boss));
        } else if (s.stageTime <= 0) {
            problems.push_back(StageName(i) + ": a normal stage needs a time");
        }
        if (s.bigWaves < 0) problems.push_back(StageName(i) + ": negative big waves");
        if (!GradeOk(s.spawnLow) || !GradeOk(s.spawnHigh) || s.spawnLow > s.spawnHigh)
            problems.push_back(StageName(i) + ": spawn grades " + std::to_string(s.spawnLow) + ".." +
                               std::to_string(s.spawnHigh));
        if (!GradeOk(s.resultHigh)) problems.push_back(StageName(i) + ": result grade " + std::to_string(s.resultHigh));
        // ResultFishGold divides by goldDen, and a negative numerator would turn gold into a loss.
        if (s.goldDen <= 0 || s.goldNum < 0) problems.push_back(StageName(i) + ": gold factor");
        if (s.background < 0 || s.background > 4) problems.push_back(StageName(i) + ": background");
    }
    return problems;
}

// A damage of 0 passes, while hit points, guard and window must be above 0.
std::vector<std::string> CheckBosses(std::span<const BossRow> bosses) {
    std::vector<std::string> problems;
    for (const BossRow& b : bosses) {
        const std::string name = "boss " + std::to_string(b.number);
        if (b.maxHP <= 0) problems.push_back(name + ": hit points");
        if (b.guard <= 0) problems.push_back(name + ": guard");
        if (b.window <= 0) problems.push_back(name + ": window");
        if (b.damage < 0) problems.push_back(name + ": damage");
        // The kind is an index into the body pictures of BossBodyPicture, which has kGrades
        // entries and would show the first for any other value.
        if (b.kind < 0 || b.kind >= kGrades) problems.push_back(name + ": kind");
    }
    return problems;
}

}  // namespace Reefstorm

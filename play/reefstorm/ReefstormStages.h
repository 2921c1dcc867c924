#pragma once

// Reefstorm's stages apart from any screen: the fifteen stages of the four mode rows (their time,
// big waves, boss, fish grades, result fish and backgrounds), the seven bosses, and the stage
// clock that decides, second by second, the big waves, the timed item drops and the end of a
// stage. The scene (CGameReefstorm) reads them; the tests call them alone.

#include <span>
#include <string>
#include <vector>

namespace Reefstorm {

constexpr int kStages = 15;
constexpr int kModeRows = 4;
constexpr int kGrades = 7;  // fish grades 0..6

struct StageRow {
    int stageTime;    // seconds a normal stage lasts; 0 in a boss stage
    int bigWaves;     // big waves a normal stage allows
    int boss;         // the boss of a boss stage (its number, StageIndex + 1); 0 none
    int spawnLow;     // the grades of the fish that swim in
    int spawnHigh;
    int resultHigh;   // the result fish come from grades 0..resultHigh
    int goldNum;      // a result fish's gold times goldNum / goldDen
    int goldDen;
    int background;   // the picture number "3" sets for this stage; 0: the first stage keeps the layout's
};

extern const StageRow kStageTable[kStages];

// The row of a stage index; a stage outside 0..14 reads the first row.
const StageRow& Stage(int stageIndex);
int GetStageTime(int stageIndex);
int GetBigWaveCount(int stageIndex);
bool IsBossStage(int stageIndex);
// Seconds between two big waves: 20 in a boss stage, 15 otherwise.
int BigWavePeriod(bool bossStage);
// The stage's place in its mode row, a/b, as the start banner and the stage label show it.
struct StageLabel {
    int a = 0;
    int b = 0;
};
StageLabel LabelOf(int stageIndex, int playMode, int stageCount);
// "a/b" and "STAGE a/b".
std::string LabelText(const StageLabel& label);
std::string BannerText(const StageLabel& label);
// The background of "3" (the next stage): "GamePlay/Reefstorm/Image_bg%d.png", 1 up to stage 2, 2
// for 3 to 5, 3 for 6 to 8, 4 from 9.
int NextStageBackground(int stageIndex);
std::string BackgroundPicture(int number);
// The mode row's name on the stage badge (1422..1425; 1422 for a row outside 0..3).
int ModeTextId(int playMode);
// The target's picture by mode row ("GamePlay/Reefstorm/P_Normal.png" ...; Normal for any other row).
const char* TargetPicture(int playMode);
// The box prize added when the run's last stage is cleared: 1000, 2000, 5000, 10000; 0 otherwise.
int BoxPrize(int playMode);
// A result fish's gold in the stage (integer arithmetic).
int ResultFishGold(int gold, int stageIndex);

// ---- Bosses -------------------------------------------------------------------------------------
struct BossRow {
    int number;   // StageIndex + 1 of its stage
    int maxHP;
    int guard;    // hits in one vulnerable window that stop its attack
    int window;   // seconds of one vulnerable window
    int damage;   // target hit points its dash takes away
    int kind;     // 0..6: its body picture
};

constexpr int kBosses = 7;
extern const BossRow kBossTable[kBosses];
// The boss of a number; null for a number without one.
const BossRow* BossOf(int number);
// "GamePlay/FishBig/fish_big%d.png" with 51, 53, 204, 209, 210, 211, 212 by kind.
std::string BossBodyPicture(int kind);
// "GamePlay/Reefstorm/BOSS/%dboss.png".
std::string BossAttackPicture(int number);
// The lose layer's face: "GamePlay/Reefstorm/face_Boss%d.png" in a boss stage.
std::string BossFacePicture(int number);

// ---- The stage clock ----------------------------------------------------------------------------
// What the clock keeps from one update to the next within a stage.
struct ClockState {
    int bigWaveOn = 0;
    int bigWavesDone = 0;
    int bigWavesAllowed = 0;
    int lastDropSecond = 0;
    // The second of the last big wave of a boss stage: a second sees ~33 updates, one wave.
    int lastWaveSecond = 0;
};

// What one update of the clock asks of the scene.
struct ClockStep {
    bool bossPoc = false;   // the boss's arrival check (every update of a boss stage)
    bool bigWave = false;   // start a big wave now
    bool drop = false;      // drop an item box now
    bool cleared = false;   // the normal stage's time ran out
    int timeLeft = -1;      // the seconds shown, -1: the label is left alone
    bool starCheck = false; // look at the three stars (the bonus mode starts when all show)
};

struct ClockInput {
    int elapsed = 0;     // whole seconds since the stage's play began
    bool bossStage = false;
    bool bonusMode = false;
    bool poseidon = false;  // the Poseidon event runs: a normal stage's clock stands
    int stageTime = 0;
    int period = 15;
};

// One update of the clock. A big wave (`bigWave`) marks itself started in the state.
ClockStep StepClock(ClockState& state, const ClockInput& in);

// ---- The spawn timer ----------------------------------------------------------------------------
constexpr float kSpawnInterval = 2.0f;
constexpr float kBigWaveInterval = 0.8f;
constexpr float kBonusInterval = 0.7f;
constexpr int kBigWaveSize = 15;

struct SpawnState {
    float timer = 0;
    float interval = kSpawnInterval;
    int bigWaveSpawned = 0;
};

struct SpawnStep {
    bool fish = false;       // SetFish
    bool bonusBox = false;   // SetBonusItem
};

// A big wave starts: fish 0.8 s apart until it has spawned kBigWaveSize more than its first.
void StartBigWave(SpawnState& spawn, ClockState& clock);
// The timer after dt: what spawns. `bossDone`: the boss of the stage is destroyed (no fish).
SpawnStep StepSpawn(SpawnState& spawn, ClockState& clock, float dt, bool poseidon, bool bonusMode,
                    bool bossDone);

// ---- Checks -------------------------------------------------------------------------------------
// What is wrong with a stage table (the game's has nothing): a boss stage with a time or waves, a
// normal stage without time, grades outside 0..6 or upside down, a gold factor dividing by 0, a
// boss that no boss row has.
std::vector<std::string> CheckStages(std::span<const StageRow> stages, std::span<const BossRow> bosses);
// What is wrong with a boss table: hit points, guard or window of 0 or less, a kind outside 0..6.
std::vector<std::string> CheckBosses(std::span<const BossRow> bosses);

}  // namespace Reefstorm

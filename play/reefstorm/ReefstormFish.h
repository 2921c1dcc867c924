#pragma once

// Reefstorm's fish apart from any screen: what a fish of each grade is worth and how much it
// takes, the seven grade lists drawn from the fish table, where a fish comes in and how long it
// swims to the target, the boss's way out and its blasts, and the fish a cleared stage yields.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CEncryption.h"
#include "core/Records.h"
#include "engine/base/Geometry.h"
#include "play/reefstorm/ReefstormStages.h"

namespace Reefstorm {

constexpr int kFishSlots = 50;
constexpr float kTargetX = 400;
constexpr float kTargetY = 240;
constexpr float kFishScale = 0.3f;
constexpr int kFishBarMax = 7;
constexpr int kFishDamage = 25;
// From this second of a stage on, the tougher grades take more than one hit.
constexpr int kToughFromSecond = 60;

// By grade 0..6; 0 for any other grade.
int GetFishScore(int grade);
int GetFishGold(int grade);
// Hit points of a fish spawned at `elapsed` seconds into the stage: 1 up to 59 s, then by grade.
int FishHP(int grade, int elapsed);

// The seven grade lists: list g holds the fish of the table whose code / 1000 is g + 1, by code.
using GradeLists = std::array<std::map<int, tagFishData>, kGrades>;
GradeLists GetGradeByFish(const std::map<int, tagFishData>& fishData);
// The grade lists a stage draws from (spawn and result grades) that hold no fish.
std::vector<std::string> CheckGradeLists(const GradeLists& lists, std::span<const StageRow> stages);

// The picture of a fish of the table: "GamePlay/FishBig/fish_big%02d.png" with its imageNum.
std::string FishPicture(const tagFishData& fish);

// Swim time to the centre: the whole-pixel distance × 10 / 604.64 seconds.
double GetCenterDisTime(engine::Vec2 pos);
// A fish's swim time from pos: the whole seconds of that, less 0.2 a grade, cut to whole seconds.
float SwimTime(engine::Vec2 pos, int grade);

// Where a fish comes in from its side (0 left, 1 right, 2 bottom, 3 top) and `along`, the drawn
// place along that edge (100..350 for the sides, 100..700 for bottom and top); whether its picture
// is mirrored (it swims to the left).
struct SpawnPlace {
    engine::Vec2 start;
    bool mirrored = false;
};
SpawnPlace SpawnAt(int side, int along);
// The range `along` is drawn from for a side.
int SpawnAlongLow(int side);
int SpawnAlongHigh(int side);

// The four bars of a fish sit under its picture: (x, y + height × 0.3 / 2 − 5).
engine::Vec2 FishBarPlace(engine::Vec2 fish, float pictureHeight);
// The health bar's percent.
int FishBarPercent(int hp);

// The point of the fish box facing the target, where its touch effect shows on contact.
engine::Vec2 ContactPoint(int side, const engine::Rect& fishBox);
// A rectangle of a size times a factor, centred on a point (what touches and shots aim at).
engine::Rect CentredRect(engine::Vec2 at, engine::Size size, float factor);
// The target's rectangle that a fish touches.
engine::Rect TargetRect();

// ---- Bosses -------------------------------------------------------------------------------------
// Where the boss's dash through the centre leaves the screen: x 975 from the left side, -175 from
// the right; y on the line from the boss through the centre.
engine::Vec2 BossDashExit(int side, engine::Vec2 boss);
// The x of the side a boss comes in from, or leaves to.
float BossSideX(int side);
// Blast k (0..9) of a destroyed boss: its x offset from the boss.
int BossBlastOffset(int k);
constexpr int kBossBlasts = 10;

// ---- Result fish --------------------------------------------------------------------------------
// A uniform integer in a closed range (the engine's generator in the game, a script in tests).
using DrawInt = std::function<int(int lo, int hi)>;
// `count` fish drawn from the grade lists 0..gradeHigh, each with its size, weight, experience and
// sale value; none when those lists are empty.
std::vector<tagFishData> FishMakeAndExp(const GradeLists& lists, int gradeHigh, int count, const DrawInt& draw);
// A fish of the table as one catch: its size (drawn), weight, experience and sale value.
tagFishData MakeCatch(const tagFishData& row, const DrawInt& draw);

}  // namespace Reefstorm

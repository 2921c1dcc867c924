#pragma once

// The Bomb scene's rules apart from any node, so that the scene and the tests share one reading of
// them: the tables by grade and stage, the result fish of a cleared stage, the stick and the
// crane, the hit boxes and what a falling bomb meets first, the blast square, the draws that place
// fish, mines, boxes and tentacles, the item drops, slots and effects, and the shots' aim.
// Draws go through the engine's generator, in the order each function names.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/Records.h"
#include "engine/base/Geometry.h"

class CEncryption;

namespace BombRules {

// ---- Sizes ----------------------------------------------------------------------------------
constexpr int kGrades = 7;
constexpr int kFishSlots = 100;
constexpr int kMineSlots = 10;
constexpr int kBlastSlots = 10;
constexpr int kScoreTexts = 100;
constexpr int kExplosions = 100;
constexpr int kShotSlots = 10;
constexpr int kItemBoxes = 100;
constexpr int kItemSlots = 3;
constexpr int kStageBombs = 10;
constexpr int kBonusBombs = 5;
constexpr int kBonusBombsAfterContinue = 3;
constexpr int kResultFish = 10;
constexpr int kMaxCandidates = 1000;
constexpr float kBlastScale = 0.75f;
constexpr float kBigBlastScale = 1.5f;

// ---- Tables by grade and stage ----------------------------------------------------------------
// Grade 0..6 of a fish's band draw; any other grade gives 0.
int FishScore(int grade);
int FishGold(int grade);
// Hits on the treasure tentacle that clear a stage (and attacking-tentacle kills after which it
// stops coming): 1 for stages 0..2, 2 for 3..5, 3 for 6..8, 4 beyond.
int TentacleGoal(int stageIndex);
// A result fish's gold after the stage's scaling: x1, x1.2, x1.4, x1.6, then x2 from stage 12
// (integer arithmetic).
int ScaledGold(int gold, int stageIndex);
// The highest grade map the result fish of a stage come from.
int ResultGradeCap(int stageIndex);
// The box prize added to the run's gold after its last stage, by mode row; 0 outside 0..3.
int BoxPrize(int playMode);
// The chest's gold: 50 for a normal chest (kind 0), 100 for a golden one.
int ChestGold(int chestKind);

// ---- Result fish ------------------------------------------------------------------------------
// The fish table split by grade: map g holds every fish whose code div 1000 is g + 1.
using GradeMaps = std::array<std::map<int, tagFishData>, kGrades>;
GradeMaps GradesOf(const std::map<int, tagFishData>& fishData);
// The fish of maps 0..cap, map by map, each in code order (at most kMaxCandidates).
std::vector<const tagFishData*> ResultCandidates(const GradeMaps& grades, int cap);
// For j = 0 .. n - 2 a draw r in 0..n - 2, and candidate j swapped with j + r + 1 (less n past
// the end).
void ShuffleCandidates(std::vector<const tagFishData*>& candidates);
// A fish of the table as caught: its size drawn in minsize..maxsize tenths, its weight, its exp
// and sale values; the other caught values 0.
tagFishData Caught(const tagFishData& row, const CEncryption& code);
// The stage's `count` result fish, keyed 1..count: each drawn from a freshly shuffled list of the
// stage's candidates (a shuffle, then one draw, then the size). Empty without candidates.
std::map<int, tagFishData> MakeResultFish(const GradeMaps& grades, int stageIndex, int count,
                                          const CEncryption& code);

// ---- Stick and crane --------------------------------------------------------------------------
constexpr float kStickX = 89;
constexpr float kStickY = 89;
constexpr float kCraneSpeed = 0.1f;
constexpr float kCraneMinX = 135;
constexpr float kCraneMaxX = 665;
// A finger within the radius of the centre (its edge counts) takes the stick.
bool IsTouchCircle(engine::Vec2 point, engine::Vec2 centre, float radius);
// Where the knob goes for a finger: on the centre's line under the finger, or at the radius in
// the finger's direction when the finger is beyond it (then `outside` is set).
engine::Vec2 KnobFor(engine::Vec2 centre, float radius, engine::Vec2 finger, bool* outside);
// The crane's x after one update with the knob at knobX: moved by the knob's offset times the
// speed, but only to a place strictly between the two limits.
float CraneStep(float craneX, float knobX, float centreX, float speed = kCraneSpeed);

// ---- Hit boxes and the blast ------------------------------------------------------------------
// The bomb's (falling or hanging) at its position.
engine::Rect BombHitBox(engine::Vec2 at);
// A fish's: centred on it, a fifth of its picture's unscaled width and height.
engine::Rect FishHitBox(engine::Vec2 centre, engine::Size picture);
engine::Rect TreasureBox(engine::Vec2 at);
engine::Rect AttackerBox(engine::Vec2 at);
// The blast square's side at a scale (187 at 0.75, 375 at 1.5) and the square round a blast.
int BlastSide(float scale);
engine::Rect BlastSquare(engine::Vec2 at, float scale);

// What a falling bomb meets, in the order it is looked for: the first group that meets it counts.
enum Target { kNothing = 0, kFish = 1, kMine = 2, kTreasure = 3, kBox = 4, kAttacker = 5, kShot = 6 };
struct TargetField {
    std::vector<engine::Rect> fish;   // live fish, their hit boxes
    std::vector<engine::Rect> mines;  // live mines
    engine::Rect treasure;
    std::vector<engine::Rect> boxes;  // live bonus boxes
    engine::Rect attacker;
    std::vector<engine::Rect> shots;  // shots in flight
};
int FirstTarget(const engine::Rect& bomb, const TargetField& field);

// ---- Fish, mines, boxes -----------------------------------------------------------------------
// Band 0, 1 or 2 of slot i of n: n div 3 slots each, the rest in band 2.
int BandOf(int slot, int count);
// A band's grade: 0; 1..2 drawn; 3..6 drawn.
int DrawGrade(int band);
// The start of a swim in a band: direction (0 right, 1 left), then x, y and the time factor drawn
// in that order; `seconds` is the whole seconds to the edge it swims to.
struct Swim {
    int direction = 0;
    float x = 0;
    float y = 0;
    int factor = 0;
    int seconds = 0;
    float targetX() const { return direction == 0 ? 800.0f : 0.0f; }
};
Swim DrawSwim(int band);
// The seconds of a swim from edge to edge after a turn: u / 10 + 8, 10 or 12 by the grade's
// group (u drawn 0..30), and the same from 8 whatever the band for the bonus boxes.
float DrawTurnSeconds(int grade);
float DrawBonusTurnSeconds();
// The mines of a stage: 1..3 in band 0, 1..2 in band 1, 0..2 in band 2 (the counts drawn first),
// then each one's place.
std::vector<engine::Vec2> DrawMines();
// Where a bonus box comes up.
engine::Vec2 DrawBoxPlace();

// ---- Tentacles and shots ----------------------------------------------------------------------
// 0 (normal chest) for a draw 0..100 below 75, else 1 (golden).
int DrawChestKind();
// The roaming tentacle's seconds from one side to the other: u / 10 + 5, u drawn 0..20.
float DrawRoamSeconds();
// The attacking tentacle comes out: waiting (gate 1), fewer kills than the goal, and more than 5
// seconds since the bomb was loaded (its first time) or 2 seconds since it sank.
bool AttackerDue(int gate, int kills, int goal, int appearances, int waitedSeconds);
// Where a shot flies: 520 high, on the line from the muzzle to the target (integer arithmetic);
// straight up when the target is level with the muzzle.
engine::Vec2 ShotAim(engine::Vec2 muzzle, engine::Vec2 target);

// ---- Items ------------------------------------------------------------------------------------
enum ItemKind {
    kBigBomb = 0,
    kExtraBomb = 1,
    kTripleScore = 2,
    kLightning = 3,
    kShark = 4,
    kPoseidon = 5,
    kGoldItem = 6,
    kDoubleGold = 7,
    kStar1 = 8,
    kStar2 = 9,
    kStar3 = 10,
};
bool IsStar(int kind);
// The drop of a box: a draw 0..116 over the weights; on the last stage the stars give big bombs.
int DrawItemKind(bool lastStage);
// The picture a box shows for its kind.
std::string BoxPicture(int kind);
// The picture of a slot's item code.
std::string SlotPicture(int code);
// A caught item into the first free slot as its code (kind + 1); false when the slots are full.
bool AddToSlots(int (&slots)[kItemSlots], int kind);
// A used slot emptied; the slots behind it move up.
void TakeFromSlots(int (&slots)[kItemSlots], int slot);
// Poseidon clears a stage, so it cannot be used on the last one.
bool ItemUsable(int kind, bool lastStage);

// What an item changes of the play's numbers, and which strike it calls.
struct ItemEffects {
    int bombsLeft = 0;
    float blastScale = kBlastScale;
    int tripleScore = 0;
    int doubleGold = 0;
    int stageGold = 0;
    int catchGold = 0;
};
enum class Strike { None, Lightning, Shark, Poseidon };
// Gold draws 100..500.
Strike ApplyItem(int kind, ItemEffects& effects);

// The drop timer: every tenth second of play, once a second.
bool DropDue(int playedSeconds, int lastDropSecond);

// A floating text: "+" value " Score" (kind 0) or " Gold" (kind 1).
std::string ScoreText(int kind, int value);

}  // namespace BombRules

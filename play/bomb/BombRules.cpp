/*
 * Computes the numbers and random draws of a bomb stage in free functions that keep nothing
 * between calls; the caller owns the play state and passes it in. Draws use engine::randomInt with
 * both bounds included, and adding or reordering one shifts those after it. GradesOf supplies the
 * maps from which MakeResultFish lists, shuffles and draws its fish. Items go from DrawItemKind
 * into a slot and on to ApplyItem, but a slot holds kind + 1, so its code must be turned back into
 * a kind first.
 */
#include "play/bomb/BombRules.h"

#include <cmath>
#include <utility>

#include "core/CEncryption.h"
#include "engine/base/Random.h"

namespace BombRules {

namespace {

constexpr int kScores[kGrades] = {100, 200, 300, 500, 700, 1000, 1500};
constexpr int kGolds[kGrades] = {1, 2, 3, 5, 7, 10, 15};
constexpr int kGradeCaps[] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 6, 6, 6, 6};
constexpr int kBoxPrizes[] = {1000, 2000, 5000, 10000};
// Drop weights of the box kinds 0..5 and of the three stars.
constexpr int kDropWeights[] = {20, 30, 30, 10, 10, 2, 5, 5, 5};
// Must equal the sum of kDropWeights, so that the walk in DrawItemKind always stops inside the
// table.
constexpr int kDropTotal = 117;

// The depth bands: y range of a band and the base of its time factor.
struct Band {
    int yMin;
    int yMax;
    int factor;
};
constexpr Band kBands[3] = {{200, 300, 8}, {120, 200, 10}, {50, 120, 12}};

const Band& BandAt(int band) {
    return kBands[band < 0 ? 0 : band > 2 ? 2 : band];
}

}  // namespace

// ---- Tables -------------------------------------------------------------------------------------

int FishScore(int grade) {
    return grade >= 0 && grade < kGrades ? kScores[grade] : 0;
}

int FishGold(int grade) {
    return grade >= 0 && grade < kGrades ? kGolds[grade] : 0;
}

int TentacleGoal(int stageIndex) {
    if (stageIndex >= 0 && stageIndex <= 2) return 1;
    if (stageIndex >= 3 && stageIndex <= 5) return 2;
    if (stageIndex >= 6 && stageIndex <= 8) return 3;
    return 4;
}

int ScaledGold(int gold, int stageIndex) {
    if (stageIndex <= 2) return gold;
    if (stageIndex <= 5) return gold * 12 / 10;
    if (stageIndex <= 8) return gold * 14 / 10;
    if (stageIndex <= 11) return gold * 16 / 10;
    return gold * 2;
}

int ResultGradeCap(int stageIndex) {
    constexpr int kStages = static_cast<int>(sizeof kGradeCaps / sizeof kGradeCaps[0]);
    if (stageIndex < 0) return kGradeCaps[0];
    return kGradeCaps[stageIndex < kStages ? stageIndex : kStages - 1];
}

int BoxPrize(int playMode) {
    return playMode >= 0 && playMode < 4 ? kBoxPrizes[playMode] : 0;
}

int ChestGold(int chestKind) {
    return chestKind == 0 ? 50 : 100;
}

// ---- Result fish --------------------------------------------------------------------------------

GradeMaps GradesOf(const std::map<int, tagFishData>& fishData) {
    GradeMaps grades;
    for (const auto& [code, fish] : fishData) {
        // Code 3012 gives g = 3 and lands in map 2; codes below 1000 or from 8000 up are left out.
        const int g = code / 1000;
        if (g >= 1 && g <= kGrades) grades[g - 1].emplace(code, fish);
    }
    return grades;
}

// The pointers lead into `grades`, which must stay alive and unchanged while the list is in use.
std::vector<const tagFishData*> ResultCandidates(const GradeMaps& grades, int cap) {
    std::vector<const tagFishData*> out;
    for (int g = 0; g <= cap && g < kGrades; ++g)
        for (const auto& [code, fish] : grades[g]) {
            if (static_cast<int>(out.size()) >= kMaxCandidates) return out;
            out.push_back(&fish);
        }
    return out;
}

void ShuffleCandidates(std::vector<const tagFishData*>& candidates) {
    const int n = static_cast<int>(candidates.size());
    // The partner is never j itself: with n = 4, j = 2 and a draw of 2, k is 5 and wraps to 1.
    // Lists of 0 or 1 skip the loop, so no draw gets an upper bound below 0.
    for (int j = 0; j + 1 < n; ++j) {
        int k = j + engine::randomInt(0, n - 2) + 1;
        if (k > n - 1) k -= n;
        std::swap(candidates[j], candidates[k]);
    }
}

tagFishData Caught(const tagFishData& row, const CEncryption& code) {
    tagFishData fish = row;
    fish.size = static_cast<float>(engine::randomInt(row.minsize, row.maxsize)) / 10.0f;
    // The fraction is cut, not rounded: a draw of 25 gives size 2.5, and spw 15 makes 37.5, stored
    // as 37.
    fish.weight = static_cast<int>(fish.size * static_cast<float>(row.spw));
    code.SetValue(&fish.expvalue, row.exp);
    code.SetValue(&fish.salevalue, row.salemoney);
    for (_ENUMBER* cell : {&fish.food, &fish.extra1, &fish.extra2, &fish.gp}) code.SetValue(cell, 0);
    fish.catchval1 = 0;
    fish.catchval2 = 0;
    return fish;
}

std::map<int, tagFishData> MakeResultFish(const GradeMaps& grades, int stageIndex, int count,
                                          const CEncryption& code) {
    std::map<int, tagFishData> out;
    const int cap = ResultGradeCap(stageIndex);
    for (int i = 0; i < count; ++i) {
        // The list is rebuilt in table order each time, so no shuffle builds on the last, and the
        // same fish can come up more than once.
        std::vector<const tagFishData*> candidates = ResultCandidates(grades, cap);
        if (candidates.empty()) continue;
        ShuffleCandidates(candidates);
        const int p = engine::randomInt(0, static_cast<int>(candidates.size()) - 1);
        out.emplace(i + 1, Caught(*candidates[p], code));
    }
    return out;
}

// ---- Stick and crane ----------------------------------------------------------------------------

bool IsTouchCircle(engine::Vec2 point, engine::Vec2 centre, float radius) {
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    return std::sqrt(dx * dx + dy * dy) <= radius;
}

engine::Vec2 KnobFor(engine::Vec2 centre, float radius, engine::Vec2 finger, bool* outside) {
    const bool beyond = !IsTouchCircle(finger, centre, radius);
    if (outside != nullptr) *outside = beyond;
    if (!beyond) return engine::Vec2(finger.x, centre.y);
    const float angle = std::atan2(finger.y - centre.y, finger.x - centre.x);
    // Only the horizontal part of the direction counts: a finger beyond the radius but straight
    // above or below puts the knob practically at the centre.
    return engine::Vec2(centre.x + radius * std::cos(angle), centre.y);
}

float CraneStep(float craneX, float knobX, float centreX, float speed) {
    const float next = craneX + (knobX - centreX) * speed;
    // A step that would reach a limit is refused whole, not shortened: from 660 with an offset of
    // 60 at speed 0.1 the next x is 666, so the crane stays at 660.
    return next > kCraneMinX && next < kCraneMaxX ? next : craneX;
}

// ---- Hit boxes and the blast --------------------------------------------------------------------

engine::Rect BombHitBox(engine::Vec2 at) {
    return engine::Rect(at.x - 13, at.y, 26, 20);
}

engine::Rect FishHitBox(engine::Vec2 centre, engine::Size picture) {
    const float w = picture.width * 20 / 100;
    const float h = picture.height * 20 / 100;
    return engine::Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

engine::Rect TreasureBox(engine::Vec2 at) {
    return engine::Rect(at.x - 46, at.y, 92, 120);
}

engine::Rect AttackerBox(engine::Vec2 at) {
    return engine::Rect(at.x - 35, at.y, 70, 120);
}

int BlastSide(float scale) {
    return static_cast<int>(scale * 250);
}

engine::Rect BlastSquare(engine::Vec2 at, float scale) {
    const int side = BlastSide(scale);
    // Integer halving: side 187 gives 93, so the square reaches 93 to one side of the blast and 94
    // to the other.
    const int half = side / 2;
    return engine::Rect(at.x - static_cast<float>(half), at.y - static_cast<float>(half),
                        static_cast<float>(side), static_cast<float>(side));
}

// Returns only the group, not which rectangle was hit, so the caller must find the member itself.
int FirstTarget(const engine::Rect& bomb, const TargetField& field) {
    auto any = [&bomb](const std::vector<engine::Rect>& rects) {
        for (const engine::Rect& r : rects)
            if (r.intersects(bomb)) return true;
        return false;
    };
    if (any(field.fish)) return kFish;
    if (any(field.mines)) return kMine;
    if (field.treasure.intersects(bomb)) return kTreasure;
    if (any(field.boxes)) return kBox;
    if (field.attacker.intersects(bomb)) return kAttacker;
    if (any(field.shots)) return kShot;
    return kNothing;
}

// ---- Fish, mines, boxes -------------------------------------------------------------------------

int BandOf(int slot, int count) {
    // With 10 slots, third is 3: slots 0 to 2, 3 to 5 and 6 to 9. With fewer than 3 slots it is 0
    // and every slot falls in band 2.
    const int third = count / 3;
    if (slot < third) return 0;
    if (slot < 2 * third) return 1;
    return 2;
}

int DrawGrade(int band) {
    if (band <= 0) return 0;
    if (band == 1) return engine::randomInt(1, 2);
    return engine::randomInt(3, 6);
}

Swim DrawSwim(int band) {
    const Band& b = BandAt(band);
    Swim swim;
    swim.direction = engine::randomInt(0, 1);
    swim.x = static_cast<float>(engine::randomInt(0, 800));
    swim.y = static_cast<float>(engine::randomInt(b.yMin, b.yMax));
    swim.factor = b.factor + engine::randomInt(0, 30) / 10;
    const int distance = swim.direction == 0 ? static_cast<int>(800 - swim.x) : static_cast<int>(swim.x);
    // From x = 500 heading right with factor 9 this is 300 * 9 / 800 = 3 seconds. A start close to
    // the target edge can give 0.
    swim.seconds = distance * swim.factor / 800;
    return swim;
}

float DrawTurnSeconds(int grade) {
    const float base = grade <= 0 ? 8.0f : grade <= 2 ? 10.0f : 12.0f;
    // Float division keeps the tenths here, unlike the factor in DrawSwim: grade 2 with a draw of
    // 17 gives 11.7.
    return static_cast<float>(engine::randomInt(0, 30)) / 10.0f + base;
}

float DrawBonusTurnSeconds() {
    return static_cast<float>(engine::randomInt(0, 30)) / 10.0f + 8.0f;
}

std::vector<engine::Vec2> DrawMines() {
    // A braced list is evaluated left to right, which fixes the order of the three count draws.
    // The total is 2 to 7 mines, within kMineSlots.
    const int counts[3] = {engine::randomInt(1, 3), engine::randomInt(1, 2), engine::randomInt(0, 2)};
    std::vector<engine::Vec2> out;
    for (int band = 0; band < 3; ++band)
        for (int i = 0; i < counts[band]; ++i) {
            const float x = static_cast<float>(engine::randomInt(100, 700));
            const float y = static_cast<float>(engine::randomInt(kBands[band].yMin, kBands[band].yMax));
            out.emplace_back(x, y);
        }
    return out;
}

engine::Vec2 DrawBoxPlace() {
    // Named locals fix x before y; as function arguments the two draws would have no guaranteed
    // order.
    const float x = static_cast<float>(engine::randomInt(100, 700));
    const float y = static_cast<float>(engine::randomInt(100, 250));
    return engine::Vec2(x, y);
}

// ---- Tentacles and shots ------------------------------------------------------------------------

int DrawChestKind() {
    return engine::randomInt(0, 100) < 75 ? 0 : 1;
}

float DrawRoamSeconds() {
    return static_cast<float>(engine::randomInt(0, 20)) / 10.0f + 5.0f;
}

bool AttackerDue(int gate, int kills, int goal, int appearances, int waitedSeconds) {
    if (gate != 1 || kills >= goal) return false;
    // Both comparisons are strict, so the tentacle is due from second 6 the first time and from
    // second 3 afterwards.
    return appearances == 0 ? waitedSeconds > 5 : waitedSeconds > 2;
}

engine::Vec2 ShotAim(engine::Vec2 muzzle, engine::Vec2 target) {
    const int dy = static_cast<int>(target.y - muzzle.y);
    // Guards the division below; dy is already cut to a whole number, so a gap of less than 1
    // counts as level.
    if (dy == 0) return engine::Vec2(muzzle.x, 520);
    const int dx = static_cast<int>(target.x - muzzle.x);
    // Multiplying before dividing keeps the slope: dx 30 and dy 100 give 156, where 30 / 100 first
    // would give 0.
    return engine::Vec2(muzzle.x + static_cast<float>(dx * 520 / dy), 520);
}

// ---- Items --------------------------------------------------------------------------------------

bool IsStar(int kind) {
    return kind >= kStar1 && kind <= kStar3;
}

int DrawItemKind(bool lastStage) {
    const int r = engine::randomInt(0, kDropTotal - 1);
    int sum = 0;
    int index = 0;
    for (; index < static_cast<int>(sizeof kDropWeights / sizeof kDropWeights[0]); ++index) {
        // The first running sum above r picks the entry: r = 95 stops at 100, index 4, the shark;
        // r = 107 stops at 112, index 7, which becomes kStar2.
        sum += kDropWeights[index];
        if (sum > r) break;
    }
    // Indexes 6 to 8 stand for the stars, not for kinds 6 to 8, so a drop never yields kGoldItem
    // or kDoubleGold.
    if (index <= kPoseidon) return index;
    // No star drops on the last stage: there is no stage after it to earn a bonus stage for.
    return lastStage ? kBigBomb : kStar1 + (index - 6);
}

std::string BoxPicture(int kind) {
    if (IsStar(kind)) return "GamePlay/Reefstorm/star" + std::to_string(kind - 7) + ".png";
    return "GamePlay/BGbb/R_item" + std::to_string(kind + 1) + ".png";
}

std::string SlotPicture(int code) {
    // A slot code is already kind + 1, so nothing is added here as it is in BoxPicture.
    return "GamePlay/BGbb/T_item" + std::to_string(code) + ".png";
}

bool AddToSlots(int (&slots)[kItemSlots], int kind) {
    for (int& slot : slots)
        if (slot == 0) {
            // Storing kind + 1 keeps 0 free to mean an empty slot, as kBigBomb is itself 0.
            slot = kind + 1;
            return true;
        }
    return false;
}

void TakeFromSlots(int (&slots)[kItemSlots], int slot) {
    if (slot < 0 || slot >= kItemSlots) return;
    slots[slot] = 0;
    // Relies on the filled slots being packed at the front. The swaps, in this order, carry the
    // gap to the end: {4, 2, 5} with slot 0 used is {0, 2, 5}, then {2, 0, 5}, then {2, 5, 0}.
    if (slots[0] == 0) std::swap(slots[0], slots[1]);
    if (slots[1] == 0) std::swap(slots[1], slots[2]);
}

bool ItemUsable(int kind, bool lastStage) {
    return !(kind == kPoseidon && lastStage);
}

// Strike items leave `effects` untouched and only tell the caller which strike to carry out. Stars
// and unknown kinds reach the default case and change nothing.
Strike ApplyItem(int kind, ItemEffects& effects) {
    switch (kind) {
        case kBigBomb:
            effects.blastScale = kBigBlastScale;
            return Strike::None;
        case kExtraBomb:
            // Adds up with repeated use, whereas the blast scale and the two flags are simply set,
            // so a second use changes nothing more.
            effects.bombsLeft += 1;
            return Strike::None;
        case kTripleScore:
            effects.tripleScore = 1;
            return Strike::None;
        case kLightning:
            return Strike::Lightning;
        case kShark:
            return Strike::Shark;
        case kPoseidon:
            return Strike::Poseidon;
        case kGoldItem: {
            const int gold = engine::randomInt(100, 500);
            effects.stageGold += gold;
            effects.catchGold += gold;
            return Strike::None;
        }
        case kDoubleGold:
            effects.doubleGold = 1;
            return Strike::None;
        default:
            return Strike::None;
    }
}

bool DropDue(int playedSeconds, int lastDropSecond) {
    // Second 0 is also a multiple of 10 and is excluded so that nothing drops at the start. During
    // second 20 this stays true until the caller passes 20 as lastDropSecond.
    return playedSeconds != 0 && playedSeconds % 10 == 0 && playedSeconds != lastDropSecond;
}

std::string ScoreText(int kind, int value) {
    return "+" + std::to_string(value) + (kind == 0 ? " Score" : " Gold");
}

}  // namespace BombRules

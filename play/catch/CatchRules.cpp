/*
 * Works out the figures of the catch game from plain numbers: callers pass in the draw, the time
 * and the sizes, so equal input gives equal results. Most of it is stateless lookup and geometry;
 * CatchRun alone carries power, fever, combo and shields from one call to the next. StartAttempt
 * sets those up before hits and misses are reported. Judgement turns a fish's box into the judge
 * that OnHit passes to PowerGain, and ClearFigures scales the raw totals by the power it is given.
 */
#include "play/catch/CatchRules.h"

#include <cstdint>

namespace CatchRules {

namespace {

bool InMode(int playMode) { return playMode >= 0 && playMode <= 3; }

// The lanes' zones by the number of lanes in use.
constexpr int kZoneX[kLanes][kLanes] = {
    {600, 0, 0, 0},
    {600, 200, 0, 0},
    {600, 400, 200, 0},
    {600, 500, 300, 200},
};

// Rows are modes and columns are lanes. The zeros fill lanes a mode doesn't use, and GetMoveTime's
// range check keeps them from being returned.
constexpr float kMoveTime[kLanes][kLanes] = {
    {5, 0, 0, 0},
    {5, 5, 0, 0},
    {8, 5, 10, 0},
    {5, 8, 8, 5},
};

constexpr int kReversed[kLanes][kLanes] = {
    {0, 0, 0, 0},
    {0, 1, 0, 0},
    {0, 0, 1, 0},
    {0, 0, 1, 1},
};

// Signed 16-bit and signed 8-bit in the game's tables.
constexpr std::int16_t kScore[kGrades] = {100, 200, 300, 500, 700, 1000, 1500};
// The type holds at most 127, so a larger gold value needs a wider one.
constexpr std::int8_t kGold[kGrades] = {5, 10, 15, 25, 35, 50, 100};
constexpr int kGainCatch[kGrades] = {3, 5, 7, 10, 15, 15, 15};
constexpr int kGainPerfect[kGrades] = {5, 8, 10, 15, 20, 20, 20};
constexpr int kGainOther[2] = {15, 20};  // any other grade: Catch, Perfect
constexpr int kBonusGold[kLanes] = {500, 1000, 2500, 5000};

constexpr float kCatchW = 80, kPerfectW = 22, kZoneH = 40;

}  // namespace

// An unknown mode has no lanes, so the lane checks below fail before a table is indexed with it.
int LaneCount(int playMode) { return InMode(playMode) ? playMode + 1 : 0; }

int GetLineYPos(int lane) {
    constexpr std::int16_t kY[kLanes] = {284, 216, 149, 82};
    return lane >= 0 && lane < kLanes ? kY[lane] : 0;
}

int ZoneX(int playMode, int lane) {
    const int lanes = LaneCount(playMode);
    return lane >= 0 && lane < lanes ? kZoneX[lanes - 1][lane] : 0;
}

ShowTime GetShowRange(int playMode, int lane) {
    // A negative drawMax tells GetShowTime to return the base and ignore r.
    if (lane < 0 || lane >= LaneCount(playMode)) return {1.0f, -1};
    return playMode == 0 ? ShowTime{1.0f, 5} : ShowTime{3.0f, 20};
}

// r counts tenths on top of the base and isn't clamped here: in mode 2, r = 15 gives 3.0 + 1.5 =
// 4.5.
float GetShowTime(int playMode, int lane, int r) {
    const ShowTime range = GetShowRange(playMode, lane);
    if (range.drawMax < 0) return range.base;
    return range.base + static_cast<float>(r) / 10.0f;
}

float GetMoveTime(int playMode, int lane) {
    if (lane < 0 || lane >= LaneCount(playMode)) return 1.0f;
    return kMoveTime[playMode][lane];
}

int GetFishDirect(int playMode, int lane) {
    if (lane < 0 || lane >= LaneCount(playMode)) return 0;
    return kReversed[playMode][lane];
}

GradeRange DrawnGrades(int playMode) {
    switch (playMode) {
        case 0:
            return {0, 2};
        case 1:
            return {0, 3};
        case 2:
            return {1, 4};
        case 3:
            return {3, 6};
        default:
            return {0, 0};
    }
}

Offsets CatchOffsets(int cx, int cy, float imageWidth, float imageHeight, int reversed) {
    Offsets o{cx * 20 / 100, cy * 20 / 100};
    // A reversed fish is mirrored on both axes within its 20% size: with width 200 and cx 57, x is
    // 11, or 40 - 11 = 29 when reversed.
    if (reversed) {
        o.x = static_cast<int>(imageWidth * 20.0 / 100.0) - o.x;
        o.y = static_cast<int>(imageHeight * 20.0 / 100.0) - o.y;
    }
    return o;
}

Point PointAt(float imageX, float imageY, float imageWidth, float imageHeight, Offsets offsets) {
    // The image position is its centre, so half the scaled size is taken off before the offset is
    // added: 300 with width 200 and offset 11 gives 291.
    const int hx = static_cast<int>(imageWidth * 0.5f * 20 / 100);
    const int hy = static_cast<int>(imageHeight * 0.5f * 20 / 100);
    return {static_cast<int>(imageX - hx + offsets.x), static_cast<int>(imageY - hy + offsets.y)};
}

Box CatchZone(float zoneX, float zoneY) { return {zoneX - kCatchW / 2, zoneY - kZoneH / 2, kCatchW, kZoneH}; }

Box PerfectZone(float zoneX, float zoneY) {
    return {zoneX - kPerfectW / 2, zoneY - kZoneH / 2, kPerfectW, kZoneH};
}

// Edges that only touch count as meeting.
bool Meets(const Box& a, const Box& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

Judge Judgement(const Box& point, float zoneX, float zoneY) {
    // The perfect zone lies inside the catch zone, so it must be tested first or kPerfect would
    // never be returned.
    if (Meets(point, PerfectZone(zoneX, zoneY))) return kPerfect;
    if (Meets(point, CatchZone(zoneX, zoneY))) return kCatch;
    return kMiss;
}

int LeadingFish(const std::vector<LaneFish>& fish, int lane) {
    const LaneFish* best = nullptr;
    for (const LaneFish& f : fish) {
        if (f.state != kSwimming || f.lane != lane) continue;
        if (best == nullptr) {
            best = &f;
            continue;
        }
        const bool further = f.reversed ? f.pointX < best->pointX : f.pointX > best->pointX;
        // On equal x the lower slot wins, so the order of the list doesn't matter.
        if (further || (f.pointX == best->pointX && f.slot < best->slot)) best = &f;
    }
    return best ? best->slot : -1;
}

int FirstFreeSlot(const int* states, int count) {
    for (int i = 0; i < count; ++i)
        if (states[i] == kFree) return i;
    return -1;
}

int GetFishScore(int grade) { return grade >= 0 && grade < kGrades ? kScore[grade] : 0; }

int GetFishGold(int grade) { return grade >= 0 && grade < kGrades ? kGold[grade] : 0; }

int PowerGain(int grade, int judge, bool powerItem) {
    if (judge != kCatch && judge != kPerfect) return 0;
    const bool perfect = judge == kPerfect;
    // A grade outside the table still gains power here, though its score and gold are 0.
    int gain = grade >= 0 && grade < kGrades ? (perfect ? kGainPerfect : kGainCatch)[grade] : kGainOther[perfect];
    // The extra fifth is rounded down: 3 stays 3, 7 becomes 8 and 20 becomes 24.
    if (powerItem) gain += gain / 5;
    return gain;
}

int BonusGold(int playMode) { return InMode(playMode) ? kBonusGold[playMode] : 0; }

int GradeOfCode(int code) {
    // The thousands give the grade plus one: 3012 is grade 2, and anything below 1000 gives -1.
    const int g = code / 1000;
    return g >= 1 && g <= kGrades ? g - 1 : -1;
}

int ShieldsOf(const int runItems[3]) { return (runItems[0] == 1 ? 1 : 0) + (runItems[1] == 1 ? 3 : 0); }

int PowerItemOf(const int runItems[3]) { return runItems[2] == 1 ? 1 : 0; }

// ---- CatchRun -----------------------------------------------------------------------------------

void CatchRun::StartAttempt(const int runItems[3]) {
    Power = kStartPower;
    Fever = 0;
    Combo = -1;
    Shields = ShieldsOf(runItems);
    PowerItem = PowerItemOf(runItems);
}

CatchRun::Hit CatchRun::OnHit(int grade, int judge, int now) {
    Hit hit;
    const int gain = PowerGain(grade, judge, PowerItem != 0);
    // Landing exactly on the maximum doesn't count towards fever; only a gain that would pass it
    // does. Hits during fever aren't counted either.
    if (Power + gain > kMaxPower) {
        Power = kMaxPower;
        if (!Fever && ++OverCapHits >= kFeverHits) {
            Fever = 1;
            OverCapHits = 0;
            FeverStart = now;
            hit.feverStarted = true;
        }
    } else {
        Power += gain;
    }
    // -1 means no hit since the start or the last counted miss. The first hit makes it 0, with no
    // bonus and nothing shown; the second makes it 1.
    if (Combo == -1) {
        Combo = 0;
    } else {
        Combo += 1;
        hit.comboShown = true;
    }
    // Fever is already set here, so the hit that starts it is doubled too. The combo bonus is not
    // doubled.
    hit.score = GetFishScore(grade) * (Fever ? 2 : 1) + (Combo > 0 ? Combo * kComboScore : 0);
    hit.gold = GetFishGold(grade);
    return hit;
}

bool CatchRun::OnMiss() {
    // During fever a miss costs neither power nor combo.
    if (Fever) return false;
    OverCapHits = 0;
    Power = Power - kMissPower > 0 ? Power - kMissPower : 0;
    Combo = -1;
    return Power == 0;
}

bool CatchRun::UseShield() {
    if (Shields <= 0) return false;
    Shields -= 1;
    return true;
}

bool CatchRun::FeverEnds(int now) {
    // Fever outlasts kFeverSeconds itself and ends on the first later value. Clearing it makes
    // this return true once per fever.
    if (!Fever || now - FeverStart <= kFeverSeconds) return false;
    Fever = 0;
    return true;
}

// ---- The end of a run ---------------------------------------------------------------------------

Figures ClearFigures(int rawScore, int rawGold, int power, int playMode) {
    // The products first, in 64 bits: a long run's raw figures times 100 pass an int.
    const auto score = static_cast<std::int64_t>(rawScore) * power / 100;
    // The mode's bonus is added after scaling, so low power doesn't shrink it: 200 gold at power
    // 50 in mode 1 gives 100 + 1000 = 1100.
    const auto gold = static_cast<std::int64_t>(rawGold) * power / 100 + BonusGold(playMode);
    return {static_cast<int>(score), static_cast<int>(gold)};
}

// Counts map keys, not their values, so repeats of a key within a grade count once.
int DistinctCaught(const std::map<int, int> (&grades)[kGrades]) {
    int n = 0;
    for (const auto& grade : grades) n += static_cast<int>(grade.size());
    return n;
}

}  // namespace CatchRules

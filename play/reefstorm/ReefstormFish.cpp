/*
 * Works out the numbers behind fish and bosses from plain arguments: worth and hit points by
 * grade, entry place, swim time, contact boxes and the dash line. GetGradeByFish sorts the fish
 * table into grade lists, CheckGradeLists reports stages those lists cannot supply, and
 * FishMakeAndExp draws from the same lists and passes each picked row to MakeCatch. Random values
 * come in only through the DrawInt argument, so the same draws give the same fish.
 */
#include "play/reefstorm/ReefstormFish.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Reefstorm {

namespace {

// The three tables are indexed by grade and share the length kGrades. A new grade needs a value in
// each, because a missing last entry would still compile and read as 0.
constexpr int kScores[kGrades] = {100, 200, 300, 500, 700, 1000, 1500};
constexpr int kGolds[kGrades] = {5, 10, 15, 25, 35, 50, 100};
constexpr int kToughHP[kGrades] = {1, 1, 1, 2, 2, 3, 4};

bool IsGrade(int grade) {
    return grade >= 0 && grade < kGrades;
}

}  // namespace

int GetFishScore(int grade) {
    return IsGrade(grade) ? kScores[grade] : 0;
}

int GetFishGold(int grade) {
    return IsGrade(grade) ? kGolds[grade] : 0;
}

// Grade 6 gives 1 at second 59 and 4 at second 60. An unknown grade gets 1 rather than 0, so the
// result is at least 1 for any input.
int FishHP(int grade, int elapsed) {
    if (elapsed < kToughFromSecond) return 1;
    return IsGrade(grade) ? kToughHP[grade] : 1;
}

// The rows are copied, so the lists do not depend on fishData living on.
GradeLists GetGradeByFish(const std::map<int, tagFishData>& fishData) {
    GradeLists lists;
    for (const auto& [code, row] : fishData) {
        const int g = code / 1000;
        // Code 3012 gives g = 3 and lands in list 2. A code outside the seven thousands, such as
        // 999, is left out without a message.
        if (g >= 1 && g <= kGrades) lists[g - 1].emplace(code, row);
    }
    return lists;
}

// Collects every problem instead of stopping at the first; an empty result means the stages can be
// supplied. Each grade in a spawn range needs fish of its own.
std::vector<std::string> CheckGradeLists(const GradeLists& lists, std::span<const StageRow> stages) {
    std::vector<std::string> problems;
    bool needed[kGrades] = {};
    for (const StageRow& s : stages) {
        for (int g = s.spawnLow; g <= s.spawnHigh; ++g)
            if (IsGrade(g)) needed[g] = true;
    }
    for (int g = 0; g < kGrades; ++g)
        if (needed[g] && lists[g].empty()) problems.push_back("no fish of grade " + std::to_string(g) + " to swim in");
    // A stage's result fish come from all of its lists together: one fish among them is enough.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        bool any = false;
        for (int g = 0; g <= stages[i].resultHigh && g < kGrades; ++g) any = any || !lists[g].empty();
        if (!any) problems.push_back("stage " + std::to_string(i) + ": no fish for its result");
    }
    return problems;
}

std::string FishPicture(const tagFishData& fish) {
    char name[48];
    std::snprintf(name, sizeof name, "GamePlay/FishBig/fish_big%02d.png", fish.imageNum);
    return name;
}

// Each axis is cut to whole pixels before the distance is taken. From (-100, 240) dx is 500 and dy
// 0, which gives about 8.27 seconds.
double GetCenterDisTime(engine::Vec2 pos) {
    const int dx = static_cast<int>(std::fabs(pos.x - kTargetX));
    const int dy = static_cast<int>(std::fabs(pos.y - kTargetY));
    return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) * 10.0 / 604.64;
}

// Two cuts follow each other: 8.27 seconds becomes 8, then for grade 3 8 - 0.6 = 7.4 becomes 7. A
// result of 0 or less comes back as 0, so a caller must not divide by it unchecked.
float SwimTime(engine::Vec2 pos, int grade) {
    const int whole = static_cast<int>(GetCenterDisTime(pos));
    const int t = static_cast<int>(whole - grade * 0.2);
    return t < 0.5 ? 0.0f : static_cast<float>(t);
}

// For sides 0 and 1 `along` is the y, for the other two it is the x. From bottom or top a fish is
// mirrored only when it starts right of the target's x of 400.
SpawnPlace SpawnAt(int side, int along) {
    switch (side) {
        case 0:
            return {engine::Vec2(-100, static_cast<float>(along)), false};
        case 1:
            return {engine::Vec2(900, static_cast<float>(along)), true};
        case 2:
            return {engine::Vec2(static_cast<float>(along), -50), along > 400};
        default:
            return {engine::Vec2(static_cast<float>(along), 530), along > 400};
    }
}

int SpawnAlongLow(int) {
    return 100;
}

int SpawnAlongHigh(int side) {
    return side == 0 || side == 1 ? 350 : 700;
}

engine::Vec2 FishBarPlace(engine::Vec2 fish, float pictureHeight) {
    return engine::Vec2(fish.x, fish.y + pictureHeight * kFishScale / 2 - 5);
}

int FishBarPercent(int hp) {
    return hp * 100 / kFishBarMax;
}

// Sides are numbered as in SpawnAt. Y grows upwards, so a fish of side 2, coming from below,
// touches with its upper edge, origin.y + height.
engine::Vec2 ContactPoint(int side, const engine::Rect& box) {
    const float midX = box.origin.x + box.size.width / 2;
    const float midY = box.origin.y + box.size.height / 2;
    switch (side) {
        case 0:
            return engine::Vec2(box.origin.x + box.size.width, midY);
        case 1:
            return engine::Vec2(box.origin.x, midY);
        case 2:
            return engine::Vec2(midX, box.origin.y + box.size.height);
        default:
            return engine::Vec2(midX, box.origin.y);
    }
}

// A 200 by 100 size with factor 0.3 at (400, 240) gives a 60 by 30 rectangle with its origin at
// (370, 225).
engine::Rect CentredRect(engine::Vec2 at, engine::Size size, float factor) {
    const float w = size.width * factor;
    const float h = size.height * factor;
    return engine::Rect(at.x - w / 2, at.y - h / 2, w, h);
}

// Centred on (kTargetX, kTargetY): 365 + 35 = 400 and 211 + 29 = 240. The numbers are written out,
// so they must change together with those constants.
engine::Rect TargetRect() {
    return engine::Rect(365, 211, 70, 58);
}

// The right-hand case is mirrored into `near`, so one formula serves both sides; 575 is the run
// from the centre to the exit, 975 - 400. A boss at (100, 300) on side 0 gives 240 - 60 * 575 /
// 300 = 125 and leaves at (975, 125).
engine::Vec2 BossDashExit(int side, engine::Vec2 boss) {
    const float x = side == 0 ? 975.0f : -175.0f;
    const float near = side == 0 ? boss.x : 800 - boss.x;
    // A boss standing on the centre's column has no line through it: it leaves level.
    if (static_cast<int>(near) == 400) return engine::Vec2(x, kTargetY);
    const int y = static_cast<int>(240 + (240 - boss.y) * 575 / (400 - near));
    return engine::Vec2(x, static_cast<float>(y));
}

// For the same side this is the opposite x to the one BossDashExit returns, because a dash ends
// across the screen.
float BossSideX(int side) {
    return side == 0 ? -175.0f : 975.0f;
}

// Even k count up from the left end and odd k down from the right, so the blasts close in on the
// middle: k = 0, 1, 2, 3 give -86, 67, -69, 50.
int BossBlastOffset(int k) {
    const int m = k % 2 == 0 ? k / 2 : 9 - k / 2;
    return -86 + 17 * m;
}

tagFishData MakeCatch(const tagFishData& row, const DrawInt& draw) {
    tagFishData fish = row;
    // Ordering the two bounds keeps the drawn range valid even for a row whose minsize is the
    // larger.
    const int lo = std::min(row.minsize, row.maxsize);
    const int hi = std::max(row.minsize, row.maxsize);
    fish.size = static_cast<float>(draw(lo, hi)) / 10.0f;
    // Needs the size set just above. A draw of 125 gives size 12.5, and with spw 3 the weight is
    // 37.5 cut to 37.
    fish.weight = static_cast<int>(fish.size * static_cast<float>(row.spw));
    static const CEncryption code;
    code.SetValue(&fish.expvalue, row.exp);
    code.SetValue(&fish.salevalue, row.salemoney);
    code.SetValue(&fish.food, 0);
    code.SetValue(&fish.extra1, 0);
    code.SetValue(&fish.extra2, 0);
    code.SetValue(&fish.gp, 0);
    // The fish started as a copy of the table row, so these are cleared to keep the row's values
    // out of the catch.
    fish.idx = 0;
    fish.aquaidx = 0;
    fish.catchidx = 0;
    fish.cgrade = 0;
    fish.GpChanceKind = 0;
    fish.catchval1 = fish.catchval2 = fish.catchval3 = fish.catchval4 = fish.catchval5 = 0;
    return fish;
}

// The candidates are gathered anew for each fish, so a fish already drawn can come again. One fish
// takes size + 1 draws: size - 1 to shuffle, one to pick, one for its size in MakeCatch. A
// scripted DrawInt must supply them in that order.
std::vector<tagFishData> FishMakeAndExp(const GradeLists& lists, int gradeHigh, int count, const DrawInt& draw) {
    std::vector<tagFishData> made;
    for (int n = 0; n < count; ++n) {
        std::vector<const tagFishData*> candidates;
        for (int g = 0; g <= gradeHigh && g < kGrades; ++g)
            for (const auto& [code, row] : lists[g]) candidates.push_back(&row);
        // Bounds the shuffle below, whose offset runs from 1 to size - 1 and so never swaps a
        // position with itself. With 5 candidates, i = 3 and a draw of 2, the partner is (3 + 1 +
        // 2) % 5 = 1.
        const int size = static_cast<int>(candidates.size());
        // The lists do not change between turns, so the result holds either `count` fish or none.
        if (size == 0) break;
        // Every position but the last swapped with one further on (taken round the list).
        if (size > 1)
            for (int i = 0; i < size - 1; ++i) std::swap(candidates[i], candidates[(i + 1 + draw(0, size - 2)) % size]);
        // With every weight 1 the running sum passes the draw at its own position.
        const int pick = draw(0, size - 1);
        made.push_back(MakeCatch(*candidates[pick], draw));
    }
    return made;
}

}  // namespace Reefstorm

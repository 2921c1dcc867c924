/*
 * Turns experience into levels and derives from the level what it allows. Experience enters
 * through SetExp; both it and LvUpCheck hand each level gained to LevelUpStep, which refreshes
 * threshold, bait maximum and distance together. Thresholds come from LevelTable, so it must be
 * loaded before SetMaxExp can change anything.
 */
#include "core/Cats.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int clampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Cats::Cats() {
    Load_LevelExp();
}

void Cats::SetInit() {
    lv = 1;
    maxexp = 40;
    exp = 0;
    Load_LevelExp();
    levelupcheck = 0;
    shrimpMax = 10;
    maxdistance = 122;
}

void Cats::Load_LevelExp() {
    Json::Value root = Get_JSONData("Data/level.json");
    const Json::Value& rows = Member(root, "DataValue");
    for (unsigned r = 0; r < Size(rows); ++r) {
        const Json::Value& row = Element(rows, r);
        tagLevel level;
        level.lv = GetInt(row, "lv");
        level.exp = GetInt(row, "exp");
        LevelTable.emplace(static_cast<int>(r) + 1, level);
    }
}

void Cats::SetMaxExp() {
    int row = lv <= 50 ? lv + 1 : 51;
    auto it = LevelTable.find(row);
    if (it == LevelTable.end()) return;
    // Widened to 64 bits so the product below cannot overflow before clamping; level 100 doubles
    // row 51, level 101 triples it.
    std::int64_t e = it->second.exp;
    // Past level 100 the last row grows with the level; kept within an int.
    maxexp = lv < 100 ? clampToInt(e) : clampToInt(e * (static_cast<std::int64_t>(lv) - 98));
}

void Cats::SetSavedLevel(int level) {
    // The bait maximum (level + 9) must fit as well; without a table only that bounds it.
    const int most = std::numeric_limits<int>::max() - 9;
    int top = most;
    if (!LevelTable.empty()) {
        top = 1;
        for (const auto& [key, row] : LevelTable) top = std::max(top, row.lv);
    }
    // Max exp is not touched here; SetMaxExp derives it from the new level.
    lv = std::clamp(level, 1, std::min(top, most));
    SetMaxDistance();
    shrimpMax = lv + 9;
}

int Cats::SetMaxDistance() {
    double metres = std::clamp(lv, 0, 50) * 0.5 + 30.0;
    // Level 1 gives 30.5 m and 122 pixels; level 50 gives 55 m and 220.
    maxdistance = static_cast<int>(metres * 122.0 / 30.5);
    return maxdistance;
}

float Cats::GetDisplayDis(int pixels) const {
    return static_cast<float>(pixels * 30.5 / 122.0);
}

void Cats::LevelUpStep() {
    // Pays the old threshold before SetMaxExp replaces it; the surplus carries over.
    exp -= maxexp;
    ++lv;
    levelupcheck = 1;
    shrimpMax = lv + 9;
    SetMaxExp();
    SetMaxDistance();
}

void Cats::SetExp(int amount) {
    if (lv >= 50) return;
    // Saturates rather than wrapping: a huge amount is still a lot of experience.
    exp = clampToInt(static_cast<std::int64_t>(exp) + amount);
    while (maxexp > 0 && exp >= maxexp) LevelUpStep();
}

void Cats::LvUpCheck() {
    if (lv < 50 && maxexp > 0 && exp >= maxexp) LevelUpStep();
}

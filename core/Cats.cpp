#include "core/Cats.h"

Cats::Cats() {
    Load_LevelExp();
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

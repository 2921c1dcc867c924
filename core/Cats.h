#pragma once

#include <map>

#include "core/CJSonUtil.h"
#include "core/Records.h"

// The cat's progression: level, experience and what the level allows. The game state owns one;
// every friend record carries its own copy (copying takes the level table along).
class Cats : public CJSonUtil {
public:
    // Level 1, exp 0, max exp 40 (not the table's row: the first level-up comes at 40 whatever
    // the table says), distance 122, bait maximum 10; reads the level table.
    Cats();

    // Back to level 1 with the start values; reads the level table again (rows present stay).
    void SetInit();

    int GetLv() const { return lv; }
    void SetLv(int level) { lv = level; }
    // A level read from a save, which can hold any number: outside the level table's levels it is
    // taken at the nearest end; then the distance and the bait maximum of that level.
    void SetSavedLevel(int level);
    void SetLvUp() { ++lv; }
    int GetExp() const { return exp; }
    int GetMaxExp() const { return maxexp; }
    // Max exp from the table row level + 1 (row 51 above level 50), times level - 98 from level
    // 100 on; without that row max exp stays as it is.
    void SetMaxExp();
    // 120 + 2 x min(level, 50) pixels: 30 m plus half a metre a level, 4 pixels a metre (a level
    // below 0 counts as 0).
    int SetMaxDistance();
    int GetMaxDistance() const { return maxdistance; }
    // Pixels as the metres shown to the player.
    float GetDisplayDis(int pixels) const;
    // Adds experience and levels up while it reaches max exp; nothing from level 50 on. One large
    // amount may carry the level past 50 in a single call.
    void SetExp(int amount);
    // At most one level-up step, below level 50 only.
    void LvUpCheck();
    int GetLevelUpCheck() const { return levelupcheck; }
    void SetLevelUpCheck() { levelupcheck = 0; }

    // Reads "Data/level.json" ("DataValue": "lv", "exp"); row r goes under key r + 1, a key already
    // present keeps its row.
    void Load_LevelExp();

    int lv = 1;
    int exp = 0;
    int maxexp = 40;
    int maxdistance = 122;  // pixels
    int levelupcheck = 0;   // 1 after a level-up not shown yet
    int shrimpMax = 10;     // level + 9: the most shrimp bait (item 2001) that refills
    int extra = 0;
    std::map<int, tagLevel> LevelTable;

private:
    void LevelUpStep();
};

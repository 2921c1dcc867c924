#pragma once

#include <map>

#include "core/CJSonUtil.h"
#include "core/Records.h"

// The cat's progression: level, experience and what the level allows. The game state owns one;
// every friend record carries its own copy. This holds the record and its start state; the
// experience and level-up rules are added beside them.
class Cats : public CJSonUtil {
public:
    // Level 1, exp 0, max exp 40, distance 122, bait maximum 10; reads the level table.
    Cats();

    int GetLv() const { return lv; }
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
};

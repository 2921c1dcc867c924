#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"

class CGlobalData;
struct tagFishData;
struct tagNewScore;

// The rules of a run's catch results as plain code, so that the result popups drive them and the
// tests can call them alone: where the tiles of a multi-catch grid sit, which tiles may set a fish
// record and how a record changes, the totals of a catch, how a keep policy splits the catches
// over the free places of the owned tanks, a whole catch sold, and the sale's credits.
//
// The catches are CGlobalData::ResultFish (keyed 1, 2, ... in the order they were caught; a catch
// kept or sold on its own leaves the map) with its count RunCatchCount.
class CCatchRules {
public:
    // ---- Grades and codes ----------------------------------------------------------------------
    static constexpr int kSellOnly = 8;  // a catch that cannot be kept
    static constexpr int kSpecial = 9;   // a special prize that can only be taken
    static bool IsFish(int grade) { return grade >= 1 && grade <= 7; }
    // Codes that always take the jackpot layer and sound (and start the grid's fanfare).
    static bool IsJackpotCode(int code);
    // The fish table's result effect of a code (1 normal, 2 high, 3 jackpot); 0 for a code it lacks.
    static int EffectOf(const CGlobalData& g, int code);

    // ---- The grid ------------------------------------------------------------------------------
    static constexpr int kPerRow = 5;
    static constexpr float kTileStep = 146;
    static constexpr float kRowHeight = 106;
    static constexpr float kMinHeight = 340;
    static constexpr float kWidth = 730;
    static constexpr int kMaxTiles = 50;
    // 106 a row begun, at least 340.
    static float GridHeight(int count);
    // Tile i of a grid of that height: five a row from the top.
    static engine::Vec2 TilePosition(int index, float height);
    // A tile of grade 6, 7 or 9 sparkles.
    static bool Sparkles(int grade) { return grade == 6 || grade == 7 || grade == 9; }

    // ---- Fish records --------------------------------------------------------------------------
    // For each catch in map order: whether it may set its fish's record, that is a fish (grades
    // 1..7) that is the only catch of its code in the run or larger than at least one of the others.
    static std::vector<bool> MaySetRecord(const std::map<int, tagFishData>& catches);
    // A catch counted on its record: a new best (size x 10 above the best, when it may set it)
    // takes the size and `today` (yyyymmdd); the total count grows by one and the three further
    // counters start again. True when it was a new best.
    static bool CountOnRecord(tagNewScore& record, float size, int today, bool maySet);

    // ---- Totals --------------------------------------------------------------------------------
    struct Totals {
        int exp = 0;
        int gold = 0;  // the sale values of every catch but the special prizes
        int gp = 0;
    };
    // Summed in 64 bits, kept within an int.
    static Totals Sum(const std::map<int, tagFishData>& catches);

    // ---- Keeping and selling -------------------------------------------------------------------
    // Whether a keep policy keeps a fish of the grade: 0 every fish, 1 none, 2 grade 3 and up, 3
    // grade 5 and up.
    static bool PolicyKeeps(int policy, int grade);
    // Free places of the owned tanks (10 less their fish), 0 for the others.
    static int FreePlaces(const CGlobalData& g);
    // The keep distribution of CatchKeepPolicy over ResultFish: the three catch lists emptied and
    // filled (kept fish with their tank index, each in the first owned tank with a free place),
    // RecordHoldFish + 1 for every fish, SellGold and SellExp the totals of what is sold (the
    // special prizes add their exp). Returns the number of fish the policy keeps (also those for
    // which no tank had room).
    static int Distribute(CGlobalData& g);
    // The whole catch sold: the three lists emptied, every catch into CatchSpecialList (grade 9) or
    // CatchSellList (the others; fish also count on RecordHoldFish), and SellGold and SellExp worked
    // out again over what is sold now (whatever an earlier keep left in them).
    static void SellEverything(CGlobalData& g);
    // The credits of a sale whose lists and totals are set: held gold + SellGold, the cat's exp, the
    // quests of fish sold, gold earned and level (and of the run's touches when asked), RecordGold.
    static void CreditSale(CGlobalData& g, bool countTouches);
    // A kept catch's copies into the lists of their tanks.
    static void KeepInTanks(CGlobalData& g);
    // The catch of that key out of ResultFish; RunCatchCount follows. False when it is not there.
    static bool RemoveCatch(CGlobalData& g, int key);
};

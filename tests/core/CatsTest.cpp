/*
 * Checks how a cat turns experience into levels and what follows from the level: the experience
 * needed next, the reach in pixels and shrimpMax. The fixture can swap the loaded table for a
 * simple one, so that expected numbers can be worked out by hand. SetExp carries out the whole
 * chain, while SetLv changes the level alone and needs SetMaxExp and SetMaxDistance after it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/Cats.h"
#include "tests/support/GameHarness.h"

namespace {

class CatsProgress : public game::testing::GameHarness {
protected:
    // A cat whose table rows r give r x 20 experience (row 2: 40, row 3: 60, ...).
    static Cats withTable(int rows = 51) {
        Cats cat;
        // Constructing a cat already fills the table, so it is emptied before the rows made here
        // go in.
        cat.LevelTable.clear();
        for (int r = 1; r <= rows; ++r) cat.LevelTable[r] = tagLevel{r, r * 20};
        return cat;
    }

    static Cats atLevel(int level, int exp = 0) {
        Cats cat = withTable();
        // SetLv comes first because both calls after it work from the level. Experience is written
        // directly, since SetExp could raise the level. shrimpMax keeps its starting value.
        cat.SetLv(level);
        cat.SetMaxExp();
        cat.SetMaxDistance();
        cat.exp = exp;
        return cat;
    }

    // Level 1 as a new cat has it.
    static void expectLevelOne(const Cats& cat) {
        EXPECT_EQ(cat.GetLv(), 1);
        EXPECT_EQ(cat.GetExp(), 0);
        EXPECT_EQ(cat.GetMaxExp(), 40);
        EXPECT_EQ(cat.GetMaxDistance(), 122);
        EXPECT_EQ(cat.shrimpMax, 10);
        EXPECT_EQ(cat.GetLevelUpCheck(), 0);
    }
};

TEST_F(CatsProgress, ANewCatStartsAtLevelOneWhateverTheTableSays) {
    Cats cat;
    expectLevelOne(cat);
    EXPECT_EQ(cat.LevelTable.size(), 51u);  // "Data/level.json"
}

TEST_F(CatsProgress, SetExpCarriesOverEveryLevelBoundaryItCrosses) {
    struct Case {
        int level;
        int exp;
        int amount;
        int newLevel;
        int newExp;
        int newMaxExp;
        int flag;
    } cases[] = {
        {1, 0, 39, 1, 39, 40, 0},     // one short
        {1, 0, 40, 2, 0, 60, 1},      // exactly at the boundary
        {1, 0, 100, 3, 0, 80, 1},     // 40 + 60: two levels, nothing left
        {1, 10, 100, 3, 10, 80, 1},   // what was there counts too
        {2, 59, 1, 3, 0, 80, 1},
        {10, 0, 219, 10, 219, 220, 0},
        {48, 0, 980 + 1000, 50, 0, 1020, 1},  // rows 49 and 50 take it up to 50
        {1, 0, -5, 1, -5, 40, 0},
    };
    // The third case step by step: 100 - 40 leaves 60 at level 2, which needs 60, so 0 is left at
    // level 3, where row 4 asks for 80. A negative amount is not clamped: 0 - 5 stays -5.
    for (const Case& c : cases) {
        Cats cat = atLevel(c.level, c.exp);
        if (c.level == 1) cat.maxexp = 40;
        cat.SetExp(c.amount);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " +" << c.amount);
        EXPECT_EQ(cat.GetLv(), c.newLevel);
        EXPECT_EQ(cat.GetExp(), c.newExp);
        EXPECT_EQ(cat.GetMaxExp(), c.newMaxExp);
        EXPECT_EQ(cat.GetLevelUpCheck(), c.flag);
        // shrimpMax moves with a level-up only: reaching level 3 gives 12, while level 10 without
        // one keeps the 10 of a new cat.
        EXPECT_EQ(cat.shrimpMax, c.flag ? c.newLevel + 9 : atLevel(c.level).shrimpMax);
        EXPECT_EQ(cat.GetMaxDistance(), 120 + 2 * std::min(c.newLevel, 50));
    }
}

// The table of the edge case: row 2 gives 40 and row 3 gives 60.
TEST_F(CatsProgress, OneHundredAtLevelOneMakesLevelThree) {
    Cats cat;
    cat.LevelTable.clear();
    cat.LevelTable[2] = {2, 40};
    cat.LevelTable[3] = {3, 60};
    cat.SetExp(100);
    EXPECT_EQ(cat.GetLv(), 3);
    EXPECT_EQ(cat.GetExp(), 0);
    EXPECT_EQ(cat.GetMaxExp(), 60);  // no row 4: max exp stays
    EXPECT_EQ(cat.GetLevelUpCheck(), 1);
    cat.SetLevelUpCheck();
    EXPECT_EQ(cat.GetLevelUpCheck(), 0);
}

TEST_F(CatsProgress, NothingChangesFromLevelFifty) {
    for (int level : {50, 51, 120}) {
        Cats cat = atLevel(level, 3);
        Cats before = cat;
        cat.SetExp(5);
        cat.SetExp(INT_MAX);
        EXPECT_EQ(cat.GetLv(), before.GetLv()) << level;
        EXPECT_EQ(cat.GetExp(), 3) << level;
        EXPECT_EQ(cat.GetLevelUpCheck(), 0) << level;
    }
}

// One large amount may carry the level past 50 in a single call; after that experience stops.
TEST_F(CatsProgress, AHugeAmountAtLevelFortyNineGoesPastFifty) {
    // Level 49 is still below the limit when the call starts, and the limit does not stop the
    // steps inside that call.
    Cats cat = atLevel(49);
    cat.SetExp(100000);
    EXPECT_GT(cat.GetLv(), 50);
    EXPECT_LT(cat.GetExp(), cat.GetMaxExp());
    EXPECT_EQ(cat.GetMaxDistance(), 220);
    int level = cat.GetLv();
    cat.SetExp(100000);
    EXPECT_EQ(cat.GetLv(), level);
}

TEST_F(CatsProgress, TheLargestAmountSaturatesInsteadOfWrapping) {
    Cats cat = atLevel(49, 1000);
    // 1000 + INT_MAX does not fit in an int; a wrapped sum would be negative and could not raise
    // the level.
    cat.SetExp(INT_MAX);
    EXPECT_GT(cat.GetLv(), 100);
    EXPECT_GE(cat.GetExp(), 0);
    EXPECT_GT(cat.GetMaxExp(), 0);
}

TEST_F(CatsProgress, MaxExpReadsTheRowAfterTheLevelAndGrowsFromLevelHundred) {
    Cats cat = withTable();
    cat.LevelTable[51].exp = 1000;
    struct Case {
        int level;
        int maxexp;
    } cases[] = {{1, 40}, {2, 60}, {49, 1000}, {50, 1000}, {51, 1000}, {99, 1000}, {100, 2000}, {120, 22000}};
    // The need at a level comes from the next row: level 2 gives 60 from row 3. The table ends at
    // row 51, yet 1000 holds up to level 99; at level 100 it becomes 2000.
    for (const Case& c : cases) {
        cat.SetLv(c.level);
        cat.SetMaxExp();
        EXPECT_EQ(cat.GetMaxExp(), c.maxexp) << c.level;
    }
    // Without the row, max exp stays as it was.
    cat.LevelTable.clear();
    // Level 5 would read row 6, which is gone, so the 22000 left by the case for level 120 stands.
    cat.SetLv(5);
    cat.SetMaxExp();
    EXPECT_EQ(cat.GetMaxExp(), 22000);
}

TEST_F(CatsProgress, WithoutALevelTableEveryFortyPointsMakeALevel) {
    Cats cat;
    cat.LevelTable.clear();
    // 130 is three times 40 plus 10, and with no rows to read the need stays at 40.
    cat.SetExp(130);
    EXPECT_EQ(cat.GetLv(), 4);
    EXPECT_EQ(cat.GetExp(), 10);
    EXPECT_EQ(cat.GetMaxExp(), 40);
}

TEST_F(CatsProgress, LvUpCheckTakesOneStepAtMost) {
    Cats cat = atLevel(3, 0);
    cat.exp = 2 * cat.GetMaxExp();
    cat.LvUpCheck();
    EXPECT_EQ(cat.GetLv(), 4);
    EXPECT_EQ(cat.GetExp(), 80);
    EXPECT_EQ(cat.GetLevelUpCheck(), 1);

    Cats short_ = atLevel(3, 79);
    short_.LvUpCheck();
    EXPECT_EQ(short_.GetLv(), 3);

    Cats top = atLevel(50, 99999);
    top.LvUpCheck();
    EXPECT_EQ(top.GetLv(), 50);
}

TEST_F(CatsProgress, DistanceGrowsHalfAMetreALevelUpToFifty) {
    Cats cat;
    struct Case {
        int level;
        int pixels;
    } cases[] = {{1, 122}, {2, 124}, {25, 170}, {50, 220}, {51, 220}, {200, 220}};
    for (const Case& c : cases) {
        cat.SetLv(c.level);
        EXPECT_EQ(cat.SetMaxDistance(), c.pixels) << c.level;
        EXPECT_EQ(cat.GetMaxDistance(), c.pixels);
    }
    // Four pixels make a metre, so the two pixels gained per level are half a metre.
    EXPECT_FLOAT_EQ(cat.GetDisplayDis(122), 30.5f);
    EXPECT_FLOAT_EQ(cat.GetDisplayDis(220), 55.0f);
}

TEST_F(CatsProgress, SetInitGoesBackToLevelOneAndKeepsTheTable) {
    Cats cat = atLevel(30, 12);
    // atLevel leaves this flag and shrimpMax at their starting values, so they are changed by hand
    // to make the reset visible.
    cat.levelupcheck = 1;
    cat.shrimpMax = 39;
    cat.LevelTable[2].exp = 77;  // present rows stay as they are
    cat.SetInit();
    expectLevelOne(cat);
    EXPECT_EQ(cat.LevelTable[2].exp, 77);
    EXPECT_EQ(cat.LevelTable.size(), 51u);
}

TEST_F(CatsProgress, SetLvAndSetLvUpChangeOnlyTheLevel) {
    Cats cat;
    cat.SetLv(7);
    cat.SetLvUp();
    EXPECT_EQ(cat.GetLv(), 8);
    // Both values still belong to level 1, so a caller has to refresh them after changing the
    // level this way.
    EXPECT_EQ(cat.GetMaxExp(), 40);
    EXPECT_EQ(cat.GetMaxDistance(), 122);
}

}  // namespace

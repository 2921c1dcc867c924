/*
 * Checks the item counters of CGlobalCore and the id tables around them: which ids have a counter,
 * how set and add change it, and which picture, reward, gift class, GP group or admin stock
 * belongs to an id. expectedStorage and idSpace state the counter ranges a second time,
 * independent of the core, so a new item id has to be added in both places. The parameterised
 * tables pick ids at the edges of ranges and at breaks in the numbering, where a shifted range
 * shows first. Every test builds its own CGlobalCore, so no counts carry over.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/CGlobalCore.h"

namespace {

// None reads as 0 and ignores writes. Plain has a counter, but GetHoldCell gives null for it. Cell
// is a scrambled _ENUMBER that GetHoldCell hands out.
enum class Storage { None, Plain, Cell };

Storage expectedStorage(int id) {
    // Id 6 lies between counters without having one, and 1005 is the one plain counter within the
    // range of cells.
    if ((id >= 1 && id <= 5) || id == 1005) return Storage::Plain;
    if (id == 7 || (id >= 1001 && id <= 1158) || (id >= 2001 && id <= 2008) || id == 4000 || id == 4001)
        return Storage::Cell;
    return Storage::None;
}

// Every id from -2 to 4100 and a few far away.
std::vector<int> idSpace() {
    std::vector<int> ids;
    for (int id = -2; id <= 4100; ++id) ids.push_back(id);
    // Far-off ids, among them negative ones and reward numbers such as 9001, must fall through to
    // no counter instead of reaching some other item's.
    for (int id : {INT_MIN, -1001, 9001, 10001, INT_MAX}) ids.push_back(id);
    return ids;
}

TEST(HoldItems, EveryIdReachesItsOwnCounterOrNone) {
    CGlobalCore core;
    const std::vector<int> ids = idSpace();
    // Distinct values everywhere first, so that two ids sharing one counter would show.
    for (int id : ids) core.SetHoldItem(id, 100000 + id % 50000);
    // A second loop, run only after all the writes: reading each id straight after its own write
    // would hide two ids that share a counter. The modulo keeps the sum within int for INT_MAX as
    // well; id 1001 expects 101001.
    for (int id : ids) {
        Storage storage = expectedStorage(id);
        int expected = storage == Storage::None ? 0 : 100000 + id % 50000;
        ASSERT_EQ(core.GetHoldItem(id), expected) << "id " << id;
        ASSERT_EQ(core.GetHoldCell(id) != nullptr, storage == Storage::Cell) << "id " << id;
    }
}

TEST(HoldItems, AddReachesTheSameCountersAndIgnores1005) {
    CGlobalCore core;
    // Cleared first, because a new core already holds 20 of 1002 and 3 of 1004.
    for (int id : idSpace()) core.SetHoldItem(id, 0);
    for (int id : idSpace()) core.AddHoldItem(id, 7);
    for (int id : idSpace()) {
        Storage storage = expectedStorage(id);
        // 1005 has a counter that SetHoldItem changes, but AddHoldItem leaves it alone, so it
        // stays at 0 here.
        int expected = storage == Storage::None || id == 1005 ? 0 : 7;
        ASSERT_EQ(core.GetHoldItem(id), expected) << "id " << id;
    }
}

TEST(HoldItems, StartCounts) {
    CGlobalCore core;
    for (int id : idSpace()) {
        int expected = id == 1002 ? 20 : id == 1004 ? 3 : 0;
        ASSERT_EQ(core.GetHoldItem(id), expected) << "id " << id;
    }
    // One cell and one plain counter are changed, so the reset has to restore both kinds: 1002
    // goes back to its start count of 20, not to 0.
    core.SetHoldItem(1002, 999);
    core.SetHoldItem(3, 5);
    core.ResetHoldItems();
    EXPECT_EQ(core.GetHoldItem(1002), 20);
    EXPECT_EQ(core.GetHoldItem(3), 0);
}

TEST(HoldItems, CountersAreScrambledCells) {
    CGlobalCore core;
    core.SetHoldItem(1001, 123456);
    const _ENUMBER* cell = core.GetHoldCell(1001);
    ASSERT_NE(cell, nullptr);
    // The cell must be read through the core's own Encrypt, and has to give the same number that
    // SetHoldItem was given.
    EXPECT_EQ(core.Encrypt->GetValue(cell), 123456);
    // The touch steps raise item 7 through its cell.
    core.Encrypt->_ADD(core.GetHoldCell(7), 4);
    EXPECT_EQ(core.GetHoldItem(7), 4);
}

// One step on one counter: start is set first, then n is added or set, depending on add.
struct Change {
    const char* what;
    int id;
    int start;
    bool add;
    int n;
    int expected;
};

class HoldItemChange : public ::testing::TestWithParam<Change> {};

TEST_P(HoldItemChange, Result) {
    const Change& c = GetParam();
    CGlobalCore core;
    // The start value goes through SetHoldItem as well, so for an id without a counter it is
    // already lost here and the expected result is 0.
    core.SetHoldItem(c.id, c.start);
    if (c.add)
        core.AddHoldItem(c.id, c.n);
    else
        core.SetHoldItem(c.id, c.n);
    EXPECT_EQ(core.GetHoldItem(c.id), c.expected) << c.what;
}

// Gold may go negative: 30 - 50 gives -20. Item 7 may not: setting -3 stores 0, and adding -3
// changes nothing, so 9 stays 9. Counters at the end of the int range wrap around in both storage
// kinds, so INT_MAX + 1 becomes INT_MIN.
INSTANTIATE_TEST_SUITE_P(Rules, HoldItemChange,
                         ::testing::Values(Change{"gold below zero", 1001, 30, true, -50, -20},
                                           Change{"item 7 set negative", 7, 9, false, -3, 0},
                                           Change{"item 7 add negative", 7, 9, true, -3, 9},
                                           Change{"item 7 add", 7, 9, true, 3, 12},
                                           Change{"1005 add ignored", 1005, 2, true, 5, 2},
                                           Change{"1005 set", 1005, 2, false, 5, 5},
                                           Change{"1005 set negative", 1005, 2, false, -5, -5},
                                           Change{"plain wraps", 1, INT_MAX, true, 1, INT_MIN},
                                           Change{"cell wraps", 1158, INT_MAX, true, 1, INT_MIN},
                                           Change{"cell wraps down", 2008, INT_MIN, true, -1, INT_MAX},
                                           Change{"credit holds INT_MIN", 4000, 0, false, INT_MIN, INT_MIN},
                                           Change{"id 6 has no counter", 6, 5, true, 5, 0},
                                           Change{"id 1159 has no counter", 1159, 5, false, 5, 0},
                                           Change{"id 2009 has no counter", 2009, 5, false, 5, 0}));

// An empty path means that the id has no picture.
struct Image {
    int id;
    const char* path;
};

class ItemImage : public ::testing::TestWithParam<Image> {};

TEST_P(ItemImage, Path) {
    CGlobalCore core;
    EXPECT_EQ(core.GetItemImage(GetParam().id), GetParam().path) << GetParam().id;
}

// The picture number does not follow the id evenly. 1005 and 1006 share i8; 1060 is i68, 1061 has
// none and 1062 goes on with i69. 1131 leaves the series with bp1, and i148 belongs to 4001, so
// 1141 is i147 but 1142 is i149.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemImage,
    ::testing::Values(
        Image{1, ""}, Image{2, "Store/i13.png"}, Image{3, "Store/i14.png"}, Image{4, ""}, Image{5, ""},
        Image{7, ""}, Image{1000, ""}, Image{1001, "Store/g1.png"}, Image{1002, "Store/p1.png"},
        Image{1003, "Store/i1.png"}, Image{1004, "Store/i2.png"}, Image{1005, "Store/i8.png"},
        Image{1006, "Store/i8.png"}, Image{1007, "Store/i9.png"}, Image{1009, "Store/i11.png"},
        Image{1010, "Store/i4.png"}, Image{1013, "Store/i7.png"}, Image{1014, "Store/i21.png"},
        Image{1019, "Store/i26.png"}, Image{1020, "Store/i15.png"}, Image{1025, "Store/i20.png"},
        Image{1026, "Store/i34.png"}, Image{1060, "Store/i68.png"}, Image{1061, ""},
        Image{1062, "Store/i69.png"}, Image{1130, "Store/i137.png"}, Image{1131, "Store/bp1.png"},
        Image{1132, "Store/i138.png"}, Image{1141, "Store/i147.png"}, Image{1142, "Store/i149.png"},
        Image{1158, "Store/i165.png"}, Image{1159, ""}, Image{2000, ""}, Image{2001, "Store/m1.png"},
        Image{2008, "Store/m8.png"}, Image{2009, ""}, Image{4000, ""}, Image{4001, "Store/i148.png"}));

// Item 0 means that nothing stands behind the reward number; chance 0 means that it belongs to no
// chance class.
struct Reward {
    int reward;
    int item;
    int chance;
};

class RewardIds : public ::testing::TestWithParam<Reward> {};

TEST_P(RewardIds, ItemAndChanceClass) {
    CGlobalCore core;
    EXPECT_EQ(core.GetSpecialItemID(GetParam().reward), GetParam().item) << GetParam().reward;
    EXPECT_EQ(core.GetChanceItem(GetParam().reward), GetParam().chance) << GetParam().reward;
}

// Rewards and items do not run in parallel: 9031 gives 1038 but 9032 gives 1062, and 9077 and 9078
// are crossed to 1107 and 1106. 9066, 9096 and 9102 have no item, and several rewards may share
// one, as 9070 and 9072 do with 1001. An item id such as 1014 is no reward number and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardIds,
    ::testing::Values(Reward{9000, 0, 0}, Reward{9001, 1020, 2}, Reward{9005, 1024, 2}, Reward{9006, 2002, 0},
                      Reward{9011, 2007, 0}, Reward{9012, 1014, 1}, Reward{9013, 1017, 1},
                      Reward{9014, 1015, 1}, Reward{9015, 1018, 1}, Reward{9016, 1016, 1},
                      Reward{9017, 1019, 1}, Reward{9018, 1025, 0}, Reward{9028, 1035, 0},
                      Reward{9029, 1036, 3}, Reward{9031, 1038, 3}, Reward{9032, 1062, 3},
                      Reward{9033, 1063, 3}, Reward{9040, 1070, 3}, Reward{9054, 1084, 3},
                      Reward{9055, 1085, 4}, Reward{9065, 1095, 4}, Reward{9066, 0, 0}, Reward{9067, 1099, 4},
                      Reward{9068, 1100, 4}, Reward{9069, 1002, 0}, Reward{9070, 1001, 0},
                      Reward{9072, 1001, 0}, Reward{9073, 1103, 0}, Reward{9074, 1104, 0},
                      Reward{9075, 1102, 0}, Reward{9076, 1105, 1}, Reward{9077, 1107, 1},
                      Reward{9078, 1106, 1}, Reward{9079, 1108, 1}, Reward{9080, 1112, 4},
                      Reward{9081, 1116, 4}, Reward{9095, 1130, 4}, Reward{9096, 0, 0}, Reward{9097, 1132, 0},
                      Reward{9101, 1136, 0}, Reward{9102, 0, 0}, Reward{1014, 0, 0}));

TEST(HoldItems, GiftAndAdminClasses) {
    CGlobalCore core;
    for (int id = 1000; id <= 10000; ++id) {
        // The same ids as the fourth GP group in EveryIdOfEachGpGroupCounts, so the two lists have
        // to change together.
        bool gift = (id >= 1085 && id <= 1095) || id == 1099 || id == 1100 || id == 1112 ||
                    (id >= 1116 && id <= 1130);
        // Leaves out 9006 to 9011 and 9069 to 9075. 9066 is within the class although
        // GetSpecialItemID gives 0 for it.
        bool admin = (id >= 9001 && id <= 9005) || (id >= 9012 && id <= 9068) || (id >= 9076 && id <= 9095);
        ASSERT_EQ(core.CheckGift(id), gift ? 1 : 0) << id;
        ASSERT_EQ(core.CheckAdminItem(id), admin ? 1 : 0) << id;
    }
}

TEST(HoldItems, FishSpecialItemIsTheReverseOfTheRewardTable) {
    CGlobalCore core;
    EXPECT_EQ(core.GetFishSpecialItem(1085), 9055);
    EXPECT_EQ(core.GetFishSpecialItem(1105), 9076);
    EXPECT_EQ(core.GetFishSpecialItem(1107), 9077);
    EXPECT_EQ(core.GetFishSpecialItem(1132), 9097);
    EXPECT_EQ(core.GetFishSpecialItem(1096), 0);
    EXPECT_EQ(core.GetFishSpecialItem(1063), 0);  // not a gift id
    for (int id = 1085; id <= 1136; ++id) {
        int reward = core.GetFishSpecialItem(id);
        // Ids without a reward are skipped, so the loop only proves that the answers given lead
        // back to the same id. That certain ids do have an answer is shown by the single checks
        // above.
        if (reward != 0) {
            EXPECT_EQ(core.GetSpecialItemID(reward), id) << id;
        }
    }
}

TEST(HoldItems, AddSpecialItem) {
    CGlobalCore core;
    core.SetHoldItem(1001, 0);
    core.AddSpecialItem(9070);
    core.AddSpecialItem(9071);
    core.AddSpecialItem(9072);
    // The three gold rewards add up on the same counter, and only their sum is checked.
    EXPECT_EQ(core.GetHoldItem(1001), 11100);
    core.AddSpecialItem(9012);
    EXPECT_EQ(core.GetHoldItem(1014), 1);
    core.AddSpecialItem(9069);
    // 20 from the start plus the one added.
    EXPECT_EQ(core.GetHoldItem(1002), 21);
    core.AddSpecialItem(9066);  // nothing behind it
    core.AddSpecialItem(8000);
}

TEST(HoldItems, GiftPointAndGpTotal) {
    CGlobalCore core;
    // Stores a GP value under its item id. gpvalue is a scrambled cell, so it has to be written
    // through Encrypt.
    auto value = [&](int id, int gp) {
        tagGPValue v;
        v.code = id;
        core.Encrypt->SetValue(&v.gpvalue, gp);
        core.GPValues[id] = v;
    };
    value(1014, 40);
    value(1020, 70);  // not held: does not count
    value(1085, 5);
    // The gift point is a hundred times the GP value: 40 gives 4000. An id without a value, such
    // as 1015, gives 0.
    EXPECT_EQ(core.GetGiftPoint(1014), 4000);
    EXPECT_EQ(core.GetGiftPoint(1015), 0);

    core.SetHoldItem(1014, 10);
    core.SetHoldItem(1098, 2);   // held but without a value
    core.SetHoldItem(1085, -4);  // counted, but not above zero
    core.SetHoldItem(1100, 1);
    core.GetChangeGP();
    // The value counts once per held id and not per piece, so ten of 1014 add 40 and not 400. 1020
    // is not held, 1085 is below zero, and 1098 and 1100 have no value, so none of them adds
    // anything.
    EXPECT_EQ(core.GPChangeTotal, 40);
    EXPECT_EQ(core.GPItemCount[0], 10);
    EXPECT_EQ(core.GPItemCount[1], 2);
    EXPECT_EQ(core.GPItemCount[2], 0);
    // The group counts are plain sums that include negative counts: -4 of 1085 and 1 of 1100 give
    // -3.
    EXPECT_EQ(core.GPItemCount[3], -3);

    value(1062, 2000);
    value(1063, 2000);
    core.SetHoldItem(1062, 1);
    core.SetHoldItem(1063, 1);
    core.GetChangeGP();
    // 40 + 2000 + 2000 would be 4040, but the total stops at 2500.
    EXPECT_EQ(core.GPChangeTotal, 2500);
}

// Every id of every GP item group counts in its group and nowhere else, and its GP value once.
TEST(HoldItems, EveryIdOfEachGpGroupCounts) {
    auto range = [](std::vector<int> ids, int from, int to) {
        for (int id = from; id <= to; ++id) ids.push_back(id);
        return ids;
    };
    // The position in this array is the index in GPItemCount. The groups have 10, 6, 26 and 29
    // ids, 71 together.
    const std::vector<int> groups[4] = {
        {1014, 1015, 1016, 1105, 1106, 1017, 1018, 1019, 1107, 1108},
        {1020, 1021, 1022, 1023, 1024, 1098},
        range({1036, 1037, 1038}, 1062, 1084),
        range(range({1112, 1099, 1100}, 1085, 1095), 1116, 1130),
    };

    CGlobalCore core;
    std::size_t all = 0;
    for (int g = 0; g < 4; ++g) {
        for (int id : groups[g]) {
            SCOPED_TRACE(id);
            tagGPValue value;
            // A value of 1 for each id makes GPChangeTotal a count of the ids that were added.
            core.Encrypt->SetValue(&value.gpvalue, 1);
            core.GPValues[id] = value;
            core.SetHoldItem(id, 3);
            core.GetChangeGP();
            for (int other = 0; other < 4; ++other) EXPECT_EQ(core.GPItemCount[other], other == g ? 3 : 0);
            EXPECT_EQ(core.GPChangeTotal, 1);
            // Taken back to zero so that the next id is again the only one held.
            core.SetHoldItem(id, 0);
            ++all;
        }
    }
    EXPECT_EQ(all, 71u);
    // All held at once: each group sums its own, the values add once per id.
    for (int g = 0; g < 4; ++g)
        for (int id : groups[g]) core.SetHoldItem(id, 2);
    // The values from the loop above are still stored. Two pieces of each id give twice the group
    // sizes, 20, 12, 52 and 58, while the total stays at one per id, 71.
    core.GetChangeGP();
    EXPECT_EQ(core.GPItemCount[0], 20);
    EXPECT_EQ(core.GPItemCount[1], 12);
    EXPECT_EQ(core.GPItemCount[2], 52);
    EXPECT_EQ(core.GPItemCount[3], 58);
    EXPECT_EQ(core.GPChangeTotal, 71);
}

TEST(HoldItems, NetItemsKeepOrderAndSetReplaces) {
    CGlobalCore core;
    core.AddNetItem(1, 1, 1001, 0, 10);
    core.AddNetItem(1, 1, 1001, 0, 10);  // not merged
    core.AddNetItem(2, 1, 1141, 0, 3);
    ASSERT_EQ(core.NetItems.size(), 3u);
    EXPECT_EQ(core.NetItems[2].itemid, 1141);
    // Replaces the whole list, not just one entry. The arguments are op, type, id, attribute and
    // count; the count of 2 to the power of 40 would be lost in a 32-bit field.
    core.SetNetItem(2, 1, 1138, 7, 1L << 40);
    ASSERT_EQ(core.NetItems.size(), 1u);
    EXPECT_EQ(core.NetItems[0].op, 2);
    EXPECT_EQ(core.NetItems[0].itemtype, 1);
    EXPECT_EQ(core.NetItems[0].itemid, 1138);
    EXPECT_EQ(core.NetItems[0].itemattr, 7);
    EXPECT_EQ(core.NetItems[0].count, 1L << 40);
}

TEST(HoldItems, AdminStock) {
    CGlobalCore core;
    // Items without an admin stock give a null pointer, so a caller has to check before using it.
    EXPECT_EQ(core.GetAdminStock(1025), nullptr);
    EXPECT_EQ(core.GetAdminStock(1131), nullptr);
    ASSERT_NE(core.GetAdminStock(1014), nullptr);
    *core.GetAdminStock(1020) = 5;  // reward 9001
    // Starts at -1, so that both a written 5 and a written 0 can be told from an untouched
    // variable.
    int count = -1;
    EXPECT_EQ(core.GetAdminCount(9001, count), 1);
    EXPECT_EQ(count, 5);
    // Despite its name it takes the number off the stock: 5 - 2 leaves 3. Taking 10 from those 3
    // stops at 0 and does not go negative.
    core.SetAdminCount(9001, 2);
    EXPECT_EQ(*core.GetAdminStock(1020), 3);
    core.SetAdminCount(9001, 10);
    EXPECT_EQ(*core.GetAdminStock(1020), 0);
    EXPECT_EQ(core.GetAdminCount(9018, count), 0);  // item 1025 has no stock
    EXPECT_EQ(count, 0);
    core.SetAdminCount(9066, 1);  // no item: nothing happens
}

}  // namespace

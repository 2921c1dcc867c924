// Design tables from the server: every record type the game reads, from records the local server
// serves, and broken records that leave earlier values alone.

#include <functional>
#include <regex>
#include <string>

#include "tests/network/NetworkFixture.h"

namespace network_test {
namespace {

// Checks how records of many types, served by the local server, end up in the tables of the global
// game data. The fixture writes one JSON document, hands it to the server, logs in, and then asks
// for one record type at a time. The client's handling of each reply fills the shared CGlobalData,
// and the tests read the tables there. Login must come first, because each request carries the
// AuthID it yields. One test covers the mapping, one a second load over filled tables, and one
// records that cannot be read.
CGlobalData* data() {
    return CGlobalData::get_Instance();
}

// Builds the 20 id and count pairs of the type 37 record, four groups of five. Group 4, row 5
// gives the key 405, so "405_id" is "1005" and "405_count" is "45". No two counts are equal, so a
// row read into the wrong slot shows up.
std::string golfKeys() {
    std::string keys;
    for (int g = 1; g <= 4; ++g) {
        for (int r = 1; r <= 5; ++r) {
            const std::string k = std::to_string(g * 100 + r);
            keys += ", \"" + k + "_id\": \"" + std::to_string(1000 + r) + "\", \"" + k + "_count\": \"" +
                    std::to_string(g * 10 + r) + "\"";
        }
    }
    // Each pair was added with a leading ", ", so the first two characters are cut to keep the
    // JSON object valid.
    return keys.substr(2);
}

// Values differ between neighbouring fields so that a shifted read fails a check. Some rows are
// there to be dropped or clamped: code 0, negative percents, and types 94 and 95, which must reach
// no quest table.
std::string designJson() {
    return std::string(R"({"records": [
 {"type": 16, "id": "bait", "effect": {"01_bait1": "11", "02_bait2": "12", "03_bait3": "13", "04_bait4": "14",
   "05_bait5": "15", "06_bait6": "16", "07_bait7": "17", "08_bait8": "18", "09_traptime": "100", "10_Whale": "2",
   "11_WhaleResult": "3", "12_traptime2": "200", "13_traptime3": "300", "14_traptime4": "400",
   "15_Chance10_1": "1", "16_Chance10_2": "2", "17_Chance100_1": "3", "18_Chance100_2": "4"}},
 {"type": 17, "id": "fishery", "effect": {"01_fishery1": "21", "02_fishery2": "22", "03_fishery3": "23",
   "04_fishery4": "24", "05_fishery5": "25", "06_fishery6": "26", "07_fishery7": "27", "08_fishery8": "28",
   "09_fishery9": "29", "10_fishery10": "30"}},
 {"type": 18, "id": "eventtexts", "effect": {"notice_welcome": "Welcome aboard"}},
 {"type": 20, "id": "f1", "effect": {"001_code": "501", "001_percent": "60", "002_code": "502", "002_percent": "40"}},
 {"type": 21, "id": "f2", "effect": {"001_code": "601", "001_percent": "100"}},
 {"type": 22, "id": "f3", "effect": {"001_code": "701", "001_percent": "100"}},
 {"type": 23, "id": "f4", "effect": {"001_code": "801", "001_percent": "100"}},
 {"type": 24, "id": "SpecialFishery", "effect": {"001_code": "9001", "001_percent": "-5", "001_height": "-1",
   "001_range": "20", "001_rate": "-1", "002_code": "0", "002_percent": "5", "002_height": "5", "002_range": "5",
   "002_rate": "5"}},
 {"type": 24, "id": "GSpecialFishery", "effect": {"001_code": "8001", "001_percent": "40", "001_height": "1",
   "001_range": "25", "001_rate": "90"}},
 {"type": 27, "id": "fishbook", "effect": {"01_kind": "1002", "01_count": "5"}},
 {"type": 28, "id": "spfishery1000", "effect": {"001_code": "4001", "001_percent": "-5", "002_code": "0",
   "002_percent": "10"}},
 {"type": 29, "id": "gold", "effect": {"001_code": "77", "001_percent": "9"}},
 {"type": 30, "id": "premium", "effect": {"01_ItemKind": "1001", "01_ItemCount": "100", "01_Percent": "50",
   "02_ItemKind": "1002", "02_ItemCount": "5", "02_Percent": "30", "03_ItemKind": "1141", "03_ItemCount": "1",
   "03_Percent": "20"}},
 {"type": 31, "id": "upgrade", "effect": {"01_couponpoint": "100", "02_baitcp1": "31", "03_baitcp2": "32",
   "04_baitcp3": "33", "05_baitcp4": "34", "06_baitcp5": "35", "07_baitcp6": "36", "08_baitcp7": "37",
   "09_ticket1": "1", "10_ticket2": "3", "11_ticket3": "5", "12_updateval": "6", "13_rankshow": "1"}},
 {"type": 32, "id": "adreward", "effect": {"01_kind": "1001", "01_count": "500"}},
 {"type": 33, "id": "init", "effect": {"01_initlv": "1", "02_initquest": "2", "03_initad": "3",
   "04_initcoupon": "4", "05_initfishcount": "5", "06_initgp": "6"}},
 {"type": 36, "id": "gp", "effect": {"001_code": "1085", "001_value": "250", "001_GPPearl": "3",
   "001_GPPoint": "40"}},
 {"type": 37, "id": "golf", "effect": {)") +
           golfKeys() + R"(}},
 {"type": 40, "id": "abait", "effect": {"001_code": "5", "002_code": "0", "003_code": "9"}},
 {"type": 90, "id": "q1", "effect": {"01_idx": "301", "02_kind": "7", "03_state": "0", "04_repeat": "1",
   "05_preidx": "0", "06_nextidx": "0", "07_textnum": "1", "08_targetkind": "0", "09_targetcount": "3",
   "10_rewardkind": "1001", "11_rewardcount": "100", "12_rewardkind": "0", "13_rewardcount": "0",
   "14_rewardkind": "0", "15_rewardcount": "0", "16_rewardkind": "0", "17_rewardcount": "0"}},
 {"type": 91, "id": "t1", "effect": {"00_idx": "7", "01_ko_title": "A", "02_ko_explain": "B", "03_en_title": "Catch three",
   "04_en_explain": "Any fish of any size", "05_es_title": "C", "06_es_explain": "D", "07_jp_title": "E",
   "08_jp_explain": "F", "09_cn_title": "G", "10_cn_explain": "H"}},
 {"type": 92, "id": "q2", "effect": {"01_idx": "302", "02_kind": "1", "03_state": "0", "04_repeat": "1",
   "05_preidx": "0", "06_nextidx": "0", "07_textnum": "1", "08_targetkind": "0", "09_targetcount": "9",
   "10_rewardkind": "1002", "11_rewardcount": "2", "12_rewardkind": "0", "13_rewardcount": "0",
   "14_rewardkind": "0", "15_rewardcount": "0", "16_rewardkind": "0", "17_rewardcount": "0"}},
 {"type": 93, "id": "t2", "effect": {"00_idx": "8", "01_ko_title": "A", "02_ko_explain": "B", "03_en_title": "Weekly",
   "04_en_explain": "X", "05_es_title": "C", "06_es_explain": "D", "07_jp_title": "E", "08_jp_explain": "F",
   "09_cn_title": "G", "10_cn_explain": "H"}},
 {"type": 94, "id": "q3", "effect": {"01_idx": "303", "02_kind": "1", "03_state": "0", "04_repeat": "1",
   "05_preidx": "0", "06_nextidx": "0", "07_textnum": "1", "08_targetkind": "0", "09_targetcount": "9",
   "10_rewardkind": "1002", "11_rewardcount": "2", "12_rewardkind": "0", "13_rewardcount": "0",
   "14_rewardkind": "0", "15_rewardcount": "0", "16_rewardkind": "0", "17_rewardcount": "0"}},
 {"type": 95, "id": "t3", "effect": {"00_idx": "9", "01_ko_title": "A", "02_ko_explain": "B", "03_en_title": "None",
   "04_en_explain": "X", "05_es_title": "C", "06_es_explain": "D", "07_jp_title": "E", "08_jp_explain": "F",
   "09_cn_title": "G", "10_cn_explain": "H"}}
]})";
}

class DesignTablesTest : public NetworkFixture {
protected:
    // The base SetUp runs first, since the server and the temporary directory are used right after
    // it. The file must be written before loadFixtures reads its directory. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        NetworkFixture::SetUp();
        writeTempFile("design/design.json", designJson());
        std::string error;
        ASSERT_TRUE(m_server->loadFixtures(tempDir() + "/design", error)) << error;
        open(121);
        layer->Send_Login(kPlayerId);
        // Waits for the login reply, because load sends the AuthID with each request.
        ASSERT_TRUE(runUntil([] { return !data()->AuthID.empty(); }, 1));
    }
    // Requests one record type and waits until the reply has been handled. Success is NetStep
    // exactly two higher than before the request with NetErr still 0. An ASSERT that fails here
    // leaves only this helper, so the calling test goes on.
    void load(int type) {
        data()->NetErr = 0;
        // Taken before the request goes out, so the wait measures this request's progress alone.
        const int step = data()->NetStep;
        layer->Send_ObjectEffectData(data()->AuthID, 1, type, "");
        ASSERT_TRUE(runUntil([step] { return data()->NetStep == step + 2 || data()->NetErr == 1; }, 2));
        ASSERT_EQ(data()->NetErr, 0) << type;
    }
};

TEST_F(DesignTablesTest, EveryTypeIsReadIntoItsTable) {
    CGlobalData& g = *data();
    // The type 18 record uses this same key; its text is expected in the link of this entry.
    g.EventMap["notice_welcome"] = tagNotiData{1, "notice_welcome", "", "", ""};
    // A stale row that the type 40 load has to remove.
    g.BaitFish[4][99] = 99;
    struct Case {
        int type;
        std::function<void()> check;
    };
    // The checks capture g by reference and run only inside this test. They sit beside their type
    // so that each runs directly after its own load.
    const std::vector<Case> cases = {
        {16,
         [&] {
             EXPECT_EQ(g.BaitValues[0], 11);
             EXPECT_EQ(g.BaitValues[7], 18);
             // The trap times are not adjacent in the record: keys 09, 12, 13 and 14 fill slots 0
             // to 3, with the whale values between them.
             EXPECT_EQ(g.TrapTimes[0], 100);
             EXPECT_EQ(g.WhaleValue, 2);
             EXPECT_EQ(g.WhaleResult, 3);
             EXPECT_EQ(g.TrapTimes[3], 400);
             EXPECT_EQ(g.GPChanceValues[3], 4);
         }},
        {17, [&] { EXPECT_EQ(g.FisheryValues[9], 30); }},
        {18, [&] { EXPECT_EQ(g.EventMap["notice_welcome"].link, "Welcome aboard"); }},
        {20,
         [&] {
             // Rows are keyed from 1, as in "001_code". The size is checked first because
             // operator[] would add a missing row and hide its absence.
             ASSERT_EQ(g.FisheryFish[0].size(), 2u);
             EXPECT_EQ(g.FisheryFish[0][2].code, 502);
             EXPECT_EQ(g.FisheryFish[0][2].percent, 40);
         }},
        {21, [&] { EXPECT_EQ(g.FisheryFish[1][1].code, 601); }},
        {22, [&] { EXPECT_EQ(g.FisheryFish[2][1].code, 701); }},
        {23, [&] { EXPECT_EQ(g.FisheryFish[3][1].code, 801); }},
        {24,
         [&] {
             // Negative percent and height read 0, a negative rate zeroes the range; code 0 is skipped.
             ASSERT_EQ(g.SpecialFishery[1].size(), 1u);
             const tagFishery2& row = g.SpecialFishery[1][1];
             EXPECT_EQ(row.code, 9001);
             EXPECT_EQ(row.percent, 0);
             EXPECT_EQ(row.height, 0);
             EXPECT_EQ(row.range, 0);
             EXPECT_EQ(row.rate, -1);
             // Both type 24 records arrive with one load, and their ids keep them apart:
             // "GSpecialFishery" fills slot 0 and "SpecialFishery" slot 1.
             EXPECT_EQ(g.SpecialFishery[0][1].code, 8001);
         }},
        {27, [&] { EXPECT_EQ(g.FishBookGift[1].itemid, 1002); }},
        {28,
         [&] {
             // One row is left of two, since the second has code 0. The remaining row's percent of
             // -5 is stored as 0.
             ASSERT_EQ(g.SpFisheryFish[3].size(), 1u);
             EXPECT_EQ(g.SpFisheryFish[3][1].code, 4001);
             EXPECT_EQ(g.SpFisheryFish[3][1].percent, 0);
         }},
        {29, [&] { EXPECT_EQ(g.GradeFish[3][1].code, 77); }},
        {30,
         [&] {
             ASSERT_EQ(g.PremiumRouletteData.size(), 3u);
             EXPECT_EQ(g.PremiumRouletteData[3].itemkind, 1141);
             EXPECT_EQ(g.PremiumRouletteData[2].percent, 30);
         }},
        {31,
         [&] {
             EXPECT_EQ(g.UpgradeNeed, 100);
             // Slots count from 0 while the keys count from 1, so "08_baitcp7" with 37 is slot 6.
             EXPECT_EQ(g.BaitCouponPoints[6], 37);
             EXPECT_EQ(g.TicketValues[2], 5);
             EXPECT_EQ(g.UpdateValue, 6);
             EXPECT_EQ(g.RankShow, 1);
         }},
        {32, [&] { EXPECT_EQ(g.AdRewardData[1].count, 500); }},
        {33, [&] { EXPECT_EQ(g.InitCounters[5], 6); }},
        {36,
         [&] {
             // This table is keyed by the code itself, not by row number. The count comes first,
             // as reading through operator[] would create the entry.
             ASSERT_EQ(g.GPValues.count(1085), 1u);
             EXPECT_EQ(g.Encrypt->GetValue(&g.GPValues[1085].gpvalue), 250);
             // The price comes from "001_GPPoint", 40, and not from "001_GPPearl", 3. Both cells
             // are encoded, so they are read through Encrypt.
             EXPECT_EQ(g.Encrypt->GetValue(&g.GPValues[1085].gpprice), 40);
         }},
        {37,
         [&] {
             EXPECT_EQ(g.GolfRewards.size(), 20u);
             EXPECT_EQ(g.GolfRewards[405].itemid, 1005);
             EXPECT_EQ(g.GolfRewards[405].count, 45);
         }},
        {40,
         [&] {
             // Comparing the whole map shows three things at once: each code maps to itself, code
             // 0 is skipped, and the stale 99 is gone.
             EXPECT_EQ(g.BaitFish[4], (std::map<int, int>{{5, 5}, {9, 9}}));
         }},
        {90, [&] { EXPECT_EQ(g.QuestData[1][301].targetcount, 3); }},
        {91, [&] { EXPECT_EQ(g.QuestText[0][7].title_en, "Catch three"); }},
        {92, [&] { EXPECT_EQ(g.QuestData[2][302].rewardkind, 1002); }},
        {93, [&] { EXPECT_EQ(g.QuestText[1][8].title_en, "Weekly"); }},
        {94,
         [&] {
             // The load must succeed and still leave no row in any list. Using count avoids
             // inserting the very key it looks for.
             for (const auto& list : g.QuestData) EXPECT_EQ(list.count(303), 0u);
         }},
        {95,
         [&] {
             for (const auto& list : g.QuestText) EXPECT_EQ(list.count(9), 0u);
         }},
    };
    // All types load in one session over the same data, so tables filled by earlier cases stay in
    // place for later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        load(c.type);
        c.check();
    }
}

// A row that already exists keeps its value when its type is loaded again. The altered values
// differ from the served ones (60 and "Catch three"), so an overwrite would be seen.
TEST_F(DesignTablesTest, LoadingAgainAddsOnlyNewRows) {
    load(20);
    load(91);
    data()->FisheryFish[0][1].percent = 1;  // as if an earlier load had given another value
    data()->QuestText[0][7].title_en = "kept";
    load(20);
    load(91);
    EXPECT_EQ(data()->FisheryFish[0][1].percent, 1);
    EXPECT_EQ(data()->QuestText[0][7].title_en, "kept");
    // Bait lists are replaced whole.
    data()->BaitFish[4][99] = 99;
    // The served codes are 5 and 9, so 99 survives only if the new list is merged into the old
    // one.
    load(40);
    EXPECT_EQ(data()->BaitFish[4].count(99), 0u);
}

// Good records are loaded first so that there are known values to lose. The four types cover
// single values, arrays and a list that a good load replaces whole.
TEST_F(DesignTablesTest, ABrokenRecordLeavesEarlierValuesAlone) {
    for (int type : {16, 31, 33, 40}) load(type);
    for (const char* broken : {"garbage", "", "{}", "{=5}"}) {
        SCOPED_TRACE(broken);
        // The hook rewrites the server's reply before the client reads it. Only the text inside
        // the OBJ_EFFECT quotes changes, so the rest of the reply stays well formed.
        editReply = [broken](std::string& document) {
            document = std::regex_replace(document, std::regex("OBJ_EFFECT=\"[^\"]*\""),
                                          std::string("OBJ_EFFECT=\"") + broken + "\"");
        };
        // load also asserts that NetErr is 0, so an unreadable record must still finish as a
        // normal reply and advance the step.
        for (int type : {16, 31, 33, 40}) load(type);
        editReply = nullptr;
        EXPECT_EQ(data()->BaitValues[0], 11);
        EXPECT_EQ(data()->UpgradeNeed, 100);
        EXPECT_EQ(data()->InitCounters[0], 1);
        // Two rows remain, 5 and 9, which shows that the old list is not emptied when the new one
        // cannot be read.
        EXPECT_EQ(data()->BaitFish[4].size(), 2u);
    }
}

}  // namespace
}  // namespace network_test

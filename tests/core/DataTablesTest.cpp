/*
 * Writes small JSON tables into a temporary resource folder, runs the loaders of a CGlobalCore on
 * them and checks the maps they fill, including what becomes of missing, repeated and malformed
 * rows. The log is a second result: a table that cannot be read adds a line "error", which the
 * tests count. Files with texts lie in one folder per language, so LanguageCode has to be set
 * before their loaders run. The first tests call the CJSonUtil readers directly, and the last ones
 * check a cat's level table and the copying and moving of friend records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CGlobalCore.h"
#include "core/CJSonUtil.h"
#include "core/Cats.h"
#include "core/FriendRecords.h"
#include "engine/base/Files.h"
#include "tests/support/Harness.h"

namespace {

// Tables are written into a fresh resource folder of their own for each test.
class DataTables : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        // The root must end in a slash, because write() joins it to the file name without adding
        // one.
        m_root = tempDir() + "res/";
        std::filesystem::create_directories(m_root);
        engine::Files::instance().setResourceRoot(m_root);
    }

    // Creates the folders in the name first, since an ofstream does not make them, and replaces a
    // file of the same name. The stream is a temporary that closes at the end of the statement, so
    // the text is complete on disk before a loader opens it. Binary mode keeps line ends as given.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::path path = m_root + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Counts only lines that are exactly "error", so longer messages, such as the one for a golf
    // target left out, do not add to it.
    int errorLines() const {
        int n = 0;
        for (const std::string& line : logLines())
            if (line == "error") ++n;
        return n;
    }

    // Sets the language and reads the text table.
    void loadLanguage(const std::string& code) {
        // The code picks the folder, so it has to be in place before the table is read.
        core.LanguageCode = code;
        core.Load_Language();
    }

    std::string m_root;
    // Built together with the fixture, before SetUp points the resource root at the test folder.
    // Each test therefore calls the loaders itself once its files are written.
    CGlobalCore core;
};

// ---- Reading a JSON file ----------------------------------------------------------------------

TEST_F(DataTables, TextAfterTheLastBraceIsDropped) {
    // The cut falls after the second of the two closing braces, so the inner and the outer object
    // are both whole when the text is parsed.
    write("a.json", "{\"a\": {\"b\": 2}} trailing ]] garbage\n");
    Json::Value v = CJSonUtil::Get_JSONData("a.json");
    EXPECT_EQ(CJSonUtil::GetInt(CJSonUtil::Member(v, "a"), "b"), 2);
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(DataTables, CommentsAreAllowed) {
    write("a.json", "// table\n{ /* first */ \"a\": 1, // one\n \"b\": \"x\" }\n");
    Json::Value v = CJSonUtil::Get_JSONData("a.json");
    EXPECT_EQ(CJSonUtil::GetInt(v, "a"), 1);
    EXPECT_EQ(CJSonUtil::GetString(v, "b"), "x");
}

// Each failure must look the same to a caller: a null value and one "error" line. "[1, 2, 3]" is
// valid JSON but holds no closing brace, so cutting after the last brace leaves nothing to parse.
// In "cut inside" the last brace closes the inner object and the outer one stays open.
TEST_F(DataTables, UnreadableTablesLogErrorAndGiveNull) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
    };
    const Case cases[] = {
        {"missing file", nullptr}, {"no closing brace", "[1, 2, 3]"},    {"empty file", ""},
        {"broken", "{\"a\": }"},   {"cut inside", "{\"a\": {\"b\": 1}"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count of 1 below belongs to this file alone.
        clearLog();
        if (c.text)
            write("t.json", c.text);
        else
            std::filesystem::remove(m_root + "t.json");
        Json::Value v = CJSonUtil::Get_JSONData("t.json");
        EXPECT_TRUE(v.isNull()) << c.what;
        EXPECT_EQ(errorLines(), 1) << c.what;
        // A null value still answers lookups with the caller's default, so code that reads a
        // failed table needs no check of its own.
        EXPECT_EQ(CJSonUtil::GetInt(v, "a", 7), 7) << c.what;
    }
}

TEST_F(DataTables, NestingBeyondTheReadersDepthIsAParseFailure) {
    // The brace at the very end keeps the 5000 closing brackets: without it the cut would fall
    // after "{}" and the text would fail for being incomplete, not for its depth. JsonCpp reports
    // too deep nesting by throwing, so the exception has to be turned into null and an error line.
    write("deep.json", std::string(5000, '[') + "{}" + std::string(5000, ']') + "}");
    Json::Value v = CJSonUtil::Get_JSONData("deep.json");
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(errorLines(), 1);
}

TEST_F(DataTables, LookupsOnTheWrongShapeGiveDefaults) {
    // Holds one member of each shape, so that each getter can be tried on types it does not
    // expect.
    Json::Value v = CJSonUtil::ParseText(
        "{\"int\": 12, \"frac\": 3.9, \"neg\": -3.9, \"big\": 1e20, \"huge\": 1e300, \"text\": \"12\", "
        "\"yes\": true,"
        " \"arr\": [1, 2], \"obj\": {\"k\": 1}, \"nul\": null}");
    EXPECT_EQ(CJSonUtil::GetInt(v, "int"), 12);
    // Fractions are cut towards zero, so 3.9 gives 3 and -3.9 gives -3.
    EXPECT_EQ(CJSonUtil::GetInt(v, "frac"), 3);
    EXPECT_EQ(CJSonUtil::GetInt(v, "neg"), -3);
    // 1e20 lies outside the range of an int and gives the default instead of a converted number;
    // 1e300 does the same for a float below.
    EXPECT_EQ(CJSonUtil::GetInt(v, "big", -1), -1);
    // Conversion goes one way: the text "12" is not read as a number, yet the number 12 is read as
    // the text "12".
    EXPECT_EQ(CJSonUtil::GetInt(v, "text", -1), -1);
    EXPECT_EQ(CJSonUtil::GetInt(v, "yes"), 1);
    EXPECT_EQ(CJSonUtil::GetInt(v, "arr", -1), -1);
    EXPECT_EQ(CJSonUtil::GetInt(v, "nul", -1), -1);
    EXPECT_EQ(CJSonUtil::GetString(v, "int"), "12");
    EXPECT_EQ(CJSonUtil::GetString(v, "obj", "d"), "d");
    EXPECT_EQ(CJSonUtil::GetFloat(v, "frac"), 3.9f);
    EXPECT_EQ(CJSonUtil::GetFloat(v, "huge", -1.0f), -1.0f);
    const Json::Value& arr = CJSonUtil::Member(v, "arr");
    // Arrays and objects are kept apart. A name looked up in an array and an index looked up in an
    // object both give null, an index past the end gives null as well, and the size of an object
    // or the member count of an array is 0.
    EXPECT_TRUE(CJSonUtil::Member(arr, "k").isNull());
    EXPECT_TRUE(CJSonUtil::Element(v, 0).isNull());
    EXPECT_TRUE(CJSonUtil::Element(arr, 2).isNull());
    EXPECT_EQ(CJSonUtil::Size(arr), 2u);
    EXPECT_EQ(CJSonUtil::Size(v), 0u);
    EXPECT_EQ(CJSonUtil::Count(arr), 0u);
    // A lookup may be chained through a value that has no members: 12 is not an object, so the
    // default 4 comes back.
    EXPECT_EQ(CJSonUtil::GetInt(CJSonUtil::Member(v, "int"), "x", 4), 4);
}

// ---- Loaders ----------------------------------------------------------------------------------

TEST_F(DataTables, EveryLoaderOnMissingFilesLeavesEmptyTables) {
    // A valid code is needed here so that the language files are looked for and found missing, not
    // refused because of the code.
    core.LanguageCode = "en";
    core.Load_ItemName();
    core.Load_Language();
    core.Load_StoreItem();
    core.Load_FishData();
    core.Load_QuestData();
    core.Load_AttendReward();
    core.Load_FirstGiftReward();
    core.Load_FishBook();
    core.Load_GolfInitTarget();
    core.Load_Fishery();
    EXPECT_TRUE(core.ItemInfo.empty());
    EXPECT_TRUE(core.LangText.empty());
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(core.StoreItems[k].empty());
        EXPECT_EQ(core.StoreItemCount[k], 0);
    }
    EXPECT_TRUE(core.FishData.empty());
    EXPECT_TRUE(core.FishRecord.empty());
    EXPECT_TRUE(core.QuestData[0].empty());
    EXPECT_TRUE(core.AttendRewards.empty());
    EXPECT_TRUE(core.FirstGiftRewards.empty());
    // The number of groups is fixed at 7 and does not depend on the file.
    EXPECT_EQ(core.FishBookCount, 7);
    for (const auto& book : core.FishBookList) EXPECT_TRUE(book.empty());
    for (const auto& course : core.GolfLevels) EXPECT_TRUE(course.empty());
    // One line per file asked for: two item files, string, store, fish and its names, quests and
    // their texts, two reward tables, fish book, golf, fishery.
    EXPECT_EQ(errorLines(), 13);
}

TEST_F(DataTables, ItemNames) {
    // The rows cover the ways explain2 can be absent: no member, an empty text and the text
    // "null". In all three the item takes over explain. The second row for 1002 must not replace
    // the first.
    write("Data/en/item.json", R"({"DataValue": [
        {"idx": 1001, "name": "Gold", "explain": "coins", "explain2": "more coins"},
        {"idx": 1002, "name": "Pearl", "explain": "shiny"},
        {"idx": 1003, "name": "Ticket", "explain": "entry", "explain2": ""},
        {"idx": 1004, "name": "Roulette", "explain": "spin", "explain2": "null"},
        {"idx": 1002, "name": "Second pearl row"},
        {"name": "No idx"},
        {"name": "No idx again"}
    ]})");
    // Effects are matched to the named items by idx. Of the two rows for 1004 the first counts,
    // giving 3, and 5555 has no name row, so it must not create an item.
    write("Data/item.json", R"({"DataValue": [
        {"idx": 1001, "effect": 2}, {"idx": 1004, "effect": 3}, {"idx": 1004, "effect": 1},
        {"idx": 5555, "effect": 9}, {"effect": 1}
    ]})");
    core.LanguageCode = "en";
    // An entry left from an earlier load, which has to disappear because loading starts from an
    // empty map.
    core.ItemInfo[42].name = "stale";
    core.Load_ItemName();
    EXPECT_EQ(core.ItemInfo.count(42), 0u);
    EXPECT_EQ(core.ItemInfo.count(5555), 0u);
    // A row without idx becomes item 1001, which an earlier row already holds.
    EXPECT_EQ(core.ItemInfo.at(1001).name, "Gold");
    EXPECT_EQ(core.ItemInfo.at(1001).explain2, "more coins");
    EXPECT_EQ(core.ItemInfo.at(1001).effect, 2);
    EXPECT_EQ(core.ItemInfo.at(1002).name, "Pearl");
    EXPECT_EQ(core.ItemInfo.at(1002).explain2, "shiny");
    EXPECT_EQ(core.ItemInfo.at(1002).effect, 0);
    EXPECT_EQ(core.ItemInfo.at(1003).explain2, "entry");
    EXPECT_EQ(core.ItemInfo.at(1004).explain2, "spin");
    EXPECT_EQ(core.ItemInfo.at(1004).effect, 3);
    // Seven name rows leave four items: the repeated 1002 and the two rows without idx are
    // dropped.
    EXPECT_EQ(core.ItemInfo.size(), 4u);
}

TEST_F(DataTables, StringTableIsCountedFrom1000) {
    std::string text = "{";
    // Builds members "1000" to "1299", with a comma before each one but the first.
    for (int i = 0; i < 300; ++i)
        text += (i ? "," : "") + std::string("\"") + std::to_string(1000 + i) + "\": \"t" +
                std::to_string(i) + "\"";
    text += "}";
    write("Data/ko/string.json", text);
    loadLanguage("ko");
    EXPECT_EQ(core.LangText.size(), 300u);
    EXPECT_EQ(core.LangText.at(1000), "t0");
    EXPECT_EQ(core.LangText.at(1299), "t299");
    EXPECT_EQ(core.LangText.count(1300), 0u);
}

TEST_F(DataTables, StringTableWithAGapReadsByCount) {
    // Two members: ids 1000 and 1001 are read; the member 1002 lies past the count.
    write("Data/ko/string.json", R"({"1000": "a", "1002": "c"})");
    loadLanguage("ko");
    EXPECT_EQ(core.LangText.size(), 2u);
    EXPECT_EQ(core.LangText.at(1000), "a");
    // Id 1001 lies inside the count but has no member, so it is stored with an empty text instead
    // of being left out.
    EXPECT_EQ(core.LangText.at(1001), "");
    EXPECT_EQ(core.LangText.count(1002), 0u);
}

TEST_F(DataTables, OnlyTheFiveLanguagesBuildAPath) {
    // Besides an unknown code and an empty one, the list has codes that would climb out of the
    // folder, one in capitals and one with a trailing blank. A code must match exactly to be
    // accepted.
    const std::string codes[] = {"fr", "", "../en", "en/..", "KO", "jp "};
    // These files lie where a plain joining of folder and code could lead: "fr" to the first, ""
    // and "en/.." to the one directly under Data. Texts in the map would thus show that a refused
    // code was used after all.
    write("Data/fr/string.json", R"({"1000": "french"})");
    write("Data/string.json", R"({"1000": "root"})");
    write("Data/en/string.json", R"({"1000": "english"})");
    write("Data/jp/string.json", R"({"1000": "japanese"})");
    for (const std::string& code : codes) {
        clearLog();
        loadLanguage(code);
        EXPECT_EQ(core.GetLanguagePath("string.json"), "") << code;
        EXPECT_TRUE(core.LangText.empty()) << code;
        // A refused code ends like a missing file, with an empty table and a single error line.
        EXPECT_EQ(errorLines(), 1) << code;
    }
    for (const std::string code : {"ko", "en", "es", "jp", "cn"}) {
        core.LanguageCode = code;
        // Building the path does not look for the file: "es" and "cn" have none here and still get
        // their path.
        EXPECT_EQ(core.GetLanguagePath("string.json"), "Data/" + code + "/string.json");
    }
}

TEST_F(DataTables, StoreCatalogue) {
    // Each named list has a fixed slot in StoreItems: "GBait" is 0, "Gold" 3, "Item" 5 and
    // "Credit" 9. The rows under "GBait" are a full one, an empty one, a repeated idx and one with
    // only an idx.
    write("Data/store.json", R"({
        "GBait": [{"idx": 1, "code": 2002, "price": 50, "price2": 60, "count": 5, "percent": 3,
                   "explain": "bait pack", "buykind": 1},
                  {},
                  {"idx": 1, "code": 9999},
                  {"idx": 2}],
        "Credit": [{"idx": 7, "explain": "credits"}],
        "Gold": {"idx": 1}
    })");
    core.Load_StoreItem();
    const tagStoreItem& first = core.StoreItems[0].at(1);
    EXPECT_EQ(first.code, 2002);
    EXPECT_EQ(first.price, 50);
    EXPECT_EQ(first.price2, 60);
    EXPECT_EQ(first.count, 5);
    EXPECT_EQ(first.percent, 3);
    EXPECT_EQ(first.explain, "bait pack");
    EXPECT_EQ(first.buykind, 1);
    // An empty row is kept with defaults: idx, code, both prices and count become 100, while
    // percent and buykind become 0. That is why it is found under key 100.
    const tagStoreItem& empty = core.StoreItems[0].at(100);
    EXPECT_EQ(empty.code, 100);
    EXPECT_EQ(empty.price, 100);
    EXPECT_EQ(empty.price2, 100);
    EXPECT_EQ(empty.count, 100);
    EXPECT_EQ(empty.percent, 0);
    EXPECT_EQ(empty.buykind, 0);
    EXPECT_EQ(empty.explain, "");
    // The repeated idx 1 is kept once; the count follows the records kept, so a walk stays inside.
    EXPECT_EQ(core.StoreItems[0].size(), 3u);
    EXPECT_EQ(core.StoreItemCount[0], 3);
    EXPECT_EQ(core.StoreItems[9].at(7).explain, "credits");
    EXPECT_EQ(core.StoreItemCount[9], 1);
    EXPECT_EQ(core.StoreItemCount[3], 0);  // "Gold" is not a list
    EXPECT_EQ(core.StoreItemCount[5], 0);  // "Item" is missing
}

TEST_F(DataTables, FishTableNamesAndRecords) {
    // The first fish has both eye points its eyecount asks for, the second claims a million and
    // has none. The last row repeats code 1001, and its grade 7 must not replace the 3.
    write("Data/fishdata.json", R"({"FishData": [
        {"code": 1001, "grade": 3, "minsize": 10, "maxsize": 40, "spw": 2, "distance": 120, "exp": 15,
         "salemoney": 80, "imageNum": 4, "chance": 30, "effect": 2, "Cx": 1, "Cy": 2, "Range": 3,
         "Rate": 4, "Height": 5, "Speed": 6, "eyecount": 2, "eyex1": 11, "eyey1": 12, "eyex2": 21,
         "eyey2": 22},
        {"code": 1002, "eyecount": 1000000},
        {"code": 1001, "grade": 7}
    ]})");
    // Names are joined by code, the first row for a code wins, and a name for an unknown code adds
    // no fish.
    write("Data/en/fishdata.json", R"({"FishData": [
        {"code": 1001, "name": "Carp"}, {"code": 1001, "name": "Later carp"}, {"code": 4242, "name": "Ghost"}
    ]})");
    core.LanguageCode = "en";
    core.Load_FishData();
    ASSERT_EQ(core.FishData.size(), 2u);
    const tagFishData& carp = core.FishData.at(1001);
    EXPECT_EQ(carp.grade, 3);
    EXPECT_EQ(carp.minsize, 10);
    EXPECT_EQ(carp.maxsize, 40);
    EXPECT_EQ(carp.spw, 2);
    EXPECT_EQ(carp.distance, 120);
    EXPECT_EQ(carp.exp, 15);
    EXPECT_EQ(carp.salemoney, 80);
    EXPECT_EQ(carp.imageNum, 4);
    EXPECT_EQ(carp.chance, 30);
    EXPECT_EQ(carp.effect, 2);
    EXPECT_EQ(carp.Cx, 1);
    EXPECT_EQ(carp.Speed, 6);
    EXPECT_EQ(carp.name, "Carp");
    ASSERT_EQ(carp.eyes.size(), 2u);
    // Points are numbered from 1 in the file and from 0 in the vector, so index 1 holds eyex2 and
    // eyey2.
    EXPECT_EQ(carp.eyes[1], std::make_pair(21.0f, 22.0f));
    EXPECT_EQ(carp.idx, 0);
    // The table has no member for this cell, so it stays as a fresh cell and reads 0.
    EXPECT_EQ(core.Encrypt->GetValue(&carp.salevalue), 0);
    // A wild eye count reads no more points than the row has members.
    EXPECT_LE(core.FishData.at(1002).eyes.size(), 2u);
    EXPECT_EQ(core.FishData.at(1002).name, "");
    EXPECT_EQ(core.FishData.count(4242), 0u);

    // Loading the fish also makes one record for each kept code. idx -1 and a total of 0 are the
    // starting state.
    ASSERT_EQ(core.FishRecord.size(), 2u);
    EXPECT_EQ(core.FishRecord.at(1001).idx, -1);
    EXPECT_EQ(core.FishRecord.at(1001).code, 1001);
    EXPECT_EQ(core.FishRecord.at(1001).totalcount, 0);
}

TEST_F(DataTables, QuestsAndTheirTexts) {
    // Rows are deliberately out of order, because the map is keyed by idx and not by position. The
    // last row repeats idx 2 with another textnum; were it to win, the title below would be
    // "First".
    write("Data/questdata.json", R"({"QuestData": [
        {"idx": 2, "kind": 1, "state": 1, "repeat": 0, "preidx": 1, "nextidx": 3, "textnum": 2,
         "targetkind": 5, "targetcount": 10, "rcount": 1, "rewardkind": 1001, "rewardcount": 100,
         "rewardkind1": 1002, "rewardcount1": 2, "rewardkind2": 1141, "rewardcount2": 3,
         "rewardkind3": 2001, "rewardcount3": 4},
        {"idx": 1, "textnum": 1},
        {"idx": 3},
        {"idx": 4, "textnum": 3},
        {"idx": 5, "textnum": -1},
        {"idx": 2, "textnum": 1}
    ]})");
    // These rows have no idx: a quest finds its text by position, and textnum counts from 1, so 2
    // means the second row.
    write("Data/en/questdata.json", R"({"QuestData": [
        {"title": "First", "explain": "Do one"}, {"title": "Second", "explain": "Do two"}
    ]})");
    core.LanguageCode = "en";
    // Set to a value other than the expected one, so that the reset done by the load can be seen.
    core.QuestComplete = 1;
    core.Load_QuestData();
    EXPECT_EQ(core.QuestComplete, 0);
    ASSERT_EQ(core.QuestData[0].size(), 5u);
    const tagQuestData& q = core.QuestData[0].at(2);
    EXPECT_EQ(q.kind, 1);
    EXPECT_EQ(q.state, 1);
    EXPECT_EQ(q.preidx, 1);
    EXPECT_EQ(q.nextidx, 3);
    EXPECT_EQ(q.textnum, 2);
    EXPECT_EQ(q.targetkind, 5);
    EXPECT_EQ(q.targetcount, 10);
    EXPECT_EQ(q.rcount, 1);
    EXPECT_EQ(q.rewardkind, 1001);
    EXPECT_EQ(q.rewardcount, 100);
    EXPECT_EQ(q.rewardkind1, 1002);
    EXPECT_EQ(q.rewardcount1, 2);
    EXPECT_EQ(q.rewardkind2, 1141);
    EXPECT_EQ(q.rewardcount2, 3);
    EXPECT_EQ(q.rewardkind3, 2001);
    EXPECT_EQ(q.rewardcount3, 4);
    // Progress and done are not in the table and start at 0 for a newly loaded quest.
    EXPECT_EQ(q.progress, 0);
    EXPECT_EQ(q.done, 0);
    EXPECT_EQ(q.title, "Second");
    EXPECT_EQ(q.explain, "Do two");
    EXPECT_EQ(core.QuestData[0].at(1).title, "First");
    // Text numbers 0 (missing), past the table and negative leave the texts empty.
    for (int idx : {3, 4, 5}) {
        EXPECT_EQ(core.QuestData[0].at(idx).title, "") << idx;
        EXPECT_EQ(core.QuestData[0].at(idx).explain, "") << idx;
    }
    EXPECT_TRUE(core.QuestData[1].empty());
}

TEST_F(DataTables, RewardRowsCountTheirPairsFromTheirMembers) {
    // The number of pairs follows from the number of members, leaving out idx: five members give
    // (5 - 1) / 2 = 2 and three give 1. Seven would give 3, but the result stays at 2, and idx
    // alone gives 0.
    write("Data/attendreward.json", R"({"DataValue": [
        {"idx": 1, "code": 1001, "count": 100, "code1": 1002, "count1": 5},
        {"idx": 2, "code": 1141, "count": 1},
        {"idx": 3, "code": 1001, "count": 10, "code1": 1002, "count1": 1, "x": 0, "y": 0},
        {"idx": 4}
    ]})");
    write("Data/firstreward.json", R"({"DataValue": [{"idx": 1, "code": 2001, "count": 9}]})");
    core.Load_AttendReward();
    core.Load_FirstGiftReward();
    ASSERT_EQ(core.AttendRewards.size(), 4u);
    const tagAttendReward& two = core.AttendRewards.at(1);
    EXPECT_EQ(two.idx, 1);
    EXPECT_EQ(two.paircount, 2);
    EXPECT_EQ(two.codes[0], 1001);
    EXPECT_EQ(two.counts[0], 100);
    EXPECT_EQ(two.codes[1], 1002);
    EXPECT_EQ(two.counts[1], 5);
    EXPECT_EQ(core.AttendRewards.at(2).paircount, 1);
    // With one pair the second slot stays 0, so paircount tells how many slots are filled.
    EXPECT_EQ(core.AttendRewards.at(2).codes[1], 0);
    EXPECT_EQ(core.AttendRewards.at(3).paircount, 2);
    EXPECT_EQ(core.AttendRewards.at(4).paircount, 0);
    ASSERT_EQ(core.FirstGiftRewards.size(), 1u);
    EXPECT_EQ(core.FirstGiftRewards.at(1).codes[0], 2001);
    EXPECT_EQ(core.FirstGiftRewards.at(1).counts[0], 9);
}

TEST_F(DataTables, FishBookGroups) {
    // "Group1" goes to list 0 and "Group7" to list 6. The repeated idx 1 keeps fish code 1001, and
    // a group without a member, such as the fourth, gives an empty list.
    write("Data/fishbook.json", R"({
        "Group1": [{"idx": 1, "fishcode": 1001}, {"idx": 2, "fishcode": 1002}, {"idx": 1, "fishcode": 9}],
        "Group7": [{"idx": 5, "fishcode": 7001}]
    })");
    core.Load_FishBook();
    EXPECT_EQ(core.FishBookCount, 7);
    EXPECT_EQ(core.FishBookList[0].size(), 2u);
    EXPECT_EQ(core.FishBookList[0].at(1).fishcode, 1001);
    EXPECT_EQ(core.FishBookList[6].at(5).fishcode, 7001);
    EXPECT_TRUE(core.FishBookList[3].empty());
}

// Builds a table with the given number of members, five to a course, each holding two targets.
// Member 6 is named from 6 / 5 + 1 = 2 and 6 % 5 + 1 = 2, so it becomes "Level2_2". The first
// target carries the member's number as idx, which lets a test tell which member a hole was read
// from.
std::string golfTable(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        if (i) text += ",";
        text += "\"Level" + std::to_string(i / 5 + 1) + "_" + std::to_string(i % 5 + 1) + "\": [";
        text += "{\"idx\": " + std::to_string(i) +
                ", \"xPos\": 400.5, \"yPos\": 200, \"HP\": 3,"
                " \"TargetWidth\": 64, \"TargetHeight\": 32.25, \"StartXPos\": 1, \"StartYPos\": 2,"
                " \"MoveState\": 1, \"MoveSpeed\": 4, \"MoveXPos\": 5, \"MoveYPos\": 6,"
                " \"DefenceCheck\": 1, \"ExeTime\": 7, \"UnExeTime\": 8},";
        // HP has to be above 0 here, or the loader would leave this target out.
        text += "{\"idx\": 99, \"HP\": 1}]";
    }
    return text + "}";
}

TEST_F(DataTables, GolfTargetsFillCoursesInRowsOfFive) {
    // Seven members fill course 0 with five holes and leave two for course 1.
    write("Data/golftarget.json", golfTable(7));
    core.Load_GolfInitTarget();
    EXPECT_EQ(core.GolfLevels[0].size(), 5u);
    ASSERT_EQ(core.GolfLevels[1].size(), 2u);
    EXPECT_EQ(core.GolfLevels[1].count(1), 1u);
    EXPECT_EQ(core.GolfLevels[1].count(2), 1u);
    EXPECT_TRUE(core.GolfLevels[2].empty());
    // Courses count from 0 but holes from 1, so this is member 6, "Level2_2".
    const tagGolfLevel& hole = core.GolfLevels[1].at(2);
    EXPECT_EQ(hole.State, 0);
    ASSERT_EQ(hole.Targets.size(), 2u);
    const tagGolfInitTarget& t = hole.Targets.at(1);
    EXPECT_EQ(t.idx, 6);
    EXPECT_EQ(t.xPos, 400.5f);
    EXPECT_EQ(t.yPos, 200.0f);
    EXPECT_EQ(t.HP, 3);
    EXPECT_EQ(t.TargetWidth, 64.0f);
    EXPECT_EQ(t.TargetHeight, 32.25f);
    EXPECT_EQ(t.StartXPos, 1);
    EXPECT_EQ(t.StartYPos, 2);
    EXPECT_EQ(t.MoveState, 1);
    EXPECT_EQ(t.MoveSpeed, 4);
    EXPECT_EQ(t.MoveXPos, 5);
    EXPECT_EQ(t.MoveYPos, 6);
    EXPECT_EQ(t.DefenceCheck, 1);
    EXPECT_EQ(t.ExeTime, 7);
    EXPECT_EQ(t.UnExeTime, 8);
    // Targets are keyed by their position in the list, starting at 1, and not by idx: the one with
    // idx 99 is found under 2.
    EXPECT_EQ(hole.Targets.at(2).idx, 99);
}

TEST_F(DataTables, GolfMembersPastTheFourCoursesAreIgnored) {
    // Four courses of five take 20 members; the last three, "Level5_1" to "Level5_3", have no
    // course to go to.
    write("Data/golftarget.json", golfTable(23));
    core.Load_GolfInitTarget();
    for (int course = 0; course < 4; ++course) EXPECT_EQ(core.GolfLevels[course].size(), 5u) << course;
    // The last hole that fits is member 19, "Level4_5".
    EXPECT_EQ(core.GolfLevels[3].at(5).Targets.at(1).idx, 19);
}

// A target the golf scene cannot play is left out as the table loads, with a line saying why; the
// others of its hole stay.
TEST_F(DataTables, GolfTargetsThatCannotBePlayedAreLeftOut) {
    // Only idx 4 can be played. The others have no HP, move with speed 0, defend with an UnExeTime
    // of 0, or have negative HP.
    write("Data/golftarget.json", R"({"Level1_1": [
        {"idx": 1, "HP": 0},
        {"idx": 2, "HP": 2, "MoveState": 1, "MoveSpeed": 0},
        {"idx": 3, "HP": 2, "DefenceCheck": 1, "ExeTime": 3, "UnExeTime": 0},
        {"idx": 4, "HP": 1, "MoveState": 1, "MoveSpeed": 1, "DefenceCheck": 1, "ExeTime": 1, "UnExeTime": 1},
        {"idx": 5, "HP": -3}]})");
    core.Load_GolfInitTarget();
    const auto& targets = core.GolfLevels[0].at(1).Targets;
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.begin()->second.idx, 4);
    int leftOut = 0;
    // Each line with "left out" adds 1, as the comparison gives a bool; four of the five targets
    // must be reported.
    for (const std::string& line : logLines()) leftOut += line.find("left out") != std::string::npos;
    EXPECT_EQ(leftOut, 4);
}

TEST_F(DataTables, GolfMembersAreReadByTheirBuiltNames) {
    // Three members, none named "Level1_2": holes 1 to 3 of course 0 exist, hole 2 has no targets.
    write("Data/golftarget.json",
          R"({"Level1_1": [{"idx": 1, "HP": 1}], "Other": [{"idx": 2, "HP": 1}], "Level1_3": [{"idx": 3, "HP": 1}]})");
    core.Load_GolfInitTarget();
    // The number of members decides how many holes are made, while the built name decides what
    // goes into each. "Other" therefore adds to the count of three, but its target is not read.
    ASSERT_EQ(core.GolfLevels[0].size(), 3u);
    EXPECT_TRUE(core.GolfLevels[0].at(2).Targets.empty());
    EXPECT_EQ(core.GolfLevels[0].at(3).Targets.at(1).idx, 3);
}

TEST_F(DataTables, FisheryLists) {
    // A list may hold bare fish codes or objects with a code and a percent. Both kinds of entry
    // end up keyed by position from 1, so 1002 is found under 2.
    write("Data/fisherydata.json",
          R"({"Fishery1": [1001, 1002], "Fishery4": [{"code": 4001, "percent": 20}]})");
    core.Load_Fishery();
    ASSERT_EQ(core.FisheryFish[0].size(), 2u);
    EXPECT_EQ(core.FisheryFish[0].at(2).code, 1002);
    EXPECT_EQ(core.FisheryFish[3].at(1).code, 4001);
    EXPECT_EQ(core.FisheryFish[3].at(1).percent, 20);
    EXPECT_TRUE(core.FisheryFish[1].empty());
}

TEST_F(DataTables, ChangingTheLanguageReloadsOnlyTheTexts) {
    write("Data/item.json", R"({"DataValue": [{"idx": 1001, "effect": 1}]})");
    write("Data/store.json", R"({"Gold": [{"idx": 1, "code": 1001, "price": 500}]})");
    write("Data/fishdata.json", R"({"FishData": [{"code": 1001, "grade": 2}]})");
    write("Data/questdata.json", R"({"QuestData": [{"idx": 1, "textnum": 1, "targetcount": 30}]})");
    // Each text file ends its name with the language code, so the checks can tell which folder a
    // text came from. The raw string stops inside a quoted JSON text, and the escaped quote after
    // the code closes it.
    for (const std::string code : {"en", "jp"}) {
        write("Data/" + code + "/item.json",
              R"({"DataValue": [{"idx": 1001, "name": "gold-)" + code + "\"}]}");
        write("Data/" + code + "/string.json", R"({"1000": "ok-)" + code + "\"}");
        write("Data/" + code + "/fishdata.json",
              R"({"FishData": [{"code": 1001, "name": "carp-)" + code + "\"}]}");
        write("Data/" + code + "/questdata.json", R"({"QuestData": [{"title": "quest-)" + code + "\"}]}");
    }
    core.LanguageCode = "en";
    core.Load_ItemName();
    core.Load_Language();
    core.Load_StoreItem();
    core.Load_FishData();
    core.Load_QuestData();
    // Stands for what happened in play since the load; reading the texts again must not reset it.
    core.QuestData[0].at(1).progress = 12;
    EXPECT_EQ(core.ItemInfo.at(1001).name, "gold-en");

    core.LanguageCode = "jp";
    // Only the calls needed for a change of language. The two String loaders put names and texts
    // into rows that are already there, while Load_ItemName builds the items again, which is why
    // the effect is checked once more below. The store is not read a second time.
    core.Load_Language();
    core.Load_ItemName();
    core.Load_FishDataString();
    core.Load_QuestDataString();
    EXPECT_EQ(core.LangText.at(1000), "ok-jp");
    EXPECT_EQ(core.ItemInfo.at(1001).name, "gold-jp");
    EXPECT_EQ(core.ItemInfo.at(1001).effect, 1);
    EXPECT_EQ(core.FishData.at(1001).name, "carp-jp");
    EXPECT_EQ(core.FishData.at(1001).grade, 2);
    EXPECT_EQ(core.QuestData[0].at(1).title, "quest-jp");
    EXPECT_EQ(core.QuestData[0].at(1).targetcount, 30);
    EXPECT_EQ(core.QuestData[0].at(1).progress, 12);
    EXPECT_EQ(core.StoreItems[3].at(1).price, 500);
    // All files asked for exist in both languages, so an error line would mean that a wrong path
    // was built.
    EXPECT_EQ(errorLines(), 0);
}

// ---- Records ----------------------------------------------------------------------------------

TEST_F(DataTables, CatsStartAndLevelTable) {
    // Written before the cat is made, because its constructor reads the level table.
    write("Data/level.json", R"({"DataValue": [{"lv": 1, "exp": 40}, {"lv": 2, "exp": 60}]})");
    Cats cats;
    EXPECT_EQ(cats.GetLv(), 1);
    EXPECT_EQ(cats.exp, 0);
    // A new cat starts with 40 whatever the table holds; row 2, which gives the need at level 1,
    // says 60 here.
    EXPECT_EQ(cats.maxexp, 40);
    EXPECT_EQ(cats.maxdistance, 122);
    EXPECT_EQ(cats.shrimpMax, 10);
    EXPECT_EQ(cats.levelupcheck, 0);
    ASSERT_EQ(cats.LevelTable.size(), 2u);
    EXPECT_EQ(cats.LevelTable.at(2).exp, 60);
    cats.LevelTable[2].exp = 5;
    cats.Load_LevelExp();  // rows already present stay
    EXPECT_EQ(cats.LevelTable.at(2).exp, 5);
}

TEST_F(DataTables, FriendRecordsCopyWholeAndRecommendMovesOut) {
    CEncryption coder;
    tagFriendInfo friendInfo;
    friendInfo.NickName = "cat";
    friendInfo.MyCats.lv = 12;
    tagFishData fish;
    fish.code = 1001;
    coder.SetValue(&fish.food, 7);
    friendInfo.AquaFish[3].push_back(fish);
    friendInfo.Recommend.userid = "u1";
    coder.SetValue(&friendInfo.Recommend.Tier1Gift, 250);
    friendInfo.Recommend.Users["u2"].nickname = "kit";

    // Copying has to take along the vectors, maps and coded cells, so values are read back from
    // the copy with the same coder.
    tagFriendInfo copy = friendInfo;
    EXPECT_EQ(copy.NickName, "cat");
    EXPECT_EQ(copy.MyCats.GetLv(), 12);
    ASSERT_EQ(copy.AquaFish[3].size(), 1u);
    EXPECT_EQ(coder.GetValue(&copy.AquaFish[3].front().food), 7);
    EXPECT_EQ(coder.GetValue(&copy.Recommend.Tier1Gift), 250);

    tagRecommend moved = std::move(friendInfo.Recommend);
    EXPECT_EQ(moved.userid, "u1");
    EXPECT_EQ(moved.Users.size(), 1u);
    EXPECT_EQ(coder.GetValue(&moved.Tier1Gift), 250);
    // After the move the source must be empty. For the strings and maps the move can take the
    // contents, but moving a plain character array only copies it, so the gift cell has to be
    // cleared explicitly or 250 would remain in both records.
    EXPECT_TRUE(friendInfo.Recommend.userid.empty());
    EXPECT_TRUE(friendInfo.Recommend.Users.empty());
    EXPECT_EQ(coder.GetValue(&friendInfo.Recommend.Tier1Gift), 0);
}

}  // namespace

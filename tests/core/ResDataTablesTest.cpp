// Sweeps every table under res/Data/ through the game's own loaders and checks the bounds the game
// relies on. A failure names the file and the row (or the key the loader files it under). What a
// loader cannot show (a gap in the text ids, a repeated key it drops, a member too many) is read
// from the file itself with the game's JSON reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/CGlobalCore.h"
#include "core/CJSonUtil.h"
#include "core/Cats.h"
#include "engine/base/Files.h"
#include "tests/support/Harness.h"

namespace {

// These codes serve twice: as CGlobalCore::LanguageCode and as the directory name under Data/, so
// a new language needs its own tables before it is added here and to the list below.
const std::vector<std::string> kLanguages = {"ko", "en", "es", "jp", "cn"};
// English first, so that the others can be compared with it.
const std::vector<std::string> kEnglishFirst = {"en", "ko", "es", "jp", "cn"};
// The position is the store kind: it indexes StoreItemCount and StoreItems, and the string is the
// name of that kind's list in Data/store.json. An entry moved out of place would compare one
// list's row count with another kind's.
const char* const kStoreKinds[10] = {"GBait", "GItem",   "Pearl",  "Gold",         "Bait",
                                     "Item",  "Package", "CPoint", "RouletteBall", "Credit"};

// Each test gets a new fixture and so an empty core, and must load what it checks. The tests hold
// two views of a table against each other: the maps the loaders fill, where a repeated key
// collapses, and the parsed file from raw() and rows(), where it does not.
class ResDataTables : public engine::testing::Harness {
protected:
    // With res as a search directory, names such as "Data/store.json" resolve for the loaders and
    // for raw() alike.
    void SetUp() override {
        Harness::SetUp();
        engine::Files::instance().addSearchDir("res");
    }

    // Every loader of the start-up, in its order, for one language; no table may fail to read.
    void loadAll(CGlobalCore& tables, const std::string& lang) {
        // The log is the only sign of a failed read that is looked at here, so it is emptied
        // first. Otherwise an error from one language would be reported again for the next.
        clearLog();
        // The code must be set before the loaders run, since the text tables are read from the
        // directory of that language.
        tables.LanguageCode = lang;
        tables.Load_ItemName();
        tables.Load_Language();
        tables.Load_StoreItem();
        tables.Load_FishData();
        tables.Load_QuestData();
        tables.Load_AttendReward();
        tables.Load_FirstGiftReward();
        tables.Load_FishBook();
        tables.Load_GolfInitTarget();
        tables.Load_Fishery();
        EXPECT_FALSE(logContains("error")) << "a table of language " << lang << " did not read";
    }

    // The file as the game reads it, for what the loaders do not keep.
    static Json::Value raw(const std::string& name) { return CJSonUtil::Get_JSONData(name); }
    // Counts rows as written, repeats included. With ten rows of which two share an idx this gives
    // 10 while the loader's map holds 9, and that difference is how the tests find a repeated key.
    static unsigned rows(const std::string& name, const std::string& list) {
        return CJSonUtil::Size(CJSonUtil::Member(raw(name), list));
    }

    // Every text id the game shows, with its format, from the generated list docs/text-ids.md.
    static std::map<int, std::string> usedTextIds() {
        // If the list cannot be opened the loop never runs and the map comes back empty; the
        // caller's check for more than 100 ids turns that into a failure instead of a test that
        // checks nothing.
        std::ifstream in(sourceDir() + "/docs/text-ids.md");
        std::map<int, std::string> ids;
        // Takes the four-digit id from the first cell and the format from the last one, whatever
        // lies between. Headings, separators and prose do not match and are skipped.
        std::regex row(R"(^\| (\d{4}) \|.*\| ([^|]*) \|$)");
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_match(line, m, row)) continue;
            std::string format = m[2];
            // Spaces go so that a cell "%d %s" becomes "%d%s", the form placeholders() returns,
            // and a blank cell becomes the empty string of a text without placeholders.
            format.erase(std::remove(format.begin(), format.end(), ' '), format.end());
            ids[std::stoi(m[1])] = format;
        }
        return ids;
    }

    // Only the ASCII letters a to z count. Bytes of multi-byte UTF-8 characters lie outside that
    // range, so a text such as "HP 100" or one in Korean script has no lowercase here.
    static bool hasLowercase(const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    }

    // The printf-style placeholders of a text, in order ("%d%s").
    static std::string placeholders(const std::string& text) {
        // Collects each percent sign with the one character after it, so "%d/%d" gives "%d%d". The
        // extra step of i passes over that second character, which keeps "%%" a single
        // placeholder. A percent sign at the very end has nothing after it and is left out.
        std::string out;
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '%') out += text.substr(i, 2), ++i;
        return out;
    }

    // Every language is a real translation; a text may read as in English only when it is an acronym
    // or a number, or in Spanish a word the two languages share.
    static bool translated(const std::string& lang, const std::string& text, const std::string& english) {
        // A name both languages spell alike goes here; without an entry an untranslated-looking
        // Spanish text fails.
        static const std::set<std::string> sharedWithSpanish = {"Normal", "Barracuda", "Kraken"};
        // The English reference must be recorded before another language is compared: against an
        // empty reference any text differs and passes. That is why the callers walk kEnglishFirst.
        if (lang == "en" || text != english || !hasLowercase(english)) return true;
        return lang == "es" && sharedWithSpanish.count(english) > 0;
    }

    // Answers from core, so Load_ItemName must have run on it; before that every id is unknown.
    bool isItem(int id) const { return core.ItemInfo.count(id) > 0; }

    CGlobalCore core;
};

// The tables and docs/text-ids.md are written by scripts/datagen/build.py from its content modules;
// a table edited by hand would be lost the next time they are written.
TEST_F(ResDataTables, TablesAreWhatTheGeneratorWrites) {
    // A machine without an interpreter skips this test, because a missing tool says nothing about
    // the tables.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // The single quotes keep a source path with spaces in one piece for the shell. The script's
    // exit status is the whole verdict, with 0 as agreement.
    const std::string command = "python3 '" + sourceDir() + "/scripts/datagen/build.py' --check";
    EXPECT_EQ(std::system(command.c_str()), 0)
        << "res/Data differs from scripts/datagen: edit the modules there and run scripts/datagen/build.py";
}

// This is the coarse check that the tables are read and not empty; the tests after it look at the
// rows.
TEST_F(ResDataTables, EveryTableLoadsInEveryLanguage) {
    for (const std::string& lang : kLanguages) {
        // A new object for each language, so that rows left from the one before cannot hide an
        // empty table.
        CGlobalCore tables;
        loadAll(tables, lang);
        EXPECT_FALSE(tables.ItemInfo.empty()) << lang << " items";
        EXPECT_FALSE(tables.LangText.empty()) << lang << " texts";
        EXPECT_FALSE(tables.FishData.empty());
        EXPECT_FALSE(tables.QuestData[0].empty());
        for (int k = 0; k < 10; ++k) EXPECT_GT(tables.StoreItemCount[k], 0) << "store kind " << kStoreKinds[k];
        // Seven is also the number of groups the fish book test walks.
        EXPECT_EQ(tables.FishBookCount, 7);
    }
    // Constructing Cats reads the level table. The log was last emptied at the start of the final
    // loadAll, so an error line from that load would show up here too.
    Cats cats;
    EXPECT_FALSE(logContains("error")) << "Data/level.json did not read";
    EXPECT_FALSE(cats.LevelTable.empty());
}

// Gaps and size are checked over the whole table, but content only for the ids the game shows.
TEST_F(ResDataTables, TextTablesRunWithoutGapsAndHoldEveryShownText) {
    const std::map<int, std::string> used = usedTextIds();
    ASSERT_GT(used.size(), 100u) << "docs/text-ids.md lists too few ids";
    std::map<int, std::string> english;
    for (const std::string& lang : kEnglishFirst) {
        const std::string file = "Data/" + lang + "/string.json";
        core.LanguageCode = lang;
        core.Load_Language();
        // The English pass fills the reference for the later ones, and compares with itself in the
        // checks below.
        if (lang == "en") english = core.LangText;
        ASSERT_EQ(core.LangText.size(), english.size()) << file << " has another number of ids than English";
        // The loader reads member 1000 + i for i below the member count: a gap loses the ids after it.
        const Json::Value table = raw(file);
        for (const auto& [id, text] : core.LangText)
            ASSERT_TRUE(table.isMember(std::to_string(id))) << file << " has no id " << id
                                                           << " (ids must run from 1000 without a gap)";
        // Stopping at a missing id matters because the indexing after it would insert an empty
        // text into the map and carry on.
        for (const auto& [id, format] : used) {
            ASSERT_TRUE(core.LangText.count(id)) << file << " ends before id " << id;
            const std::string& text = core.LangText[id];
            EXPECT_FALSE(text.empty()) << file << " id " << id << " is empty";
            // The order counts, not just the set: for "%s%d" a translation with "%d" before "%s"
            // fails, as printf arguments are matched by position. The format "$d" marks a text
            // filled in another way, so it may hold no percent placeholder and must contain "$d"
            // itself.
            EXPECT_EQ(placeholders(text), format == "$d" ? "" : format) << file << " id " << id << " \"" << text << "\"";
            if (format == "$d") {
                EXPECT_NE(text.find("$d"), std::string::npos) << file << " id " << id << " has no $d";
            }
            EXPECT_TRUE(translated(lang, text, english[id])) << file << " id " << id << " is the English text";
        }
    }
}

// Both row counts are held against the same map: the language's own file shows a repeated id, and
// the shared Data/item.json shows a differing number of items.
TEST_F(ResDataTables, ItemTablesNameEveryItemInEveryLanguage) {
    std::map<int, std::string> english;
    for (const std::string& lang : kEnglishFirst) {
        const std::string file = "Data/" + lang + "/item.json";
        core.LanguageCode = lang;
        core.Load_ItemName();
        EXPECT_EQ(core.ItemInfo.size(), rows(file, "DataValue")) << file << " names an item twice";
        EXPECT_EQ(core.ItemInfo.size(), rows("Data/item.json", "DataValue"))
            << file << " and Data/item.json hold other items";
        for (const auto& [id, info] : core.ItemInfo) {
            const std::string where = file + " item " + std::to_string(id) + ": ";
            EXPECT_FALSE(info.name.empty()) << where << "no name";
            EXPECT_FALSE(info.explain.empty()) << where << "no explanation";
            // The prize grade comes from the shared table, so a bad one is reported once for each
            // language.
            EXPECT_TRUE(info.effect >= 1 && info.effect <= 3) << where << "prize grade " << info.effect
                                                              << " in Data/item.json";
            if (lang == "en") english[id] = info.name;
            EXPECT_TRUE(translated(lang, info.name, english[id])) << where << "the English name";
        }
        // Every id that holds a count is named: stores, lists, prizes and rewards may show any of them.
        for (int id = 1001; id <= 1158; ++id) EXPECT_TRUE(isItem(id)) << file << " has no item " << id;
        for (int id : {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 4000, 4001})
            EXPECT_TRUE(isItem(id)) << file << " has no item " << id;
    }
}

// Works in two steps: the loop checks each row and notes its item code by position, then the fixed
// positions other screens jump to are checked against those notes.
TEST_F(ResDataTables, StoreKindsHoldSellableRowsWhereTheScreensPointAtThem) {
    const std::string file = "Data/store.json";
    core.LanguageCode = "en";
    core.Load_ItemName();
    // Item names are loaded first because isItem() below reads them.
    core.Load_StoreItem();
    // Product numbers the server keeps for its own grants and for opening boxes.
    auto reserved = [](int idx) {
        // The bounds belong to the ranges: 151 is reserved, 152 is free.
        return (idx >= 94 && idx <= 99) || (idx >= 131 && idx <= 151) || (idx >= 200 && idx <= 210);
    };
    // Shared by the ten kinds, because a product number must be unique in the whole store. Within
    // one kind the map's key already makes it so.
    std::set<int> products;
    std::vector<int> cells[10];  // item codes in the order the screens walk them (ascending idx)
    for (int kind = 0; kind < 10; ++kind) {
        const std::string list = kStoreKinds[kind];
        EXPECT_EQ(static_cast<unsigned>(core.StoreItemCount[kind]), rows(file, list))
            << file << " " << list << " repeats an idx";
        // Kind 8, RouletteBall, has the lower limit of 20 rows.
        EXPECT_LE(core.StoreItemCount[kind], kind == 8 ? 20 : 50) << file << " " << list << " has too many rows";
        // The rows come in ascending idx, so the order of pushing is the cell number: idx 3, 7 and
        // 12 would be cells 0, 1 and 2. A row inserted with a low idx therefore shifts each cell
        // after it.
        for (const auto& [idx, item] : core.StoreItems[kind]) {
            const std::string where = file + " " + list + " idx " + std::to_string(idx) + ": ";
            EXPECT_TRUE(products.insert(idx).second) << where << "another kind's product number";
            EXPECT_FALSE(reserved(idx)) << where << "a number the server keeps";
            EXPECT_TRUE(isItem(item.code)) << where << "code " << item.code << " is no item";
            EXPECT_GE(item.count, 1) << where << "gives nothing";
            EXPECT_GE(item.percent, 1) << where << "costs nothing";
            EXPECT_FALSE(item.explain.empty()) << where << "no product name";
            // Buykind 3 is otherwise accepted in kind 2 alone; these three item codes are the
            // exception for the two bait kinds.
            const bool realMoneyBait = item.buykind == 3 && item.code >= 1109 && item.code <= 1111;
            bool payable = false;
            // Which buykinds a row may have depends on its list. Buykind 3 passes in Pearl but
            // fails in Gold, which falls to the default and takes 0 or 1.
            switch (kind) {
            case 0:
            case 4: payable = item.buykind == 0 || item.buykind == 1 || realMoneyBait; break;
            case 2: payable = item.buykind == 3; break;
            case 8: payable = item.buykind == 2; break;
            case 9: payable = item.buykind == 4; break;
            default: payable = item.buykind == 0 || item.buykind == 1; break;
            }
            EXPECT_TRUE(payable) << where << "buykind " << item.buykind << " cannot be paid in this kind";
            // A row that failed a check is still noted, so the cells after it keep their
            // positions.
            cells[kind].push_back(item.code);
        }
    }
    // The cells the item pickers, the golf popups and the premium roulette move the store to.
    const std::vector<int>& gitem = cells[1];
    // The highest cell read below is 30, which needs at least 31 rows; the test stops here rather
    // than read past the end.
    ASSERT_GT(gitem.size(), 30u) << file << " GItem is too short for the item pickers";
    const std::pair<int, int> pointed[] = {{0, 1138}, {2, 1139}, {4, 1140}, {25, 1150}, {28, 1151}, {30, 1152}};
    for (const auto& [cell, code] : pointed) EXPECT_EQ(gitem[cell], code) << file << " GItem cell " << cell;
    // The codes left out between the two ranges, 1150 to 1152, are the ones pinned to cells 25, 28
    // and 30 above.
    const int slotItem = gitem[9];
    EXPECT_TRUE((slotItem >= 1142 && slotItem <= 1149) || (slotItem >= 1153 && slotItem <= 1158))
        << file << " GItem cell 9 (Bomb and Reefstorm pickers) holds " << slotItem;
    // Guards the read of cell 4.
    ASSERT_GT(cells[0].size(), 4u);
    EXPECT_EQ(cells[0][4], 1039) << file << " GBait cell 4 (premium roulette, too few tickets)";
    EXPECT_GE(cells[2].size(), 5u) << file << " Pearl needs the five priced purchases";
    for (int code : cells[3]) EXPECT_EQ(code, 1001) << file << " Gold sells something else";
}

// Numbers and codes do not depend on the language and are checked once; names are then reloaded
// for each language into the same fish.
TEST_F(ResDataTables, FishTableFillsEveryGradeAndNamesEveryFish) {
    const std::string file = "Data/fishdata.json";
    loadAll(core, "en");
    EXPECT_EQ(core.FishData.size(), rows(file, "FishData")) << file << " repeats a code";
    std::map<int, int> fishPerGrade;
    for (const auto& [code, fish] : core.FishData) {
        const std::string where = file + " code " + std::to_string(code) + ": ";
        EXPECT_TRUE(fish.grade >= 1 && fish.grade <= 9) << where << "grade " << fish.grade;
        // Grades 1 to 7 are fish with size, weight, experience and sale value. Grades 8 and 9 are
        // other catches that may lack these, but must keep their codes out of the fish grades'
        // thousands. Code 3012, for example, must have grade 3.
        if (fish.grade <= 7) {
            // The play modes sort fish into grades by code / 1000; the book shows the grade field.
            EXPECT_EQ(code / 1000, fish.grade) << where << "not of grade " << fish.grade;
            EXPECT_GT(fish.minsize, 0) << where << "no size";
            EXPECT_GT(fish.spw, 0) << where << "no weight";
            EXPECT_GT(fish.exp, 0) << where << "no experience";
            EXPECT_GT(fish.salemoney, 0) << where << "no sale value";
            ++fishPerGrade[fish.grade];
        } else {
            EXPECT_GE(code, 8000) << where << "a catch of grade " << fish.grade << " among a fish grade's codes";
        }
        EXPECT_LE(fish.minsize, fish.maxsize) << where << "sizes reversed";
        EXPECT_TRUE(fish.effect >= 1 && fish.effect <= 3) << where << "result layer " << fish.effect;
        EXPECT_GE(fish.imageNum, 1) << where << "no picture";
        // A negative eye count means no eyes. Without the lower bound of 0 its cast to an unsigned
        // size would be a huge number.
        EXPECT_EQ(fish.eyes.size(), static_cast<std::size_t>(std::max(fish.eyecount, 0))) << where << "eyes";
    }
    // A grade no fish was counted for reads as 0 from the map and fails the lower bound.
    for (int grade = 1; grade <= 7; ++grade) {
        EXPECT_GE(fishPerGrade[grade], 1) << file << " has no fish of grade " << grade;
        EXPECT_LE(fishPerGrade[grade], 1000) << file << " grade " << grade << " is too large to draw from";
    }
    std::map<int, std::string> english;
    for (const std::string& lang : kEnglishFirst) {
        const std::string names = "Data/" + lang + "/fishdata.json";
        core.LanguageCode = lang;
        // This fills names into fish already loaded, so the full load above has to come first.
        core.Load_FishDataString();
        EXPECT_EQ(rows(names, "FishData"), core.FishData.size()) << names << " names other fish";
        for (const auto& [code, fish] : core.FishData) {
            EXPECT_FALSE(fish.name.empty()) << names << " has no name for code " << code;
            if (lang == "en") english[code] = fish.name;
            EXPECT_TRUE(translated(lang, fish.name, english[code])) << names << " code " << code << " English name";
        }
    }
}

TEST_F(ResDataTables, FishBookAndFishingGroundsListKnownFish) {
    loadAll(core, "en");
    const std::string book = "Data/fishbook.json";
    // The list index starts at 0 and the group names in the file at 1.
    for (int b = 0; b < 7; ++b) {
        const std::string group = "Group" + std::to_string(b + 1);
        EXPECT_FALSE(core.FishBookList[b].empty()) << book << " " << group << " is empty";
        EXPECT_EQ(core.FishBookList[b].size(), rows(book, group)) << book << " " << group << " repeats an idx";
        for (const auto& [idx, entry] : core.FishBookList[b]) {
            // The grade is read only once the code is found. Grades 8 and 9 are known codes but
            // have no place in the book.
            auto fish = core.FishData.find(entry.fishcode);
            EXPECT_TRUE(fish != core.FishData.end() && fish->second.grade <= 7)
                << book << " " << group << " idx " << idx << ": fish " << entry.fishcode;
        }
    }
    const std::string grounds = "Data/fisherydata.json";
    for (int g = 0; g < 4; ++g) {
        const std::string name = "Fishery" + std::to_string(g + 1);
        EXPECT_GE(core.FisheryFish[g].size(), 10u) << grounds << " " << name << " is too plain";
        // The shares of one ground may add up to less than 100 but not to more; 60 and 30 pass, 60
        // and 50 do not.
        int total = 0;
        for (const auto& [row, fish] : core.FisheryFish[g]) {
            // The loader's row keys start at 1, so one is taken off to name the place in the file.
            const std::string where = grounds + " " + name + " row " + std::to_string(row - 1) + ": ";
            EXPECT_TRUE(core.FishData.count(fish.code)) << where << "no fish " << fish.code;
            EXPECT_GE(fish.percent, 1) << where << "never bites";
            total += fish.percent;
        }
        EXPECT_LE(total, 100) << grounds << " " << name << " shares out more than 100 percent";
    }
}

TEST_F(ResDataTables, QuestsHaveTextsTargetsAndRewards) {
    const std::string file = "Data/questdata.json";
    core.LanguageCode = "en";
    core.Load_ItemName();
    core.Load_QuestData();
    // A reference, not a copy: the language loop at the end reloads the texts inside core, and a
    // copy would go on showing those of the first load.
    const std::map<int, tagQuestData>& quests = core.QuestData[0];
    EXPECT_EQ(quests.size(), rows(file, "QuestData")) << file << " repeats an idx";
    for (const auto& [idx, q] : quests) {
        const std::string where = file + " idx " + std::to_string(idx) + ": ";
        // The claim button's tag is 9000 + idx and only tags up to 9900 claim.
        EXPECT_TRUE(idx >= 1 && idx <= 900) << where << "idx out of the claimable range";
        EXPECT_TRUE(q.kind >= 0 && q.kind <= 44) << where << "kind " << q.kind;
        EXPECT_GE(q.targetcount, 1) << where << "no target";
        // A quest after another advances only in states 0 and 1.
        if (q.preidx > 0) {
            EXPECT_LE(q.state, 1) << where << "would never advance";
            EXPECT_TRUE(quests.count(q.preidx)) << where << "follows the missing quest " << q.preidx;
        }
        // Follows the predecessors until one is 0 or missing. A chain without a loop takes no more
        // steps than there are quests. With two quests that name each other the walk is cut off at
        // 3 steps, which exceeds 2 and fails.
        int steps = 0;  // a chain that loops would hide all its quests
        for (int p = q.preidx; p > 0 && steps <= static_cast<int>(quests.size()); ++steps)
            p = quests.count(p) ? quests.at(p).preidx : 0;
        EXPECT_LE(steps, static_cast<int>(quests.size())) << where << "in a loop of predecessors";
        EXPECT_TRUE(isItem(q.rewardkind)) << where << "first reward " << q.rewardkind << " is no item";
        // This range is barred for the first reward only; the further rewards are not held to it.
        EXPECT_FALSE(q.rewardkind >= 1005 && q.rewardkind <= 1009) << where << "a first reward nobody pays";
        EXPECT_GE(q.rewardcount, 1) << where << "first reward of nothing";
        // The first reward is required, while these three are optional: a kind of 0 or less marks
        // an unused place, whose count is not looked at.
        for (const auto& [kind, count] : {std::pair(q.rewardkind1, q.rewardcount1),
                                          std::pair(q.rewardkind2, q.rewardcount2),
                                          std::pair(q.rewardkind3, q.rewardcount3)}) {
            if (kind <= 0) continue;
            EXPECT_TRUE(isItem(kind)) << where << "reward " << kind << " is no item";
            EXPECT_GE(count, 1) << where << "reward of nothing";
        }
    }
    // A textnum outside the language's rows leaves the texts empty.
    std::map<int, std::string> english;
    for (const std::string& lang : kEnglishFirst) {
        core.LanguageCode = lang;
        // Only the texts are renewed, for the quests already loaded, by way of each quest's
        // textnum.
        core.Load_QuestDataString();
        for (const auto& [idx, q] : quests) {
            const std::string where = "Data/" + lang + "/questdata.json, quest " + std::to_string(idx) +
                                      " textnum " + std::to_string(q.textnum) + ": ";
            EXPECT_FALSE(q.title.empty()) << where << "no title";
            EXPECT_FALSE(q.explain.empty()) << where << "no explanation";
            // Only the explanation is compared with English; a title needs just to be present.
            if (lang == "en") english[idx] = q.explain;
            EXPECT_TRUE(translated(lang, q.explain, english[idx])) << where << "the English explanation";
        }
    }
}

TEST_F(ResDataTables, RewardCardsGiveOneOrTwoItemsADay) {
    loadAll(core, "en");
    // Both cards have rows of the same shape, so one loop serves them through pointers into core.
    // The lengths in days stand in the same order.
    const std::pair<std::string, const std::map<int, tagAttendReward>*> cards[] = {
        {"Data/attendreward.json", &core.AttendRewards}, {"Data/firstreward.json", &core.FirstGiftRewards}};
    const int days[] = {28, 7};
    for (int c = 0; c < 2; ++c) {
        const auto& [file, rewards] = cards[c];
        // The rows are later read from the file by day - 1, so a wrong number of days ends the
        // test first.
        ASSERT_EQ(rewards->size(), static_cast<std::size_t>(days[c])) << file;
        // The parsed file is kept in a variable of its own so that what list refers to lives
        // through the loop.
        const Json::Value table = raw(file);
        const Json::Value& list = CJSonUtil::Member(table, "DataValue");
        for (const auto& [day, reward] : *rewards) {
            const std::string where = file + " DataValue row " + std::to_string(day - 1) + ": ";
            EXPECT_EQ(reward.idx, day) << where << "not the day of its place";
            // The loader counts the pairs from the number of members: another member adds a pair.
            std::vector<std::string> keys = CJSonUtil::Element(list, day - 1).getMemberNames();
            // Sorted, so that the order of members in the file does not matter. A row with code,
            // count and idx is one pair; adding code1 without count1 matches neither list and
            // fails.
            std::sort(keys.begin(), keys.end());
            const std::vector<std::string> one = {"code", "count", "idx"};
            const std::vector<std::string> two = {"code", "code1", "count", "count1", "idx"};
            EXPECT_TRUE(keys == one || keys == two) << where << "members other than idx and one or two pairs";
            EXPECT_TRUE(reward.paircount == 1 || reward.paircount == 2) << where << reward.paircount << " pairs";
            for (int p = 0; p < reward.paircount; ++p) {
                EXPECT_TRUE(isItem(reward.codes[p])) << where << "item " << reward.codes[p];
                EXPECT_GE(reward.counts[p], 1) << where << "gives nothing";
            }
        }
    }
}

TEST_F(ResDataTables, GolfCoursesHaveFivePlayableHoles) {
    // By the naming rule below, member 7 is "Level2_3": 7 / 5 + 1 is 2 and 7 % 5 + 1 is 3.
    const std::string file = "Data/golftarget.json";
    // The loader names member i "Level" + (i / 5 + 1) + "_" + (i % 5 + 1) and ignores those after 20.
    EXPECT_EQ(CJSonUtil::Count(raw(file)), 20u) << file << " must hold four courses of five holes";
    core.Load_GolfInitTarget();
    for (int course = 0; course < 4; ++course) {
        ASSERT_EQ(core.GolfLevels[course].size(), 5u) << file << " course " << course + 1;
        // The hole number is used as it stands in the name, while the course index needs one
        // added.
        for (const auto& [hole, level] : core.GolfLevels[course]) {
            const std::string name = "Level" + std::to_string(course + 1) + "_" + std::to_string(hole);
            EXPECT_FALSE(level.Targets.empty()) << file << " " << name << " has no target";
            for (const auto& [n, t] : level.Targets) {
                const std::string where = file + " " + name + " row " + std::to_string(n - 1) + ": ";
                // A target of HP 0 would turn a miss into a clear.
                EXPECT_GE(t.HP, 1) << where << "HP";
                EXPECT_GT(t.TargetWidth, 0) << where << "no width";
                EXPECT_GT(t.TargetHeight, 0) << where << "no height";
                // The limits in x are excluded and those in y included, so x 0 fails and y 250
                // passes.
                EXPECT_TRUE(t.xPos > 0 && t.xPos < 800) << where << "off the course";
                EXPECT_TRUE(t.yPos >= 250 && t.yPos <= 440) << where << "off the course";
                // A moving target steps on the frames that are a multiple of its speed.
                if (t.MoveState == 1) {
                    EXPECT_GE(t.MoveSpeed, 1) << where << "moves at speed 0";
                }
                // The two times are required only of a target with a shield; for others they may
                // be 0.
                if (t.DefenceCheck == 1) {
                    EXPECT_GE(t.ExeTime, 1) << where << "shield time";
                    EXPECT_GE(t.UnExeTime, 1) << where << "open time";
                }
            }
        }
    }
}

// The rows are walked up to 51, one past the last level named, because that row also serves every
// higher level.
TEST_F(ResDataTables, LevelTableCoversEveryLevelUpToFifty) {
    const std::string file = "Data/level.json";
    Cats cats;
    // A level written twice would leave the map smaller than the list.
    EXPECT_EQ(cats.LevelTable.size(), rows(file, "DataValue")) << file;
    // Levels up to 50 read row level + 1, higher levels row 51.
    for (int row = 1; row <= 51; ++row) {
        const std::string where = file + " DataValue row " + std::to_string(row - 1) + ": ";
        // Stops at a gap, since the indexing below would otherwise add a row of zeros and report
        // misleading failures.
        ASSERT_TRUE(cats.LevelTable.count(row)) << where << "missing";
        EXPECT_EQ(cats.LevelTable[row].lv, row) << where << "not the level of its place";
        // Row 1 may have no experience. The rise is therefore checked from row 3 on, with row 2 as
        // the first value to exceed; two equal neighbours fail.
        if (row >= 2) {
            EXPECT_GT(cats.LevelTable[row].exp, 0) << where << "no experience";
        }
        if (row >= 3) {
            EXPECT_GT(cats.LevelTable[row].exp, cats.LevelTable[row - 1].exp) << where << "not rising";
        }
    }
}

}  // namespace

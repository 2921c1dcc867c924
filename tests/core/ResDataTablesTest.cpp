// Sweeps every table under res/Data/ and checks the bounds the game relies on. A failure names the
// file and the row.

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "tests/support/Harness.h"

namespace {

const std::vector<std::string> kLanguages = {"ko", "en", "es", "jp", "cn"};
const std::vector<std::string> kStoreKinds = {"GBait",   "GItem",  "Pearl", "Gold",         "Bait",
                                              "Item",    "Package", "CPoint", "RouletteBall", "Credit"};

class ResDataTables : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        engine::Files::instance().addSearchDir("res");
    }

    // As the game reads a table: the text up to its last "}", comments allowed.
    static Json::Value load(const std::string& name) {
        std::string text = engine::Files::instance().readText(name);
        std::size_t end = text.rfind('}');
        text = end == std::string::npos ? std::string() : text.substr(0, end + 1);
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            ADD_FAILURE() << name << " does not parse: " << errors;
            return Json::Value();
        }
        return root;
    }

    static std::string at(const std::string& file, const std::string& list, Json::ArrayIndex row) {
        std::ostringstream out;
        out << file << " " << list << " row " << row << ": ";
        return out.str();
    }

    // The item ids of "Data/item.json", loaded once per test that needs them.
    std::set<int> itemIds() {
        std::set<int> ids;
        const Json::Value rows = load("Data/item.json")["DataValue"];
        for (const Json::Value& row : rows) ids.insert(row["idx"].asInt());
        return ids;
    }

    // Every text id the game shows, with its format, from the generated list docs/text-ids.md.
    static std::map<int, std::string> usedTextIds() {
        std::ifstream in(sourceDir() + "/docs/text-ids.md");
        std::map<int, std::string> ids;
        std::regex row(R"(^\| (\d{4}) \|.*\| ([^|]*) \|$)");
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_match(line, m, row)) {
                std::string format = m[2];
                format.erase(std::remove(format.begin(), format.end(), ' '), format.end());
                ids[std::stoi(m[1])] = format;
            }
        }
        return ids;
    }

    static bool hasLowercase(const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    }

    // The printf-style placeholders of a text, in order ("%d%s").
    static std::string placeholders(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '%') out += text.substr(i, 2), ++i;
        return out;
    }
};

TEST_F(ResDataTables, EveryTableParses) {
    std::vector<std::string> names = {"Data/item.json",         "Data/store.json",       "Data/fishdata.json",
                                      "Data/questdata.json",    "Data/attendreward.json", "Data/firstreward.json",
                                      "Data/fishbook.json",     "Data/golftarget.json",  "Data/fisherydata.json",
                                      "Data/level.json"};
    for (const std::string& lang : kLanguages)
        for (const char* file : {"string.json", "item.json", "fishdata.json", "questdata.json"})
            names.push_back("Data/" + lang + "/" + file);
    for (const std::string& name : names) {
        ASSERT_TRUE(engine::Files::instance().exists(name)) << name << " is missing";
        EXPECT_TRUE(load(name).isObject()) << name << " is not an object";
    }
}

TEST_F(ResDataTables, TextTablesRunWithoutGapsAndHoldEveryShownText) {
    const std::map<int, std::string> used = usedTextIds();
    ASSERT_GT(used.size(), 100u) << "docs/text-ids.md lists too few ids";
    std::map<std::string, Json::Value> tables;
    for (const std::string& lang : kLanguages) tables[lang] = load("Data/" + lang + "/string.json");
    const Json::Value& english = tables["en"];
    for (const std::string& lang : kLanguages) {
        const std::string file = "Data/" + lang + "/string.json";
        const Json::Value& table = tables[lang];
        ASSERT_EQ(table.size(), english.size()) << file << " has another number of ids than the English table";
        // The loader reads member 1000 + i for i below the member count: a gap loses the ids after it.
        for (Json::ArrayIndex i = 0; i < table.size(); ++i) {
            const std::string key = std::to_string(1000 + i);
            ASSERT_TRUE(table.isMember(key)) << file << " has no id " << key << " (ids must run from 1000 without a gap)";
            EXPECT_TRUE(table[key].isString()) << file << " id " << key << " is not a text";
        }
        for (const auto& [id, format] : used) {
            const std::string key = std::to_string(id);
            const std::string text = table[key].asString();
            EXPECT_FALSE(text.empty()) << file << " id " << id << " is empty";
            std::string expected = format == "$d" ? "" : format;
            EXPECT_EQ(placeholders(text), expected) << file << " id " << id << " \"" << text << "\"";
            if (format == "$d") {
                EXPECT_NE(text.find("$d"), std::string::npos) << file << " id " << id;
            }
            // Real translations: only acronyms and the like may read as in English.
            const std::string en = english[key].asString();
            if (lang != "en" && lang != "es" && hasLowercase(en)) {
                EXPECT_NE(text, en) << file << " id " << id << " is the English text";
            }
        }
    }
}

TEST_F(ResDataTables, ItemTablesNameEveryItemInEveryLanguage) {
    const Json::Value base = load("Data/item.json")["DataValue"];
    std::vector<int> order;
    std::set<int> seen;
    for (Json::ArrayIndex r = 0; r < base.size(); ++r) {
        const int id = base[r]["idx"].asInt();
        EXPECT_TRUE(seen.insert(id).second) << at("Data/item.json", "DataValue", r) << "idx " << id << " twice";
        const int effect = base[r]["effect"].asInt();
        EXPECT_TRUE(effect >= 1 && effect <= 3) << at("Data/item.json", "DataValue", r) << "prize grade " << effect;
        order.push_back(id);
    }
    // Every id that holds a count is named: the stores, lists, prizes and rewards may show any of them.
    for (int id = 1001; id <= 1158; ++id) EXPECT_TRUE(seen.count(id)) << "Data/item.json has no item " << id;
    for (int id : {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 4000, 4001})
        EXPECT_TRUE(seen.count(id)) << "Data/item.json has no item " << id;

    std::map<int, std::string> englishNames;
    for (const std::string& lang : kLanguages) {
        const std::string file = "Data/" + lang + "/item.json";
        const Json::Value rows = load(file)["DataValue"];
        ASSERT_EQ(rows.size(), order.size()) << file << " has another number of items than Data/item.json";
        for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
            const Json::Value& row = rows[r];
            EXPECT_EQ(row["idx"].asInt(), order[r]) << at(file, "DataValue", r) << "not the item of Data/item.json";
            const std::string name = row["name"].asString();
            EXPECT_FALSE(name.empty()) << at(file, "DataValue", r) << "no name";
            EXPECT_FALSE(row["explain"].asString().empty()) << at(file, "DataValue", r) << "no explanation";
            if (lang == "en") {
                englishNames[order[r]] = name;
            } else if (lang != "es" && hasLowercase(englishNames[order[r]])) {
                EXPECT_NE(name, englishNames[order[r]]) << at(file, "DataValue", r) << "English name";
            }
        }
    }
}

TEST_F(ResDataTables, StoreKindsHoldSellableRowsWhereTheScreensPointAtThem) {
    const std::string file = "Data/store.json";
    const Json::Value store = load(file);
    const std::set<int> items = itemIds();
    // Product numbers the server keeps for its own grants and for opening boxes.
    auto reserved = [](int idx) {
        return (idx >= 94 && idx <= 99) || (idx >= 131 && idx <= 151) || (idx >= 200 && idx <= 210);
    };
    std::set<int> products;
    std::map<std::string, std::vector<int>> codesByCell;
    for (std::size_t kind = 0; kind < kStoreKinds.size(); ++kind) {
        const std::string& name = kStoreKinds[kind];
        ASSERT_TRUE(store.isMember(name)) << file << " has no kind " << name;
        const Json::Value& rows = store[name];
        EXPECT_GE(rows.size(), 1u) << file << " " << name << " is empty";
        EXPECT_LE(rows.size(), name == "RouletteBall" ? 20u : 50u) << file << " " << name << " has too many rows";
        std::map<int, int> codeByIdx;
        for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
            const Json::Value& row = rows[r];
            const std::string where = at(file, name, r);
            for (const char* key : {"idx", "code", "price", "price2", "count", "percent", "buykind", "explain"})
                EXPECT_TRUE(row.isMember(key)) << where << "no " << key;
            const int idx = row["idx"].asInt();
            const int code = row["code"].asInt();
            const int buykind = row["buykind"].asInt();
            EXPECT_TRUE(codeByIdx.emplace(idx, code).second) << where << "idx " << idx << " twice in the kind";
            EXPECT_TRUE(products.insert(idx).second) << where << "idx " << idx << " is another kind's product";
            EXPECT_FALSE(reserved(idx)) << where << "idx " << idx << " is a number the server keeps";
            EXPECT_TRUE(items.count(code)) << where << "code " << code << " is no item";
            EXPECT_GE(row["count"].asInt(), 1) << where << "gives nothing";
            EXPECT_GE(row["percent"].asInt(), 1) << where << "costs nothing";
            EXPECT_FALSE(row["explain"].asString().empty()) << where << "no product name";
            const bool realMoneyBait = buykind == 3 && code >= 1109 && code <= 1111;
            bool allowed = false;
            switch (kind) {
            case 0: case 4: allowed = buykind == 0 || buykind == 1 || realMoneyBait; break;
            case 2: allowed = buykind == 3; break;
            case 8: allowed = buykind == 2; break;
            case 9: allowed = buykind == 4; break;
            default: allowed = buykind == 0 || buykind == 1; break;
            }
            EXPECT_TRUE(allowed) << where << "buykind " << buykind << " cannot be paid in this kind";
        }
        for (const auto& [idx, code] : codeByIdx) codesByCell[name].push_back(code);
    }
    // The cells the game jumps to, counted in ascending idx.
    const std::vector<int>& gitem = codesByCell["GItem"];
    ASSERT_GT(gitem.size(), 30u) << file << " GItem is too short for the item pickers";
    EXPECT_EQ(gitem[0], 1138) << file << " GItem cell 0 (golf item popup)";
    EXPECT_EQ(gitem[2], 1139) << file << " GItem cell 2 (golf item popup)";
    EXPECT_EQ(gitem[4], 1140) << file << " GItem cell 4 (golf item popup)";
    EXPECT_EQ(gitem[25], 1150) << file << " GItem cell 25 (Catch item picker)";
    EXPECT_EQ(gitem[28], 1151) << file << " GItem cell 28 (Catch item picker)";
    EXPECT_EQ(gitem[30], 1152) << file << " GItem cell 30 (Catch item picker)";
    const int slotItem = gitem[9];
    EXPECT_TRUE((slotItem >= 1142 && slotItem <= 1149) || (slotItem >= 1153 && slotItem <= 1158))
        << file << " GItem cell 9 (Bomb and Reefstorm pickers) holds " << slotItem;
    ASSERT_GT(codesByCell["GBait"].size(), 4u);
    EXPECT_EQ(codesByCell["GBait"][4], 1039) << file << " GBait cell 4 (premium roulette, too few tickets)";
    EXPECT_GE(codesByCell["Pearl"].size(), 5u) << file << " Pearl needs the five priced purchases";
    for (int code : codesByCell["Gold"]) EXPECT_EQ(code, 1001) << file << " Gold sells something else";
}

TEST_F(ResDataTables, FishTableFillsEveryGradeAndNamesEveryFish) {
    const std::string file = "Data/fishdata.json";
    const Json::Value rows = load(file)["FishData"];
    std::map<int, int> fishPerGrade;
    std::set<int> codes;
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        const Json::Value& row = rows[r];
        const std::string where = at(file, "FishData", r);
        const int code = row["code"].asInt();
        const int grade = row["grade"].asInt();
        EXPECT_TRUE(codes.insert(code).second) << where << "code " << code << " twice";
        EXPECT_TRUE(grade >= 1 && grade <= 9) << where << "grade " << grade;
        if (grade <= 7) {
            // The play modes sort fish into grades by code / 1000; the book shows the grade field.
            EXPECT_EQ(code / 1000, grade) << where << "code " << code << " is not of grade " << grade;
            EXPECT_GT(row["minsize"].asInt(), 0) << where << "no size";
            EXPECT_GT(row["spw"].asInt(), 0) << where << "no weight";
            EXPECT_GT(row["exp"].asInt(), 0) << where << "no experience";
            EXPECT_GT(row["salemoney"].asInt(), 0) << where << "no sale value";
            ++fishPerGrade[grade];
        } else {
            EXPECT_GE(code, 8000) << where << "a catch of grade " << grade << " in a fish grade's codes";
        }
        EXPECT_LE(row["minsize"].asInt(), row["maxsize"].asInt()) << where << "sizes reversed";
        EXPECT_TRUE(row["effect"].asInt() >= 1 && row["effect"].asInt() <= 3) << where << "result layer";
        EXPECT_GE(row["imageNum"].asInt(), 1) << where << "no picture";
        const int eyes = row["eyecount"].asInt();
        EXPECT_GE(eyes, 0) << where;
        for (int n = 1; n <= eyes; ++n)
            EXPECT_TRUE(row.isMember("eyex" + std::to_string(n)) && row.isMember("eyey" + std::to_string(n)))
                << where << "eye " << n << " missing";
    }
    for (int grade = 1; grade <= 7; ++grade) {
        EXPECT_GE(fishPerGrade[grade], 1) << file << " has no fish of grade " << grade;
        EXPECT_LE(fishPerGrade[grade], 1000) << file << " grade " << grade << " is too large to draw from";
    }
    for (const std::string& lang : kLanguages) {
        const std::string names = "Data/" + lang + "/fishdata.json";
        const Json::Value list = load(names)["FishData"];
        std::set<int> named;
        for (Json::ArrayIndex r = 0; r < list.size(); ++r) {
            const int code = list[r]["code"].asInt();
            EXPECT_TRUE(codes.count(code)) << at(names, "FishData", r) << "code " << code << " is no fish";
            EXPECT_TRUE(named.insert(code).second) << at(names, "FishData", r) << "code " << code << " twice";
            EXPECT_FALSE(list[r]["name"].asString().empty()) << at(names, "FishData", r) << "no name";
        }
        EXPECT_EQ(named, codes) << names << " does not name every fish";
    }
}

TEST_F(ResDataTables, FishBookAndFishingGroundsListKnownFish) {
    std::map<int, int> gradeOf;
    const Json::Value fish = load("Data/fishdata.json")["FishData"];
    for (const Json::Value& row : fish) gradeOf[row["code"].asInt()] = row["grade"].asInt();

    const std::string book = "Data/fishbook.json";
    const Json::Value books = load(book);
    for (int b = 1; b <= 7; ++b) {
        const std::string group = "Group" + std::to_string(b);
        ASSERT_TRUE(books.isMember(group)) << book << " has no " << group;
        const Json::Value& rows = books[group];
        EXPECT_GE(rows.size(), 1u) << book << " " << group << " is empty";
        std::set<int> keys;
        for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
            const int code = rows[r]["fishcode"].asInt();
            EXPECT_TRUE(keys.insert(rows[r]["idx"].asInt()).second) << at(book, group, r) << "idx twice";
            EXPECT_TRUE(gradeOf.count(code) && gradeOf[code] <= 7) << at(book, group, r) << "fish " << code;
        }
    }

    const std::string grounds = "Data/fisherydata.json";
    const Json::Value fishery = load(grounds);
    for (int g = 1; g <= 4; ++g) {
        const std::string name = "Fishery" + std::to_string(g);
        ASSERT_TRUE(fishery.isMember(name)) << grounds << " has no " << name;
        const Json::Value& rows = fishery[name];
        EXPECT_GE(rows.size(), 10u) << grounds << " " << name << " is too plain";
        int total = 0;
        for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
            EXPECT_TRUE(gradeOf.count(rows[r]["code"].asInt())) << at(grounds, name, r) << "no such fish";
            EXPECT_GE(rows[r]["percent"].asInt(), 1) << at(grounds, name, r) << "never bites";
            total += rows[r]["percent"].asInt();
        }
        EXPECT_LE(total, 100) << grounds << " " << name << " shares more than 100 percent";
    }
}

TEST_F(ResDataTables, QuestsHaveTextsTargetsAndRewards) {
    const std::string file = "Data/questdata.json";
    const Json::Value rows = load(file)["QuestData"];
    const std::set<int> items = itemIds();
    std::map<std::string, Json::Value> texts;
    for (const std::string& lang : kLanguages) texts[lang] = load("Data/" + lang + "/questdata.json")["QuestData"];
    std::map<int, int> preOf;
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        const Json::Value& q = rows[r];
        const std::string where = at(file, "QuestData", r);
        const int idx = q["idx"].asInt();
        // The claim button's tag is 9000 + idx and only tags up to 9900 claim.
        EXPECT_TRUE(idx >= 1 && idx <= 900) << where << "idx " << idx;
        EXPECT_TRUE(preOf.emplace(idx, q["preidx"].asInt()).second) << where << "idx " << idx << " twice";
        EXPECT_TRUE(q["kind"].asInt() >= 0 && q["kind"].asInt() <= 44) << where << "kind " << q["kind"].asInt();
        EXPECT_GE(q["targetcount"].asInt(), 1) << where << "no target";
        // A quest after another advances only in states 0 and 1.
        if (q["preidx"].asInt() > 0) {
            EXPECT_LE(q["state"].asInt(), 1) << where << "would never advance";
        }
        const int first = q["rewardkind"].asInt();
        EXPECT_TRUE(items.count(first)) << where << "first reward " << first << " is no item";
        EXPECT_FALSE(first >= 1005 && first <= 1009) << where << "a first reward the quest popup cannot pay";
        EXPECT_GE(q["rewardcount"].asInt(), 1) << where << "first reward of nothing";
        for (const char* suffix : {"1", "2", "3"}) {
            const int kind = q[std::string("rewardkind") + suffix].asInt();
            if (kind > 0) {
                EXPECT_TRUE(items.count(kind)) << where << "reward " << kind << " is no item";
                EXPECT_GE(q[std::string("rewardcount") + suffix].asInt(), 1) << where << "reward of nothing";
            }
        }
        for (const std::string& lang : kLanguages) {
            const int textnum = q["textnum"].asInt();
            const Json::Value& list = texts[lang];
            ASSERT_TRUE(textnum >= 1 && textnum <= static_cast<int>(list.size()))
                << where << "textnum " << textnum << " outside Data/" << lang << "/questdata.json";
            EXPECT_FALSE(list[textnum - 1]["title"].asString().empty()) << where << lang << " title";
            EXPECT_FALSE(list[textnum - 1]["explain"].asString().empty()) << where << lang << " explanation";
        }
    }
    for (const auto& [idx, pre] : preOf) {
        EXPECT_TRUE(pre <= 0 || preOf.count(pre)) << file << " quest " << idx << " follows the missing " << pre;
        int steps = 0;  // a chain that loops would hide all its quests
        for (int p = pre; p > 0 && steps <= static_cast<int>(preOf.size()); p = preOf.count(p) ? preOf[p] : 0) ++steps;
        EXPECT_LE(steps, static_cast<int>(preOf.size())) << file << " quest " << idx << " is in a loop";
    }
}

TEST_F(ResDataTables, RewardCardsGiveOneOrTwoItemsADay) {
    const std::set<int> items = itemIds();
    for (const auto& [file, days] : {std::pair<std::string, Json::ArrayIndex>{"Data/attendreward.json", 28},
                                     std::pair<std::string, Json::ArrayIndex>{"Data/firstreward.json", 7}}) {
        const Json::Value rows = load(file)["DataValue"];
        ASSERT_EQ(rows.size(), days) << file;
        for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
            const Json::Value& row = rows[r];
            const std::string where = at(file, "DataValue", r);
            EXPECT_EQ(row["idx"].asUInt(), r + 1) << where << "not the day of its place";
            // The loader counts the pairs from the number of members: extra members would add a pair.
            std::vector<std::string> keys = row.getMemberNames();
            std::sort(keys.begin(), keys.end());
            const std::vector<std::string> one = {"code", "count", "idx"};
            const std::vector<std::string> two = {"code", "code1", "count", "count1", "idx"};
            EXPECT_TRUE(keys == one || keys == two) << where << "members other than idx and one or two pairs";
            for (const char* suffix : {"", "1"}) {
                if (!row.isMember(std::string("code") + suffix)) continue;
                EXPECT_TRUE(items.count(row[std::string("code") + suffix].asInt())) << where << "no such item";
                EXPECT_GE(row[std::string("count") + suffix].asInt(), 1) << where << "gives nothing";
            }
        }
    }
}

TEST_F(ResDataTables, GolfCoursesHaveFivePlayableHoles) {
    const std::string file = "Data/golftarget.json";
    const Json::Value golf = load(file);
    // The loader names member i "Level" + (i / 5 + 1) + "_" + (i % 5 + 1) and keeps the first 20.
    ASSERT_EQ(golf.size(), 20u) << file << " must hold four courses of five holes";
    for (int course = 1; course <= 4; ++course) {
        for (int hole = 1; hole <= 5; ++hole) {
            const std::string name = "Level" + std::to_string(course) + "_" + std::to_string(hole);
            ASSERT_TRUE(golf.isMember(name)) << file << " has no " << name;
            const Json::Value& targets = golf[name];
            ASSERT_GE(targets.size(), 1u) << file << " " << name << " has no target";
            for (Json::ArrayIndex r = 0; r < targets.size(); ++r) {
                const Json::Value& t = targets[r];
                const std::string where = at(file, name, r);
                // A target of HP 0 would turn a miss into a clear.
                EXPECT_GE(t["HP"].asInt(), 1) << where << "HP";
                EXPECT_GT(t["TargetWidth"].asDouble(), 0) << where << "no width";
                EXPECT_GT(t["TargetHeight"].asDouble(), 0) << where << "no height";
                EXPECT_TRUE(t["xPos"].asInt() > 0 && t["xPos"].asInt() < 800) << where << "off the course";
                EXPECT_TRUE(t["yPos"].asInt() >= 250 && t["yPos"].asInt() <= 440) << where << "off the course";
                // A moving target steps on frames that are a multiple of its speed.
                if (t["MoveState"].asInt() == 1) {
                    EXPECT_GE(t["MoveSpeed"].asInt(), 1) << where << "moves at speed 0";
                }
                if (t["DefenceCheck"].asInt() == 1) {
                    EXPECT_GE(t["ExeTime"].asInt(), 1) << where << "shield time";
                    EXPECT_GE(t["UnExeTime"].asInt(), 1) << where << "open time";
                }
            }
        }
    }
}

TEST_F(ResDataTables, LevelTableCoversEveryLevelUpToFifty) {
    const std::string file = "Data/level.json";
    const Json::Value rows = load(file)["DataValue"];
    // Levels up to 50 read row level + 1, higher levels row 51.
    ASSERT_GE(rows.size(), 51u) << file;
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r]["lv"].asUInt(), r + 1) << at(file, "DataValue", r) << "not the level of its place";
        if (r >= 1) {
            EXPECT_GT(rows[r]["exp"].asInt(), 0) << at(file, "DataValue", r) << "no experience";
        }
        if (r >= 2) {
            EXPECT_GT(rows[r]["exp"].asInt(), rows[r - 1]["exp"].asInt()) << at(file, "DataValue", r) << "not rising";
        }
    }
}

}  // namespace

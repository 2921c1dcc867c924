/*
 * Feeds fixture files to the server and checks what it makes of them. Broken files, written one at
 * a time into a temporary folder, must be refused with an error that gives the file and the place
 * in it, and a refused load must leave the earlier tables in use. The shipped fixtures are then
 * read back as the game reads them: log in, ask objecteffect for a type, split each OBJ_EFFECT
 * text with server::readDesignEffect. The last test needs no server and compares the shipped files
 * with their generator script.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "server/DesignTables.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using DesignTest = ServerTest;

// An absent key gives -9999 and text that is no number gives 0 from atoi, so both fail the
// greater-than-zero checks below, and neither can pass for the expected 100 or 1002.
int readerInt(const std::map<std::string, std::string>& effect, const std::string& key) {
    auto found = effect.find(key);
    return found == effect.end() ? -9999 : std::atoi(found->second.c_str());
}

TEST_F(DesignTest, BadFixtureShapesAreRefusedNamingTheFileAndPlace) {
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        const char* place;  // part of the error
    };
    // Where two entries clash, the place is that of the later one: the second product with id 5 is
    // reported as products[1], the second equal slot as boxes[0].slots[1]. A problem with one
    // value goes down to its key, as in records[0].effect.01_fishery1.
    const Case cases[] = {
        {"a key with =", "design.json",
         R"({"records": [{"type": 17, "id": "x", "effect": "{01_fishery1=1=2}"}]})", "records[0]"},
        {"no braces", "design.json", R"({"records": [{"type": 17, "id": "x", "effect": "01_fishery1=1"}]})",
         "records[0]"},
        {"a value holding , and blank", "design.json",
         R"({"records": [{"type": 91, "id": "x", "effect": {"00_idx": "1", "01_ko_title": "a, b"}}]})",
         "records[0]"},
        {"half a row", "design.json",
         R"({"records": [{"type": 20, "id": "x", "effect": {"001_code": "1001", "001_percent": "5", "002_code": "1"}}]})",
         "records[0]"},
        {"a missing fixed key", "design.json",
         R"({"records": [{"type": 33, "id": "x", "effect": {"01_initlv": "0"}}]})", "records[0]"},
        {"an id with a blank", "design.json", R"({"records": [{"type": 17, "id": "a b", "effect": "{}"}]})",
         "records[0]"},
        {"records not a list", "design.json", R"({"records": {"type": 17}})", "records"},
        {"an entry not an object", "design.json", R"({"records": [1]})", "records[0]"},
        {"a type out of range", "design.json",
         R"({"records": [{"type": 99999999999, "id": "x", "effect": "{}"}]})", "records[0].type"},
        {"a nested effect value", "design.json",
         R"({"records": [{"type": 17, "id": "x", "effect": {"01_fishery1": {"a": 1}}}]})",
         "records[0].effect.01_fishery1"},
        {"nested too deep", "design.json", std::string(200, '[') + std::string(200, ']'), "line 1"},
        {"not JSON", "design.json", "{records", "line 1"},
        {"a product id twice", "pointshop.json",
         R"({"products": [{"id": 5, "type": 0}, {"id": 5, "type": 1}]})", "products[1]"},
        {"an unknown limit", "pointshop.json", R"({"products": [{"id": 5, "type": 9, "limit": "twice"}]})",
         "products[0].limit"},
        {"a run box of six slots", "boxes.json",
         R"({"boxes": [{"name": "BarN", "costItem": 1004, "cost": 1, "slots": [{"id": 1, "count": 1, "rate": 1},
            {"id": 1, "count": 2, "rate": 1}, {"id": 1, "count": 3, "rate": 1}, {"id": 1, "count": 4, "rate": 1},
            {"id": 1, "count": 5, "rate": 1}, {"id": 1, "count": 6, "rate": 1}]}]})",
         "boxes[0].slots"},
        {"two slots of one pair", "boxes.json",
         R"({"boxes": [{"name": "BarN", "costItem": 1004, "cost": 1, "slots": [{"id": 1001, "count": 5, "rate": 1},
            {"id": 1001, "count": 5, "rate": 2}]}]})",
         "boxes[0].slots[1]"},
        {"a notice title with a blank", "events.json",
         R"({"events": [{"category": 1, "idx": 1, "title": "a b"}]})", "events[0].title"},
        {"a coupon time", "coupons.json",
         R"({"coupons": [{"code": "A", "from": "tomorrow", "grants": [{"id": 1001, "count": 1}]}]})",
         "coupons[0].from"},
        {"an item of the wrong shape", "accounts.json",
         R"({"accounts": [{"loginId": "g1", "items": [{"type": "x"}]}]})", "accounts[0].items[0]"},
        {"a period kind", "ranks.json", R"({"categories": [{"category": 2, "period": "yearly"}]})",
         "categories[0].period"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round empties the folder before writing its one file, so a bad file from the round
        // before cannot be the one refused.
        startServer();
        std::filesystem::remove_all(tempDir());
        std::filesystem::create_directories(tempDir());
        writeFile(c.file, c.text);
        std::string error;
        EXPECT_FALSE(m_server->loadFixtures(tempDir(), error));
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        // "PLACE: problem", or for text that does not read "line N: ..." / "line N, column M: ...".
        const bool named = error.find(std::string(c.place) + ":") != std::string::npos ||
                           error.find(std::string(c.place) + ",") != std::string::npos;
        EXPECT_TRUE(named) << error;
    }
}

// The shipped set goes in, the second load fails on its design.json, and type 33 must still answer
// its one record from the first set. A load that cleared the tables before it had checked the new
// files would fail here.
TEST_F(DesignTest, ARefusedSetLeavesTheTablesBeforeIt) {
    loadShippedFixtures();
    writeFile("design.json", R"({"records": [{"type": 17, "id": "x", "effect": "{bad}"}]})");
    std::string error;
    EXPECT_FALSE(m_server->loadFixtures(tempDir(), error));
    const std::string authId = login("g1");
    EXPECT_EQ(sendAs(authId, "objecteffect", {{"category", "1"}, {"value", "33"}}).rows.size(), 1u);
}

TEST_F(DesignTest, EveryShippedTypeReadsBackThroughTheClientsReader) {
    loadShippedFixtures();
    const std::string authId = login("g1");
    // Returns (OBJ_ID, effect) pairs in reply order. A vector keeps repeated ids apart and lets
    // records(n)[0] mean the first row; each call sends a new request.
    auto records = [&](int type) {
        Reply reply = sendAs(authId, "objecteffect", {{"category", "1"}, {"value", std::to_string(type)}});
        EXPECT_EQ(reply.error(), 0);
        std::vector<std::pair<std::string, std::map<std::string, std::string>>> out;
        for (const Attributes& row : reply.rows) {
            EXPECT_EQ(row.at("OBJ_TYPE"), std::to_string(type));
            std::map<std::string, std::string> effect;
            // emplace keeps the first value of a repeated key, so the sizes checked below count
            // distinct keys.
            for (const auto& [key, value] : server::readDesignEffect(row.at("OBJ_EFFECT")))
                effect.emplace(key, value);
            out.emplace_back(row.at("OBJ_ID"), effect);
        }
        return out;
    };
    // What the start-up asks for, and what it reads of each.
    for (int type : {90, 92}) {
        auto quests = records(type);
        // Without this an empty reply would skip the loop below and pass with nothing checked.
        ASSERT_FALSE(quests.empty()) << type;
        for (const auto& [id, effect] : quests) {
            EXPECT_EQ(effect.size(), 17u) << id;
            EXPECT_GT(readerInt(effect, "01_idx"), 0) << id;
            EXPECT_GT(readerInt(effect, "09_targetcount"), 0) << id;
        }
    }
    for (int type : {91, 93}) {
        for (const auto& [id, effect] : records(type)) {
            EXPECT_EQ(effect.size(), 11u) << id;
            EXPECT_FALSE(effect.at("03_en_title").empty()) << id;
        }
    }
    ASSERT_EQ(records(16).size(), 1u);
    EXPECT_EQ(records(16)[0].second.size(), 18u);
    EXPECT_EQ(readerInt(records(31)[0].second, "01_couponpoint"), 100);
    // This is a copy because the vector from records(33) dies at the end of the statement, and a
    // reference into it would dangle. at(0) throws on an empty reply, where [0] would be
    // undefined.
    const auto targets = records(33).at(0).second;
    for (const auto& [key, value] : targets) EXPECT_EQ(value, "0") << key;
    EXPECT_EQ(records(27)[0].second.size(), 14u) << "seven fish books";
    EXPECT_EQ(records(37)[0].second.size(), 40u);
    EXPECT_EQ(readerInt(records(37)[0].second, "405_id"), 1002);
    EXPECT_FALSE(records(32).empty());
    EXPECT_FALSE(records(18).empty());
    // The premium roulette table names the lobby wheel's slots, in order.
    auto roulette = records(30)[0].second;
    Reply wheel =
        sendAs(authId, "randomboxresult", {{"category", "1"}, {"count", "1"}, {"name", "roulette"}});
    // Three keys belong to each slot, so a wheel of 8 slots would need 24. Stopping here on a
    // mismatch keeps the loop from looking up slots the table does not have.
    ASSERT_EQ(roulette.size(), 3 * wheel.rows.size());
    for (size_t i = 0; i < wheel.rows.size(); ++i) {
        char key[32];
        // Slots count from 1 and are padded to two digits: row 0 looks up 01_ItemKind and row 9
        // looks up 10_ItemKind.
        std::snprintf(key, sizeof key, "%02zu_ItemKind", i + 1);
        EXPECT_EQ(roulette.at(key), wheel.rows[i].at("ITEM_ID")) << key;
    }
    std::set<std::string> grades;
    for (const auto& [id, effect] : records(29)) grades.insert(id);
    // Comparing sets ignores row order and folds repeated ids, so this pins which grades exist and
    // not how many records each has.
    EXPECT_EQ(grades, (std::set<std::string>{"normal", "bronze", "silver", "gold"}));
    EXPECT_EQ(records(28).size(), 6u);
    EXPECT_EQ(records(24).size(), 2u);
    // A type without records answers no rows; another category is not a design read.
    EXPECT_TRUE(records(95).empty());
    // Type 16 had one record under category 1 above, so the empty reply here comes from the
    // category.
    EXPECT_TRUE(sendAs(authId, "objecteffect", {{"category", "0"}, {"value", "16"}}).rows.empty());
}

// The shipped fixtures are written by server/fixtures/generate.py (from res/Data/store.json among
// others); a file edited by hand would be lost the next time they are written.
TEST(ShippedFixtures, AreWhatTheGeneratorWrites) {
    // The shell returns a non-zero status when python3 cannot be run, and the test is then skipped
    // rather than failed.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::string command = "python3 '" + sourceDir() + "/server/fixtures/generate.py' --check";
    EXPECT_EQ(std::system(command.c_str()), 0)
        << "server/fixtures differs from its generator: edit server/fixtures/generate.py and run it";
}

}  // namespace
}  // namespace servertest

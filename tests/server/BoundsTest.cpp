/*
 * Pushes limits on stored objects, item rows, replies and logged requests from both sides, then
 * checks the error codes and what is left stored. The tests of account and reply limits write
 * m_config first, then call startServer, then log in, so the limits are in place before the
 * account is used. Small helpers build request rows, and rowErrors reduces a reply to its codes.
 * Refusal is 10015 throughout, but objectdata reports it row by row while itemsdata refuses the
 * request as a whole. The last test drives a RequestLog directly, without a server.
 */
#include <gtest/gtest.h>

#include "server/Provisioning.h"
#include "server/RequestLog.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class BoundsTest : public ServerTest {};

// Object data of distinct keys, just within the 64 KiB a saved object may hold.
std::string wideData(const std::string& head, const std::string& keyPrefix) {
    std::string data = "{" + head;
    for (int i = 0;; ++i) {
        // Counting from 1000000 keeps the number seven digits wide, so with the prefix "k" each
        // piece is 12 bytes and no key repeats.
        std::string piece = ", " + keyPrefix + std::to_string(1000000 + i) + "=1";
        // The extra 1 reserves room for the closing brace. With the head "c_size=1" the loop stops
        // after 5460 pieces: 9 + 65520 + 1 = 65530 bytes, and one more piece would pass 65536.
        if (data.size() + piece.size() + 1 > 64 * 1024) break;
        data += piece;
    }
    return data + "}";
}

// Operator "1" creates an object; the tests below write rows with "3" (replace) and "2" (delete)
// by hand, because those also need the IDX the server gave out.
Attributes createRow(int type, const std::string& name, const std::string& data) {
    return {{"OBJECT_DATA", data}, {"OBJECT_NAME", name}, {"OBJECT_TYPE", std::to_string(type)}, {"operator", "1"}};
}

// For items, operator "1" adds the count to what the account already holds.
Attributes addItem(int id, int count) {
    return {{"itemattr", "0"},
            {"itemcount", std::to_string(count)},
            {"itemid", std::to_string(id)},
            {"itemtype", "1"},
            {"operator", "1"}};
}

// Keeps the reply's row order, so a code can be matched to the request row at the same position. A
// row without "error" makes at() throw and fails the test.
std::vector<std::string> rowErrors(const Reply& reply) {
    std::vector<std::string> errors;
    for (const Attributes& row : reply.rows) errors.push_back(row.at("error"));
    return errors;
}

TEST_F(BoundsTest, EachAccountsObjectsStayWithinTheirCountAndBytes) {
    const auto provisioned = server::Provisioning::defaultObjects();
    int64_t provisionedBytes = 0;
    for (const auto& object : provisioned) provisionedBytes += static_cast<int64_t>(object.data.size());
    // Provisioned objects count towards both limits, so they are measured first and the test's own
    // allowance is put on top: two more objects and 102400 more bytes.
    m_config.maxObjectsPerAccount = static_cast<int>(provisioned.size()) + 2;
    m_config.maxObjectBytesPerAccount = provisionedBytes + 100 * 1024;
    startServer();
    std::string authId = login("g-bounds");
    const std::string small = "{c_size=10}";
    // The third row fails on the count alone, as three objects of 11 bytes are far below the byte
    // limit.
    Reply created = sendAs(authId, "objectdata", {},
                           {createRow(1000, "1001", small), createRow(1000, "1002", small),
                            createRow(1000, "1003", small)});
    EXPECT_EQ(rowErrors(created), (std::vector<std::string>{"0", "0", "10015"}));
    // A replace that stays within, and a delete that makes room.
    const std::string firstIdx = created.rows[0].at("IDX");
    // Rows take effect in order. The delete brings the count back to one, so the last create has a
    // free place and can fail only on bytes: 65530 + 65530 = 131060, above 102400.
    Reply changed = sendAs(authId, "objectdata", {},
                           {{{"IDX", firstIdx}, {"OBJECT_DATA", wideData("c_size=1", "k")}, {"OBJECT_NAME", "1001"},
                             {"OBJECT_TYPE", "1000"}, {"operator", "3"}},
                            {{"IDX", created.rows[1].at("IDX")}, {"operator", "2"}},
                            createRow(1000, "1004", wideData("c_size=2", "k"))});
    // Two objects of 64 KB are beyond the 100 KB this account may add.
    EXPECT_EQ(rowErrors(changed), (std::vector<std::string>{"0", "0", "10015"}));
    // The shrinking row has to come first. It leaves 11 bytes in use, and the create then fits
    // with 11 + 65530 = 65541.
    Reply smaller = sendAs(authId, "objectdata", {},
                           {{{"IDX", firstIdx}, {"OBJECT_DATA", small}, {"OBJECT_NAME", "1001"},
                             {"OBJECT_TYPE", "1000"}, {"operator", "3"}},
                            createRow(1000, "1004", wideData("c_size=2", "k"))});
    EXPECT_EQ(rowErrors(smaller), (std::vector<std::string>{"0", "0"}));
    // Another account has bounds of its own.
    std::string other = login("g-other");
    EXPECT_EQ(rowErrors(sendAs(other, "objectdata", {}, {createRow(1000, "1001", wideData("c_size=3", "k"))})),
              (std::vector<std::string>{"0"}));
}

TEST_F(BoundsTest, EachAccountsItemRowsStayWithinOneReply) {
    m_config.maxItemRowsPerAccount = static_cast<int>(server::Provisioning::defaultItems().size()) + 1;
    startServer();
    std::string authId = login("g-items");
    // Item 1001 is not among the default items, so this takes the one spare row.
    EXPECT_EQ(sendAs(authId, "itemsdata", {}, {addItem(1001, 5)}).error(), 0);
    // Item 1002 would need a second new row. The whole request is refused, including the 5 of item
    // 1001 that would have fitted.
    EXPECT_EQ(sendAs(authId, "itemsdata", {}, {addItem(1001, 5), addItem(1002, 1)}).error(), 10015);
    // A full account can still add to an item it holds, since no new row is needed. The total read
    // below is 5 + 5 = 10; 15 would mean that the refused request had been partly applied.
    EXPECT_EQ(sendAs(authId, "itemsdata", {}, {addItem(1001, 5)}).error(), 0);
    auto rows = sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "1001"}}).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("ITEM_CNT"), "10");
}

TEST_F(BoundsTest, RepliesBeyondTheirBoundsAreRefusedAndChangeNothing) {
    m_config.maxReplyRows = 5;
    m_config.maxReplyBytes = 1000;
    startServer();
    std::string authId = login("g-replies");
    // The value 0 asks for the whole inventory, another value for that one item.
    const auto items = [&](int id) { return sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", std::to_string(id)}}); };
    EXPECT_EQ(items(0).error(), 10015);  // eleven rows
    EXPECT_EQ(items(1026).error(), 0);
    EXPECT_EQ(sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "13"}}).error(), 10015);  // ten tanks
    EXPECT_EQ(sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "3"}}).error(), 0);
    // Six rows for one item would add a single inventory row, yet the reply would need six rows
    // against a limit of five. The empty lookup afterwards shows that the refusal came before
    // anything was credited.
    std::vector<Attributes> six(6, addItem(2001, 1));
    EXPECT_EQ(sendAs(authId, "itemsdata", {}, six).error(), 10015);
    EXPECT_TRUE(items(2001).rows.empty());
}

TEST_F(BoundsTest, WideListObjectsAreCheckedWhole) {
    std::string authId = login("g-wide");
    struct Case {
        int type;
        const char* name;
        std::string head;
        const char* error;
    };
    // The cases share the same kind of padding, so acceptance turns on the type, name and head.
    // For example, "friendaccept2" claims a count of 0 but carries an entry 01_name, and is
    // refused.
    const Case cases[] = {
        {51, "friendaccept", "00_count=0", "0"},
        {52, "friendrequest", "00_count=1", "10015"},
        {54, "recommend", "00_Count=0", "0"},
        {55, "GetPointList", "000_Count=0", "0"},
        {56, "UsePointList", "000_Count=11", "10015"},
        {51, "friendaccept2", "00_count=0, 01_name=cat", "10015"},
        {54, "recommend2", "00_Count=1, 00001_UserId=g1", "0"},
    };
    std::vector<Attributes> rows;
    for (const Case& c : cases) {
        std::string data = wideData(c.head, "k");
        // Rules out plain size as the cause of a refusal.
        ASSERT_LE(data.size(), 64u * 1024);
        rows.push_back({{"OBJECT_DATA", data},
                        {"OBJECT_NAME", c.name},
                        {"OBJECT_TYPE", std::to_string(c.type)},
                        {"operator", "1"}});
    }
    // The request itself succeeds even though some rows fail; their codes stand in the rows.
    Reply reply = sendAs(authId, "objectdata", {}, rows);
    ASSERT_EQ(reply.error(), 0) << reply.status;
    ASSERT_EQ(reply.rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(reply.rows[i].at("error"), cases[i].error) << i;
        EXPECT_EQ(reply.rows[i].at("OBJECT_NAME"), cases[i].name) << i;
    }
    auto stored = sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "55"}}).rows;
    ASSERT_FALSE(stored.empty());
    // Index 3 is the "GetPointList" case. Comparing the full text shows that nothing was cut off
    // or reordered on the way in and out.
    EXPECT_EQ(stored[0].at("OBJECT_DATA"), rows[3].at("OBJECT_DATA"));
}

TEST(RequestLogBound, KeepsWithinItsByteBudget) {
    server::RequestLog log;
    log.setEnabled(true);
    log.setByteLimit(1024 * 1024);
    for (int i = 0; i < 100; ++i) {
        server::RequestLogEntry entry;
        entry.method = "objectdata";
        entry.body = std::string(200 * 1024, 'b');
        entry.reply = std::string(1000, 'r');
        entry.rows.push_back({{"OBJECT_DATA", std::string(30 * 1024, 'd')}});
        log.add(std::move(entry));
        // Checked after every add, so the log may not exceed its budget even for a while. The row
        // data alone would come to 100 * 30 KiB = 3000 KiB, which forces older entries out.
        EXPECT_LE(log.bytes(), 1024u * 1024);
    }
    auto entries = log.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_LT(entries.size(), 100u);
    // Sequence numbers start at 1 and keep counting when entries are dropped.
    EXPECT_EQ(entries.back().sequence, 100u);  // the newest are kept
    // A long body keeps its start and says how long it was; a short reply stays whole.
    EXPECT_EQ(entries.back().body.rfind(std::string(server::RequestLog::kMaxTextBytes, 'b'), 0), 0u);
    EXPECT_NE(entries.back().body.find("(204800 bytes)"), std::string::npos);
    EXPECT_EQ(entries.back().reply.size(), 1000u);
    EXPECT_EQ(entries.back().rows.at(0).at("OBJECT_DATA").size(), 30u * 1024);
    // Lowering the limit trims at once, without waiting for the next add.
    log.setByteLimit(0);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(log.bytes(), 0u);
}

}  // namespace
}  // namespace servertest

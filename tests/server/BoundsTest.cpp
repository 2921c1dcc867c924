#include <gtest/gtest.h>

#include "server/RequestLog.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class BoundsTest : public ServerTest {};

// Object data of distinct keys, just within the 64 KiB a saved object may hold.
std::string wideData(const std::string& head, const std::string& keyPrefix) {
    std::string data = "{" + head;
    for (int i = 0;; ++i) {
        std::string piece = ", " + keyPrefix + std::to_string(1000000 + i) + "=1";
        if (data.size() + piece.size() + 1 > 64 * 1024) break;
        data += piece;
    }
    return data + "}";
}

TEST_F(BoundsTest, WideListObjectsAreCheckedWhole) {
    std::string authId = login("g-wide");
    struct Case {
        int type;
        const char* name;
        std::string head;
        const char* error;
    };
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
        ASSERT_LE(data.size(), 64u * 1024);
        rows.push_back({{"OBJECT_DATA", data},
                        {"OBJECT_NAME", c.name},
                        {"OBJECT_TYPE", std::to_string(c.type)},
                        {"operator", "1"}});
    }
    Reply reply = sendAs(authId, "objectdata", {}, rows);
    ASSERT_EQ(reply.error(), 0) << reply.status;
    ASSERT_EQ(reply.rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(reply.rows[i].at("error"), cases[i].error) << i;
        EXPECT_EQ(reply.rows[i].at("OBJECT_NAME"), cases[i].name) << i;
    }
    auto stored = sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "55"}}).rows;
    ASSERT_FALSE(stored.empty());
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
        EXPECT_LE(log.bytes(), 1024u * 1024);
    }
    auto entries = log.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_LT(entries.size(), 100u);
    EXPECT_EQ(entries.back().sequence, 100u);  // the newest are kept
    // A long body keeps its start and says how long it was; a short reply stays whole.
    EXPECT_EQ(entries.back().body.rfind(std::string(server::RequestLog::kMaxTextBytes, 'b'), 0), 0u);
    EXPECT_NE(entries.back().body.find("(204800 bytes)"), std::string::npos);
    EXPECT_EQ(entries.back().reply.size(), 1000u);
    EXPECT_EQ(entries.back().rows.at(0).at("OBJECT_DATA").size(), 30u * 1024);
    log.setByteLimit(0);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(log.bytes(), 0u);
}

}  // namespace
}  // namespace servertest

#include <gtest/gtest.h>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// A session's last use lives in memory and reaches the file lazily, so that a request that only
// reads writes nothing. No maintenance thread here: the uses are written when a server closes.
class SessionUseTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        m_config.maintenanceMs = 0;
        m_path = tempDir() + "/server.sqlite3";
        startServer(m_path);
    }
    int64_t commits() { return m_server->testControl().loggedCommits(); }
    std::string m_path;
};

TEST_F(SessionUseTest, ReadOnlyRequestsWriteNothing) {
    std::string authId = login("g1");
    const int64_t afterLogin = commits();
    EXPECT_GT(afterLogin, 0);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
    EXPECT_EQ(sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "13"}}).rows.size(), 10u);
    EXPECT_EQ(
        sendAs(authId, "userinfo", {}, {{{"category", "0"}, {"name", " "}, {"option", "-1"}}}).rows.size(),
        1u);
    EXPECT_EQ(
        sendAs(authId, "gameinfo", {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}})
            .error(),
        0);
    const auto take = [&](const char* op) {
        return sendAs(authId, "itemsdata", {},
                      {{{"itemattr", "0"},
                        {"itemcount", "5"},
                        {"itemid", "1001"},
                        {"itemtype", "1"},
                        {"operator", op}}})
            .error();
    };
    // A refused write changes nothing either.
    EXPECT_EQ(take("2"), 10015);
    EXPECT_EQ(commits(), afterLogin);
    // Nor does a new session of a known account: it reaches the file with the next write of pending
    // sessions (here, when the server closes).
    std::string again = login("g1");
    EXPECT_EQ(sendAs(again, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
    EXPECT_EQ(commits(), afterLogin);
    EXPECT_EQ(take("1"), 0);
    EXPECT_EQ(commits(), afterLogin + 1);
    startServer(m_path);
    EXPECT_EQ(sendAs(again, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
}

TEST_F(SessionUseTest, LastUseKeptInMemoryOutlivesARestart) {
    std::string authId = login("g1");
    const auto items = [&] {
        return sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error();
    };
    // Idle time 2 h: used after 90 min, and 90 min after that across a restart, it is still live.
    m_clock.advance(90 * 60 * 1000);
    EXPECT_EQ(items(), 0);
    startServer(m_path);
    m_clock.advance(90 * 60 * 1000);
    EXPECT_EQ(items(), 0);
    // Idle past the time, it ends; ended, it stays ended after a restart.
    m_clock.advance(121 * 60 * 1000);
    EXPECT_EQ(items(), 10003);
    startServer(m_path);
    EXPECT_EQ(items(), 10003);
}

TEST_F(SessionUseTest, EndedSessionsAreGoneFromMemoryToo) {
    const auto items = [&](const std::string& authId) {
        return sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error();
    };
    std::vector<std::string> sessions;
    for (int i = 0; i < 3; ++i) {
        sessions.push_back(login("g1"));
        m_clock.advance(1);
    }
    for (const std::string& authId : sessions) EXPECT_EQ(items(authId), 0);
    m_server->testControl().expireSession(sessions[0]);
    EXPECT_EQ(items(sessions[0]), 10003);
    // Beyond the cap, the oldest go, though just used: those in the file first, then those not yet.
    startServer(m_path);
    for (int i = 0; i < 2; ++i) {
        sessions.push_back(login("g1"));
        m_clock.advance(1);
    }
    m_server->testControl().setSessionCap(2);
    std::string last = login("g1");
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(items(sessions[i]), 10003) << i;
    EXPECT_EQ(items(sessions[4]), 0);
    EXPECT_EQ(items(last), 0);
    startServer(m_path);
    m_server->testControl().setSessionCap(1);
    EXPECT_EQ(items(sessions[4]), 0);
    last = login("g1");
    EXPECT_EQ(items(sessions[4]), 10003);
    EXPECT_EQ(sendAs(last, "userdropout").error(), 0);
    EXPECT_EQ(items(last), 10003);
}

}  // namespace
}  // namespace servertest

/*
 * Drives the ranking requests through the in-process server and checks what comes back: scores are
 * posted with ranksdata, boards are read with ranksinfo, and the time left in a period with
 * rankextra. Time is the shared state behind the tests: ties, registration times and period ends
 * follow the manual clock, so moving it between requests is what makes a board reorder or roll
 * over. A jump of days also outlives the sessions, which is why the period tests log in again
 * before they ask. One test edits the database file between two server runs to plant a period end
 * that no clock would give.
 */
#include <gtest/gtest.h>

#include "server/Database.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// Both request helpers go through sendAs, so a score and a board take the same encoded path as a
// client's. Account numbers follow the order of login on a fresh database: the first is 1000001.
class RankTest : public ServerTest {
protected:
    // The score travels as text, so that a test can send one no integer type holds; the operator
    // defaults to "0", the one that sets a score.
    Reply setScore(const std::string& authId, int type, const std::string& point,
                   const std::string& op = "0") {
        return sendAs(authId, "ranksdata", {},
                      {{{"operator", op}, {"rankpoint", point}, {"ranktype", std::to_string(type)}}});
    }
    Reply board(const std::string& authId, int category, int type, int pos = 0, int count = 10) {
        Attributes params{{"category", std::to_string(category)}, {"type", std::to_string(type)}};
        // Only the list categories, 0 for the current period and 100 for the last one, carry a
        // window; for any other category pos and count are left out of the request.
        if (category == 0 || category == 100) {
            params["pos"] = std::to_string(pos);
            params["count"] = std::to_string(count);
        }
        return sendAs(authId, "ranksinfo", params);
    }
    // Joins account and place into one string per row, such as "1000002@1", so that a single
    // comparison checks who is listed, in what order and with what rank.
    static std::vector<std::string> seqs(const Reply& reply) {
        std::vector<std::string> out;
        for (const Attributes& row : reply.rows) out.push_back(row.at("AUTH_SEQ") + "@" + row.at("RANK"));
        return out;
    }
};

TEST_F(RankTest, ScoresAreSetNotAddedAndBoardsOrderTiesByTimeThenSeq) {
    const std::string a = login("ga"), b = login("gb"), c = login("gc"), d = login("gd");
    ASSERT_EQ(setScore(a, 1, "100").error(), 0);
    ASSERT_EQ(setScore(a, 1, "70").error(), 0);  // set, not add
    m_clock.advance(1000);
    ASSERT_EQ(setScore(b, 1, "90").error(), 0);
    ASSERT_EQ(setScore(c, 1, "90").error(), 0);  // same score, same time: the lower seq first
    m_clock.advance(1000);
    ASSERT_EQ(setScore(d, 1, "90").error(), 0);  // same score, later
    Reply all = board(a, 0, 1);
    ASSERT_EQ(all.error(), 0);
    EXPECT_EQ(all.param("MAXCOUNT"), "4");
    // The first login scored 70 and comes last in spite of being earliest. The three at 90 go by
    // time, then by number: 1000002 and 1000003 share an instant, and 1000004 came a second later.
    EXPECT_EQ(seqs(all), (std::vector<std::string>{"1000002@1", "1000003@2", "1000004@3", "1000001@4"}));
    EXPECT_EQ(all.rows[3].at("RANK_POINT"), "70");
    EXPECT_FALSE(all.rows[0].count("LOGIN_ID")) << "a login id opens the account";
    // The second account scored one second after the start: 09:30:00.250 plus 1000 ms gives
    // 09:30:01.250.
    EXPECT_EQ(all.rows[0].at("REG_TIME"), "2024-05-20 09:30:01.250");

    // The window: pos is 0-based, count rows from there; the own row carries its place and MAXCOUNT.
    EXPECT_EQ(seqs(board(a, 0, 1, 1, 2)), (std::vector<std::string>{"1000003@2", "1000004@3"}));
    // Four rows take positions 0 to 3, so a window from 4 starts just past the end and is empty.
    EXPECT_TRUE(board(a, 0, 1, 4, 2).rows.empty());
    Reply own = board(d, 3, 1);
    EXPECT_EQ(seqs(own), (std::vector<std::string>{"1000004@3"}));
    EXPECT_EQ(own.param("MAXCOUNT"), "4");
    // No own row: zero rows, never an error.
    Reply none = board(a, 3, 5);
    EXPECT_EQ(none.error(), 0);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.param("MAXCOUNT"), "0");
}

TEST_F(RankTest, RequestsOutsideTheRulesAreRefusedOrAnswerNoRows) {
    const std::string a = login("ga");
    struct Case {
        const char* what;
        int type;
        std::string point;
        std::string op;
    };
    // Each case breaks one rule and keeps the rest valid, so the error can have one cause only.
    // 9223372036854775808 is the int64 maximum plus one, and "1e3" is a number only to a
    // floating-point parser.
    const Case refused[] = {{"type 11", 11, "1", "0"},
                            {"type 0", 0, "1", "0"},
                            {"type 36", 36, "1", "0"},
                            {"operator 1", 1, "1", "1"},
                            {"beyond int64", 1, "9223372036854775808", "0"},
                            {"not a number", 1, "1e3", "0"}};
    for (const Case& c : refused) EXPECT_EQ(setScore(a, c.type, c.point, c.op).error(), 10015) << c.what;
    // With a real score on this board, the empty answers below come from the category and not from
    // an empty board.
    ASSERT_EQ(setScore(a, 31, "5").error(), 0);
    for (int category : {1, 2, 4, 99, 101}) {
        Reply reply = board(a, category, 31);
        EXPECT_EQ(reply.error(), 0) << category;
        EXPECT_TRUE(reply.rows.empty()) << category;
    }
    EXPECT_EQ(board(a, 0, 31, 0, 1000).rows.size(), 1u) << "count is capped, not refused";
}

TEST_F(RankTest, WeeklyBoardsRollOverOnMondayAndByHook) {
    const std::string a = login("ga"), b = login("gb");
    // 2024-05-20 is a Monday; category 2 rolls over weekly, category 1 never.
    ASSERT_EQ(setScore(a, 2, "50").error(), 0);
    ASSERT_EQ(setScore(a, 1, "50").error(), 0);
    Reply extra = sendAs(a, "rankextra", {{"category", "1"}, {"option", "2"}});
    ASSERT_EQ(extra.rows.size(), 1u);
    // Monday 09:30 is 34200 s into the week of 604800 s, which leaves 570600; the 250 ms of the
    // start time do not show in the answer.
    EXPECT_EQ(extra.rows[0].at("REMAIN_TIME"), std::to_string(7 * 86400 - (9 * 3600 + 30 * 60)));
    EXPECT_EQ(sendAs(a, "rankextra", {{"category", "1"}, {"option", "1"}}).rows.at(0).at("REMAIN_TIME"), "0");

    // The two instants are one millisecond apart, on either side of the boundary, so an error of
    // one in the comparison would show.
    int64_t sunday = 0, monday = 0;
    server::parseTimestamp("2024-05-26 23:59:59.999", sunday);
    server::parseTimestamp("2024-05-27 00:00:00.000", monday);
    m_clock.set(sunday);
    EXPECT_EQ(board(login("gb"), 0, 2).rows.size(), 1u);
    m_clock.set(monday);
    const std::string a2 = login("ga");
    EXPECT_TRUE(board(a2, 0, 2).rows.empty()) << "the new week starts empty";
    EXPECT_EQ(seqs(board(a2, 100, 2)), (std::vector<std::string>{"1000001@1"})) << "last week's board";
    // The current week has no rows yet, so the one row answered here can only come from the week
    // that ended.
    EXPECT_EQ(board(a2, 103, 2).rows.size(), 1u);
    EXPECT_EQ(board(a2, 0, 1).rows.size(), 1u) << "a board without periods stays";

    // The hook ends a period at once.
    ASSERT_EQ(setScore(a2, 2, "7").error(), 0);
    ASSERT_TRUE(m_server->testControl().rollRankPeriod(2));
    EXPECT_TRUE(board(a2, 0, 2).rows.empty());
    // The hook moves the 7 into the last period, where it takes the place of the 50 from the week
    // before.
    EXPECT_EQ(board(a2, 100, 2).rows.at(0).at("RANK_POINT"), "7");
}

// A point past 32 bits (the login-time point from May 2038 on) is kept and listed whole.
TEST_F(RankTest, PointsPastThirtyTwoBitsAreKeptWhole) {
    const std::string authId = login("ga");
    // The values lie outside the 32-bit range of -2147483648 to 2147483647 on both sides; a cut
    // anywhere between request, storage and reply would change the text.
    for (const char* point : {"2150100000", "8323186399", "-2150100000"}) {
        SCOPED_TRACE(point);
        ASSERT_EQ(setScore(authId, 35, point).error(), 0);
        EXPECT_EQ(board(authId, 0, 35).rows.at(0).at("RANK_POINT"), point);
    }
    EXPECT_EQ(setScore(authId, 35, "99999999999999999999").error(), 10015);
}

TEST_F(RankTest, AnotherPeriodKindRollsAtItsOwnBoundary) {
    struct Case {
        const char* kind;
        const char* lastInstant;  // the period that holds 2024-05-20 09:30 ends after this
    };
    const Case cases[] = {{"daily", "2024-05-20 23:59:59.999"},
                          {"weekly", "2024-05-26 23:59:59.999"},
                          {"monthly", "2024-05-31 23:59:59.999"}};
    // Each kind gets a category of its own, 4, 5 and 6, so a score or period left by one case
    // cannot appear in the next.
    int category = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The previous round left the clock at the end of its period; every round starts again
        // from the same Monday morning.
        m_clock.set(exampleTimeMs());
        ASSERT_TRUE(m_server->testControl().setRankPeriodKind(category, c.kind));
        ASSERT_EQ(setScore(login("ga"), category, "9").error(), 0);
        int64_t last = 0;
        ASSERT_TRUE(server::parseTimestamp(c.lastInstant, last));
        m_clock.set(last);
        EXPECT_EQ(board(login("ga"), 0, category).rows.size(), 1u);
        // One millisecond after 23:59:59.999 is midnight, the first instant of the next period.
        m_clock.set(last + 1);
        const std::string authId = login("ga");
        EXPECT_TRUE(board(authId, 0, category).rows.empty());
        EXPECT_EQ(board(authId, 100, category).rows.size(), 1u);
        ++category;
    }
    EXPECT_FALSE(m_server->testControl().setRankPeriodKind(4, "yearly"));
}

// A stored period end no clock of this server comes from (an edited file, a long-gone year) starts a
// period afresh: the request is answered, not looped over for ever.
TEST_F(RankTest, AStoredPeriodEndFarInThePastStartsAFreshPeriod) {
    const std::string file = tempDir() + "/ranks.db";
    startServer(file);
    ASSERT_EQ(setScore(login("ga"), 2, "9").error(), 0);
    startServer(":memory:");  // the file is closed
    {
        // The block closes this connection before the server opens the file again, so the two
        // never hold it together.
        server::Database db;
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(
            db.execute("UPDATE rank_categories SET period_end_ms = -8000000000000000000 WHERE category = 2"));
    }
    startServer(file);
    const std::string authId = login("ga");
    EXPECT_TRUE(board(authId, 0, 2).rows.empty());
    EXPECT_EQ(board(authId, 100, 2).rows.size(), 1u) << "the stored period is the last one";
    // A score set now must land in the fresh period; the old 9 stays with the last one.
    ASSERT_EQ(setScore(authId, 2, "10").error(), 0);
    EXPECT_EQ(board(authId, 0, 2).rows.at(0).at("RANK_POINT"), "10");
    // Its end is the next Monday again.
    int64_t monday = 0;
    ASSERT_TRUE(server::parseTimestamp("2024-05-27 00:00:00", monday));
    // The fresh period was opened on 2024-05-20, so midnight a week later ends it and the 10
    // leaves the current board.
    m_clock.set(monday);
    EXPECT_TRUE(board(login("ga"), 0, 2).rows.empty());
}

}  // namespace
}  // namespace servertest

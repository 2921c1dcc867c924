/*
 * Sends mails to the server, reads them back from the inbox and answers them, then checks the
 * error codes, the listed rows and the item balance. The fixture's helpers each build one request;
 * a test takes the AUTH_KEY of a row from inbox and hands it to answer. Time comes from m_clock,
 * which the tests move by hand, so timestamps can be compared as exact strings. After a jump of a
 * day or more the tests log in again before they send the next request.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class MailTest : public ServerTest {
protected:
    // The recipient is given by account number, such as "1000001", not by login id. The count and
    // the valid days are strings so that a test can send values outside the accepted range, such
    // as "-1".
    Reply mail(const std::string& authId, const std::string& toSeq, const std::string& text,
               int itemId = 1001, const std::string& count = "100", const std::string& validDay = "7") {
        return sendAs(authId, "messagedata",
                      {{"attr", "1"},
                       {"itemattr", "0"},
                       {"itemcnt", count},
                       {"itemid", std::to_string(itemId)},
                       {"itemtype", "1"},
                       {"message", text},
                       {"toauthseq", toSeq},
                       {"validday", validDay}});
    }
    // The fixed expirydays of 30 limits how old a listed mail may be. A refused listing is
    // recorded with EXPECT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value; the caller still gets whatever rows came back.
    std::vector<Attributes> inbox(const std::string& authId, int pos = 0, int count = 50) {
        Reply reply = sendAs(authId, "messageinfos",
                             {{"category", "0"},
                              {"count", std::to_string(count)},
                              {"expirydays", "30"},
                              {"pos", std::to_string(pos)}});
        EXPECT_EQ(reply.error(), 0);
        return reply.rows;
    }
    // Result 3 takes the mail's item, 2 deletes the mail and 1 marks it as read. The pairs stay in
    // order and may repeat a key, so a test can match the reply rows to its answers by index.
    Reply answer(const std::string& authId, const std::vector<std::pair<std::string, int>>& answers) {
        std::vector<Attributes> rows;
        for (const auto& [key, result] : answers)
            rows.push_back({{"authkey", key}, {"result", std::to_string(result)}});
        return sendAs(authId, "messageresults", {}, rows);
    }
};

TEST_F(MailTest, InboxListsUnansweredMailNewestFirstInPages) {
    const std::string me = login("g1");
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(mail(me, "1000001", "1068reward" + std::to_string(i)).error(), 0);
        // A minute between the mails gives each its own REG_TIME: the first is stamped
        // 09:30:00.250 and the last 09:32:00.250.
        m_clock.advance(60000);
    }
    std::vector<Attributes> rows = inbox(me);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("MSG_TEXT"), "1068reward2");
    EXPECT_EQ(rows[2].at("MSG_TEXT"), "1068reward0");
    EXPECT_EQ(rows[0].at("REQUEST_AUTH_SEQ"), "1000001");
    EXPECT_EQ(rows[0].at("ITEM_CNT"), "100");
    EXPECT_EQ(rows[0].at("ACTIVE"), "1");
    EXPECT_EQ(rows[0].at("AUTH_KEY").size(), 16u);
    // END_TIME = REG_TIME + validday days.
    EXPECT_EQ(rows[2].at("REG_TIME"), "2024-05-20 09:30:00.250");
    EXPECT_EQ(rows[2].at("END_TIME"), "2024-05-27 09:30:00.250");
    // The position counts from zero in the newest-first list: skipping reward2 and taking one row
    // leaves reward1.
    std::vector<Attributes> page = inbox(me, 1, 1);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].at("MSG_TEXT"), "1068reward1");
    // Mails older than expirydays are not listed.
    m_clock.advance(31LL * 86400000);
    EXPECT_TRUE(inbox(login("g1")).empty());
}

TEST_F(MailTest, ATakeCreditsOnceAndADeleteGivesNothing) {
    const std::string me = login("g1");
    ASSERT_EQ(mail(me, "1000001", "1068a", 1002, "5").error(), 0);
    ASSERT_EQ(mail(me, "1000001", "1068b", 1002, "7").error(), 0);
    ASSERT_EQ(mail(me, "1000001", "1068c", 1002, "9").error(), 0);
    std::vector<Attributes> rows = inbox(me);
    ASSERT_EQ(rows.size(), 3u);
    // Rows come newest first, so rows[2] is the first mail sent. The counts 5, 7 and 9 differ so
    // that the balance tells which mail was credited: 12 would mean the deleted one was paid out
    // too, 10 that the first was taken twice.
    const std::string take = rows[2].at("AUTH_KEY"), drop = rows[1].at("AUTH_KEY"),
                      read = rows[0].at("AUTH_KEY");
    const int64_t before = itemCount(me, 1002);
    // One request carries six answers and each is judged alone. The first three succeed; the
    // repeated take, the unknown key and the result 4 get 10015 in their own rows, while the reply
    // as a whole still reports 0.
    Reply reply =
        answer(me, {{take, 3}, {drop, 2}, {read, 1}, {take, 3}, {"0123456789abcdef", 3}, {read, 4}});
    ASSERT_EQ(reply.error(), 0);
    ASSERT_EQ(reply.rows.size(), 6u);
    const char* errors[] = {"0", "0", "0", "10015", "10015", "10015"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(reply.rows[i].at("ERROR"), errors[i]) << i;
    EXPECT_EQ(reply.rows[0].at("AUTHKEY"), take);
    EXPECT_EQ(itemCount(me, 1002), std::max<int64_t>(before, 0) + 5)
        << "taken once, the deleted one not credited";
    // The read mail stays listed; the answered ones are gone.
    rows = inbox(me);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("AUTH_KEY"), read);
    // Another account cannot answer my mail.
    EXPECT_EQ(answer(login("g2"), {{read, 3}}).rows.at(0).at("ERROR"), "10015");
    EXPECT_EQ(itemCount(me, 1002), std::max<int64_t>(before, 0) + 5);
}

TEST_F(MailTest, ATakePastItsEndAndGraceIsRefused) {
    std::string me = login("g1");
    ASSERT_EQ(mail(me, "1000001", "1068late", 1001, "50", "1").error(), 0);
    const std::string key = inbox(me).at(0).at("AUTH_KEY");
    // The mail ends on 21 May at 09:30:00.250 and the grace day runs to the same time on 22 May;
    // the extra millisecond steps just past it.
    m_clock.advance(2LL * 86400000 + 1);  // end (1 day) + 1 day grace passed
    me = login("g1");
    // The refused take must leave the mail in place, since the delete on the next line uses the
    // same key and has to succeed.
    EXPECT_EQ(answer(me, {{key, 3}}).rows.at(0).at("ERROR"), "10015");
    EXPECT_EQ(answer(me, {{key, 2}}).rows.at(0).at("ERROR"), "0") << "a late mail can still be deleted";
}

TEST_F(MailTest, SendingFollowsTheRulesOfEachCode) {
    // Mina (1000001) has Bo (1000002) as a friend; Cy (1000003) is nobody's.
    writeFile("accounts.json", R"({"accounts": [
        {"loginId": "g1", "nickname": "Mina", "friends": [{"loginId": "g2", "name": "Bo"}]},
        {"loginId": "g2", "nickname": "Bo"}, {"loginId": "g3", "nickname": "Cy"}]})");
    std::string error;
    ASSERT_TRUE(m_server->loadFixtures(tempDir(), error)) << error;
    // The file and the logins both name the accounts in the order Mina, Bo, Cy, which matches the
    // numbers 1000001 to 1000003 used as recipients below.
    const std::string me = login("g1");
    const std::string bo = login("g2");
    const std::string cy = login("g3");
    struct Case {
        const char* what;
        std::string toSeq;
        std::string text;
        std::string count;
        std::string validDay;
    };
    // Each row breaks one rule and keeps the other fields acceptable. The long text has 4 + 197 =
    // 201 bytes, one over the limit. The last row goes to a real friend, but the name after 9000
    // has to be the sender's, and Mina is not Bo.
    const Case refused[] = {
        {"no such recipient", "1999999", "1068x", "1", "7"},
        {"no 4-digit code", "1000001", "10x8", "1", "7"},
        {"over 200 bytes", "1000001", "1068" + std::string(197, 'a'), "1", "7"},
        {"validday 0", "1000001", "1068x", "1", "0"},
        {"validday 31", "1000001", "1068x", "1", "31"},
        {"a negative count", "1000001", "1068x", "-1", "7"},
        {"9000 to a non-friend", "1000003", "9000Mina", "100", "7"},
        {"9000 under another name", "1000002", "9000Bo", "100", "7"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(mail(me, c.toSeq, c.text, 1001, c.count, c.validDay).error(), 10015) << c.what;
    }
    // A refused send must leave no mail behind, so the error code alone is not enough.
    EXPECT_TRUE(inbox(me).empty());
    EXPECT_TRUE(inbox(cy).empty());

    // 9000: a gift to a friend, once per pair and day; over the limit the send succeeds, no mail.
    EXPECT_EQ(mail(me, "1000002", "9000Mina").error(), 0);
    EXPECT_EQ(mail(me, "1000002", "9000Mina").error(), 0);
    // One mail proves two things: the second gift was dropped although its send reported 0, and
    // the refused "9000Bo" left nothing here either.
    EXPECT_EQ(inbox(bo).size(), 1u);
    m_clock.advance(86400000);
    EXPECT_EQ(mail(login("g1"), "1000002", "9000Mina").error(), 0);
    EXPECT_EQ(inbox(login("g2")).size(), 2u);
    // 9001: once per account.
    const std::string me2 = login("g1");
    // Mina sends this one to herself. A day later the repeat again reports 0 but adds no mail,
    // unlike the 9000 gift, whose limit starts afresh each day.
    EXPECT_EQ(mail(me2, "1000001", "9001", 1002, "10").error(), 0);
    m_clock.advance(86400000);
    const std::string me3 = login("g1");
    EXPECT_EQ(mail(me3, "1000001", "9001", 1002, "10").error(), 0);
    int pearls = 0;
    for (const Attributes& row : inbox(me3)) pearls += row.at("MSG_TEXT") == "9001" ? 1 : 0;
    EXPECT_EQ(pearls, 1);
}

TEST_F(MailTest, FixtureMailWithoutAnEndSaysNull) {
    writeFile("accounts.json", R"({"accounts": [{"loginId": "g1", "mails": [
        {"text": "0000Welcome", "itemId": 1001, "count": 500, "days": 0},
        {"text": "0000Soon gone", "days": 3}]}]})");
    std::string error;
    ASSERT_TRUE(m_server->loadFixtures(tempDir(), error)) << error;
    std::vector<Attributes> rows = inbox(login("g1"));
    ASSERT_EQ(rows.size(), 2u);
    // Keyed by text because the order of the two mails is not part of this check. Zero days gives
    // the literal text "null" as the end; three days from 20 May gives 23 May at the same time.
    std::map<std::string, std::string> ends;
    for (const Attributes& row : rows) ends[row.at("MSG_TEXT")] = row.at("END_TIME");
    EXPECT_EQ(ends["0000Welcome"], "null");
    EXPECT_EQ(ends["0000Soon gone"], "2024-05-23 09:30:00.250");
    EXPECT_EQ(rows[0].at("MSG_TYPE"), "1");
}

}  // namespace
}  // namespace servertest

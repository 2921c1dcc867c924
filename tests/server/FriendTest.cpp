/*
 * Exercises friend lists and account look-up with two or three players on one server. player()
 * logs an account in and names it, change() adds or removes one entry from that player's session,
 * and friends() reads the list back as text to compare with entry(). A friendship takes two
 * change() calls, one per session; a test that makes just one of them works with a one-sided list.
 */
#include <gtest/gtest.h>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// Friend lists with two or three accounts. The client writes both sides of a friendship, logging
// into the other account for the second one; each call changes the session account's list only.
class FriendTest : public ServerTest {
protected:
    // An account goes by three keys: loginId names it in friend requests, authId is its session
    // for sendAs, and seq is what reply rows carry as AUTH_SEQ.
    struct Player {
        std::string loginId;
        std::string authId;
        std::string seq;
    };
    // The login has to come first, as its reply supplies seq and its session sets the nickname.
    // The check is an EXPECT because an ASSERT cannot stand in a function that returns a value.
    Player player(const std::string& loginId, const std::string& nickname) {
        Reply reply;
        Player p{loginId, login(loginId, &reply), ""};
        p.seq = reply.param("authseq");
        EXPECT_EQ(sendAs(p.authId, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", nickname}}).error(),
                  0);
        return p;
    }
    // Type 0 adds and type 1 removes. The name sent, "n" by default, is not what the list shows:
    // friends() gets the friend's current nickname.
    Reply change(const Player& who, int type, const std::string& friendId, const std::string& name = "n") {
        return sendAs(who.authId, "userfriendsdata", {{"TYPE", std::to_string(type)}},
                      {{{"id", friendId}, {"name", name}, {"url", ""}}});
    }
    // "seq/login/nick" per friend, in list order.
    std::vector<std::string> friends(const Player& who) {
        Reply reply = sendAs(who.authId, "userfriendsinfo", {{"category", "0"}});
        EXPECT_EQ(reply.error(), 0);
        std::vector<std::string> out;
        for (const Attributes& row : reply.rows)
            out.push_back(row.at("AUTH_SEQ") + "/" + row.at("login_id") + "/" + row.at("nick_name") + "/" +
                          row.at("img_url"));
        return out;
    }
    // The last part is the picture address, empty for these players, so an entry ends in a slash:
    // seq 12 gives "12/g-friend-a/Anna/".
    std::string entry(const Player& p, const std::string& nick) { return p.seq + "/" + p.loginId + "/" + nick + "/"; }
    Reply userInfo(const Player& who, const std::string& category, const std::string& name) {
        return sendAs(who.authId, "userinfo", {}, {{{"category", category}, {"name", name}, {"option", "-1"}}});
    }
};

TEST_F(FriendTest, AddingBothSidesListsEachOnTheOtherInTheOrderAdded) {
    Player a = player("g-friend-a", "Anna");
    Player b = player("g-friend-b", "Bert");
    Player c = player("g-friend-c", "Cleo");

    // An accept: the own side, then the friend's side from the friend's session.
    ASSERT_EQ(change(a, 0, b.loginId).error(), 0);
    ASSERT_EQ(change(b, 0, a.loginId).error(), 0);
    // Moving the clock gives the two additions different times, so their order in the list does
    // not rest on a tie.
    m_clock.advance(1000);
    ASSERT_EQ(change(a, 0, c.loginId).error(), 0);
    ASSERT_EQ(change(c, 0, a.loginId).error(), 0);
    // Adding again keeps the first place.
    m_clock.advance(1000);
    ASSERT_EQ(change(a, 0, b.loginId).error(), 0);

    // If the repeated add had counted as new, Cleo would now stand before Bert.
    EXPECT_EQ(friends(a), (std::vector<std::string>{entry(b, "Bert"), entry(c, "Cleo")}));
    EXPECT_EQ(friends(b), (std::vector<std::string>{entry(a, "Anna")}));
    EXPECT_EQ(friends(c), (std::vector<std::string>{entry(a, "Anna")}));

    // A renamed friend shows under the new name.
    ASSERT_EQ(sendAs(b.authId, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", "Berta"}}).error(), 0);
    EXPECT_EQ(friends(a), (std::vector<std::string>{entry(b, "Berta"), entry(c, "Cleo")}));

    // A removal, both sides.
    ASSERT_EQ(change(a, 1, b.loginId).error(), 0);
    ASSERT_EQ(change(b, 1, a.loginId).error(), 0);
    EXPECT_EQ(friends(a), (std::vector<std::string>{entry(c, "Cleo")}));
    EXPECT_TRUE(friends(b).empty());
    EXPECT_EQ(friends(c), (std::vector<std::string>{entry(a, "Anna")}));
}

TEST_F(FriendTest, RequestsThatNameNoOtherAccountChangeNothingAndSucceed) {
    Player a = player("g-friend-a", "Anna");
    Player b = player("g-friend-b", "Bert");
    // One friend is put in first, so a request that wrongly removed or added something would show
    // in the list.
    ASSERT_EQ(change(a, 0, b.loginId).error(), 0);
    struct Case {
        const char* what;
        std::string type;
        std::string id;
    };
    const Case cases[] = {
        {"unknown id", "0", "g-nobody"},  {"own id", "0", a.loginId}, {"empty id", "0", ""},
        {"unknown type", "2", b.loginId}, {"no type", "", b.loginId}, {"remove unknown", "1", "g-nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attributes params;
        // "No type" means that the parameter is left out, not sent empty. change() cannot do that,
        // as it always sends a TYPE.
        if (!c.type.empty()) params["TYPE"] = c.type;
        Reply reply = sendAs(a.authId, "userfriendsdata", params, {{{"id", c.id}, {"name", "x"}, {"url", ""}}});
        EXPECT_EQ(reply.error(), 0);
        EXPECT_EQ(friends(a), (std::vector<std::string>{entry(b, "Bert")}));
    }
    // A dropped friend leaves the list.
    ASSERT_EQ(sendAs(b.authId, "userdropout").error(), 0);
    EXPECT_TRUE(friends(a).empty());
}

TEST_F(FriendTest, UserInfoFindsAccountsByNicknameAndByLoginId) {
    Player a = player("g-friend-a", "Anna");
    Player b = player("g-friend-b", "Bert");
    struct Case {
        const char* category;
        std::string name;
        std::string foundSeq;  // "" = no row
    };
    // Categories 0 and 1 with a blank find the caller, 2 and 3 go by nickname and 4 by login id.
    // The match minds upper and lower case, and an empty name or an unknown category such as 7
    // gives no row and still error 0.
    const Case cases[] = {
        {"0", " ", a.seq},   {"1", " ", a.seq},         {"3", "Bert", b.seq}, {"2", "Bert", b.seq},
        {"3", "bert", ""},   {"3", "Nobody", ""},       {"3", "", ""},        {"4", b.loginId, b.seq},
        {"4", "g-none", ""}, {"4", "", ""},             {"7", "Bert", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.name);
        Reply reply = userInfo(a, c.category, c.name);
        EXPECT_EQ(reply.error(), 0);
        if (c.foundSeq.empty()) {
            EXPECT_TRUE(reply.rows.empty());
        } else {
            ASSERT_EQ(reply.rows.size(), 1u);
            EXPECT_EQ(reply.rows[0].at("AUTH_SEQ"), c.foundSeq);
        }
    }
    Reply byNick = userInfo(a, "3", "Bert");
    ASSERT_EQ(byNick.rows.size(), 1u);
    EXPECT_EQ(byNick.rows[0].at("LOGIN_ID"), b.loginId);
    EXPECT_EQ(byNick.rows[0].at("NICK_NAME"), "Bert");
}

}  // namespace
}  // namespace servertest

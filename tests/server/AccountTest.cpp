/*
 * Drives the account methods of a server through the fixture, one packet at a time, and compares
 * error codes, reply parameters and rows. Most tests start with `login`, which returns the authid
 * that `sendAs` then puts on later requests; `itemsinfo` serves as the probe that tells a live
 * session (0) from a dead one (10003). Time moves through `m_clock`, so lifetimes of hours are
 * tested to the millisecond without waiting, and `testControl()` changes settings and session
 * limits while the server runs. Account numbers are compared exactly, so the order and number of
 * logins within a test matter. The nickname rules are checked apart from this, by a direct call
 * without a server.
 */
#include <gtest/gtest.h>

#include "server/AccountMethods.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

// A login packet the server accepts as it stands. A refusal test overwrites a single entry of it,
// so the error code can be traced to that entry.
Attributes loginParams(const std::string& loginId) {
    return {{"appid", "com.quorvix.mlw"}, {"authtype", "1"},       {"gameid", "100000000"}, {"gamever", "7"},
            {"loginid", loginId},         {"loginps", "TEST_PASSWORD_16"}, {"marketid", "1"}};
}

using AccountTest = ServerTest;

TEST_F(AccountTest, GameInfoAndServerVersionAnswerTheSettings) {
    Reply info = send("gameinfo", {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}});
    EXPECT_EQ(info.error(), 0);
    EXPECT_EQ(info.param("GM_VER"), "7");
    EXPECT_EQ(info.param("GM_DOWNURL"), "http://127.0.0.1:8080/download");
    EXPECT_EQ(info.param("time"), "2024-05-20 09:30:00.250");
    // The setting is changed while the server runs, and the next `gameinfo` must already answer 8:
    // the version may not be cached from start-up.
    ASSERT_TRUE(m_server->testControl().setSetting("GM_VER", "8"));
    EXPECT_EQ(send("gameinfo", {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}})
                  .param("GM_VER"),
              "8");
    Reply version = send("serverversion", {});
    EXPECT_EQ(version.error(), 0);
    EXPECT_EQ(version.param("VERSION"), "1");
    EXPECT_EQ(version.param("IP"), "127.0.0.1");
}

// Two kinds of refusal are told apart. A value that does not match this game, such as another
// appid, market or password, gives 10018; a loginid that is malformed gives 10015, here empty, 129
// characters long or holding a line feed.
TEST_F(AccountTest, LoginRefusesWhatARetryCannotFix) {
    struct Case {
        const char* key;
        std::string value;
        int code;
    };
    const Case cases[] = {
        {"gameid", "100000001", 10018},       {"appid", "com.other.app", 10018},
        {"marketid", "2", 10018},             {"loginps", "TEST_PASSWORD_17", 10018},
        {"loginps", "", 10018},               {"loginid", "", 10015},
        {"loginid", std::string(129, 'a'), 10015}, {"loginid", "ab\ncd", 10015},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so the wrong value of one case is not carried into the next.
        Attributes params = loginParams("g1");
        params[c.key] = c.value;
        Reply reply = send("login", params);
        EXPECT_EQ(reply.error(), c.code) << c.key << "=" << c.value;
        // A refusal hands out no session, yet still carries the server's time.
        EXPECT_EQ(reply.param("authid"), "");
        EXPECT_FALSE(reply.param("time").empty());
    }
    // Nothing was created by the refusals: the first real login makes the first account.
    Reply first;
    login("g1", &first);
    // 1000001 is the first number given out, so the refused logins did not use up a number either.
    EXPECT_EQ(first.param("authseq"), "1000001");
    EXPECT_EQ(send("gameinfo", {{"appid", "x"}, {"gameid", "100000000"}, {"marketid", "1"}}).error(), 10018);
}

// The loginid alone decides the account: the same one twice gives 1000001 twice, a new one gives
// 1000002. The authid belongs to the login, not to the account, so it differs even for the same
// player.
TEST_F(AccountTest, LoginFindsTheAccountAndOpensANewSessionEachTime) {
    Reply first, second, other;
    std::string a = login("g0123456789", &first);
    std::string b = login("g0123456789", &second);
    login("g-other", &other);
    EXPECT_EQ(first.param("authseq"), "1000001");
    EXPECT_EQ(second.param("authseq"), "1000001");
    EXPECT_EQ(other.param("authseq"), "1000002");
    EXPECT_NE(a, b);
    // The first-login flag stays until the first-login gift is granted.
    EXPECT_EQ(first.param("firstlogin"), "1");
    EXPECT_EQ(second.param("firstlogin"), "1");
    // Both sessions stay usable: one client holds several at once.
    EXPECT_EQ(sendAs(a, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
    EXPECT_EQ(sendAs(b, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
}

TEST_F(AccountTest, SessionsExpireWhenIdleOrOld) {
    std::string authId = login("g1");
    m_clock.advance(2 * 3600 * 1000);  // exactly the idle lifetime: still alive
    // This request also restarts the idle time, so the next step is measured from here and not
    // from the login.
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
    m_clock.advance(2 * 3600 * 1000 + 1);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);

    // Kept busy, a session still ends after a day.
    authId = login("g1");
    for (int hour = 0; hour < 24; ++hour) {
        // Hourly requests keep the idle time far below two hours, which leaves the session's age
        // as the only limit that can end it. The 24th request comes at exactly 24 hours and still
        // passes.
        m_clock.advance(3600 * 1000);
        ASSERT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0) << hour;
    }
    // One millisecond past the day is enough, although the session was used just before.
    m_clock.advance(1);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
}

// The refusal comes two hours after the login and the last request two hours after that. Had the
// refused packet not counted as use, the session would have been idle for four hours and the last
// request would get 10003.
TEST_F(AccountTest, ARefusedRequestStillCountsAsUseOfItsSession) {
    std::string authId = login("g1");
    m_clock.advance(2 * 3600 * 1000);
    // The whole packet is refused and changes nothing, but the session was used all the same.
    const Attributes negative = {
        {"itemcount", "-5"}, {"itemid", "1001"}, {"itemtype", "1"}, {"operator", "1"}};
    EXPECT_EQ(sendAs(authId, "itemsdata", {}, {negative}).error(), 10015);
    m_clock.advance(2 * 3600 * 1000);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
}

// A missing, empty, unknown or expired authid gives the same 10003, so the client needs a single
// way back: a new login. The steps that end a session each start from a fresh one.
TEST_F(AccountTest, SessionErrorsAndHooks) {
    std::string authId = login("g1");
    EXPECT_EQ(send("itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);  // no authid
    EXPECT_EQ(sendAs("", "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
    EXPECT_EQ(sendAs("0123456789abcdef0123456789abcdef", "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(),
              10003);
    m_server->testControl().expireSession(authId);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
    authId = login("g1");
    m_server->testControl().expireAllSessions();
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
    authId = login("g1");
    // The session is already open when the lifetimes are lowered, and it is refused after 1001 ms
    // all the same: new limits bind existing sessions too.
    m_server->testControl().setSessionLifetimes(1000, 5000);
    m_clock.advance(1001);
    EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
}

// With a cap of 3, the fourth login pushes out the first session and leaves the other three
// usable. The login itself is not refused.
TEST_F(AccountTest, TheOldestSessionsBeyondTheCapAreEvicted) {
    m_server->testControl().setSessionCap(3);
    std::vector<std::string> sessions;
    for (int i = 0; i < 4; ++i) {
        sessions.push_back(login("g1"));
        // Gives each session its own opening time, so which one is oldest is never a tie.
        m_clock.advance(1);
    }
    EXPECT_EQ(sendAs(sessions[0], "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(sendAs(sessions[static_cast<size_t>(i)], "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(),
                  0);
    }
}

TEST_F(AccountTest, LogoutEndsOnlyThatSession) {
    std::string a = login("g1");
    std::string b = login("g1");
    EXPECT_EQ(sendAs(a, "logout").error(), 0);
    EXPECT_EQ(sendAs(a, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
    EXPECT_EQ(sendAs(b, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 0);
}

TEST_F(AccountTest, DeviceDataIsStoredAndBounded) {
    std::string authId = login("g1");
    EXPECT_EQ(sendAs(authId, "devicedata", {{"lancode", "en"}, {"model", "Desk 1"}, {"os", "Android"}, {"osver", "3"}})
                  .error(),
              0);
    EXPECT_EQ(sendAs(authId, "devicedata", {{"lancode", "en"}, {"model", std::string(65, 'm')}, {"os", "Android"}})
                  .error(),
              10015);
}

// Accepted names have 2 to 12 characters, no blanks, control characters or separators, valid UTF-8
// and nothing invisible. Reserved words are matched regardless of case and width, and "admin" also
// with more text after it; full-width letters as such are allowed, as the accepted "ad" shows.
TEST(Nickname, UnsafeNamesAreRefused) {
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // written in one piece, "\x7Fb" would be read as one escape, not as the byte 7F and a "b".
    const std::pair<std::string, bool> cases[] = {
        {"Whiskers", true},      {"ab", true},           {"\xC3\xA9t\xC3\xA9", true},  // "été"
        {"a", false},            {"", false},            {std::string(13, 'a'), false},
        {std::string(12, 'a'), true},
        {"a b", false},          {"a,b", false},         {"x,00_1TierGift=999999", false},
        {"a=b", false},          {"a{b", false},         {"a}b", false},
        {"a%b", false},          {"a\tb", false},        {"a\x7F" "b", false},
        {"a<b", false},          {"a&b", false},         {"a\"b", false},
        {"null", false},         {"ADMIN", false},       {"Admin2", false},
        {"\xC3", false},         {"\xC0\xAF" "ab", false},  // broken and overlong UTF-8
        {"a\xC2\xA0" "b", false},                            // no-break space
        // Invisible and direction-control characters.
        {"ab\xE2\x80\x8D" "c", false},  // zero-width joiner
        {"ab\xE2\x80\xAE" "c", false},  // right-to-left override
        {"ab\xE2\x81\xA6" "c", false},  // left-to-right isolate
        {"ab\xE2\x80\x8F", false},      // right-to-left mark
        {"\xEF\xBB\xBF" "ab", false},   // byte-order mark
        {"a\xC2\xAD" "b", false},        // soft hyphen
        {"ab\xF3\xA0\x80\x81", false}, // language tag
        {"\xE3\x85\xA4\xE3\x85\xA4", false},  // Hangul fillers only
        // Reserved names in look-alike forms: full width, mixed case.
        {"\xEF\xBD\x81\xEF\xBD\x84\xEF\xBD\x8D\xEF\xBD\x89\xEF\xBD\x8E", false},  // full-width "admin"
        {"\xEF\xBC\xA1" "dmin2", false},  // full-width "A" + "dmin2"
        {"\xEF\xBD\x8E\xEF\xBD\x95LL", false},  // "nuLL" half full-width
        {"\xEF\xBD\x81\xEF\xBD\x84", true},     // full-width "ad": not reserved
        {"\xEA\xB3\xA0\xEC\x96\x91\xEC\x9D\xB4", true},  // "고양이"
    };
    for (const auto& [name, ok] : cases) {
        EXPECT_EQ(server::AccountMethods::acceptableNickname(name), ok) << name;
    }
}

TEST_F(AccountTest, NicknameIsSetOnceUniqueAndReadBackAsOwnUserInfo) {
    std::string a = login("g1");
    std::string b = login("g2");
    // The query travels as a row, not as parameters. Categories 0 and 1 both return the caller's
    // own record here, while 3 searches by name.
    Reply info = sendAs(a, "userinfo", {}, {{{"category", "0"}, {"name", " "}, {"option", "-1"}}});
    ASSERT_EQ(info.rows.size(), 1u);
    EXPECT_EQ(info.rows[0].at("NICK_NAME"), "");  // empty, never "null", until set
    EXPECT_EQ(info.rows[0].at("AUTH_SEQ"), "1000001");
    EXPECT_EQ(info.rows[0].at("LOGIN_ID"), "g1");
    EXPECT_EQ(info.rows[0].at("AUTH_TYPE"), "1");
    EXPECT_EQ(info.rows[0].at("IMG_URL"), "");

    EXPECT_EQ(sendAs(a, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", "Whiskers"}}).error(), 0);
    // Sending the name one already holds succeeds, so a repeated request does no harm. The same
    // name from another account is refused with 10015, the code a malformed name gets as well.
    EXPECT_EQ(sendAs(a, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", "Whiskers"}}).error(), 0);
    EXPECT_EQ(sendAs(b, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", "Whiskers"}}).error(), 10015);
    EXPECT_EQ(sendAs(b, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", "x,00_Count=9"}}).error(),
              10015);
    info = sendAs(a, "userinfo", {}, {{{"category", "1"}, {"name", " "}, {"option", "-1"}}});
    ASSERT_EQ(info.rows.size(), 1u);
    EXPECT_EQ(info.rows[0].at("NICK_NAME"), "Whiskers");
    // No such nickname gives no row, which the client reads as "not found" (FriendTest has the rest).
    EXPECT_TRUE(sendAs(a, "userinfo", {}, {{{"category", "3"}, {"name", "Nobody"}, {"option", "-1"}}}).rows.empty());
    // Without a query row there is nothing to answer, so no record comes back, not even the
    // caller's own.
    EXPECT_TRUE(sendAs(a, "userinfo").rows.empty());
}

TEST_F(AccountTest, DroppedAccountEndsItsSessionsAndFreesLoginIdAndNickname) {
    std::string a = login("g1");
    ASSERT_EQ(sendAs(a, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", "Whiskers"}}).error(), 0);
    EXPECT_EQ(sendAs(a, "userdropout").error(), 0);
    EXPECT_EQ(sendAs(a, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), 10003);
    Reply again;
    std::string fresh = login("g1", &again);
    // The loginid is free again but the number is not: the player returns as a new account,
    // 1000002, with the first-login flag set once more.
    EXPECT_EQ(again.param("authseq"), "1000002");
    EXPECT_EQ(again.param("firstlogin"), "1");
    // Would be refused as taken if the dropped account still held the name.
    EXPECT_EQ(sendAs(fresh, "userdata", {{"duplicate", "1"}, {"imageurl", ""}, {"nickname", "Whiskers"}}).error(), 0);
}

TEST_F(AccountTest, AdminAccountGetsNoSavedObjects) {
    Reply admin;
    std::string authId = login("admin-account", &admin);
    // An ordinary new account answers 1 here, as in the login test above.
    EXPECT_EQ(admin.param("firstlogin"), "0");
    EXPECT_TRUE(sendAs(authId, "objectinfo", {{"category", "1"}, {"value", "1"}}).rows.empty());
    EXPECT_TRUE(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).rows.empty());
}

}  // namespace
}  // namespace servertest

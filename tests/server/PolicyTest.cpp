/*
 * Checks how the server answers while an account is banned or maintenance is on, and how it treats
 * the stock of the admin account. The tests switch the state through testControl and then send
 * ordinary requests. Two accounts take part in the first test, so that a ban, which hits one of
 * them, can be told from maintenance, which hits both.
 */
#include <gtest/gtest.h>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class PolicyTest : public ServerTest {
protected:
    // Returns the whole reply so that a test can read the error code of a refused login.
    Reply loginReply(const std::string& loginId) {
        return send("login", {{"appid", "com.quorvix.mlw"},
                              {"authtype", "1"},
                              {"gameid", "100000000"},
                              {"gamever", "7"},
                              {"loginid", loginId},
                              {"loginps", "TEST_PASSWORD_16"},
                              {"marketid", "1"}});
    }
    // Carries no session, so it shows what a caller without an account gets: a ban leaves it at 0,
    // maintenance turns it into 10018.
    Reply gameInfo() {
        return send("gameinfo", {{"appid", "com.quorvix.mlw"}, {"gameid", "100000000"}, {"marketid", "1"}});
    }
};

TEST_F(PolicyTest, BanAndMaintenanceAnswer10018AndLiftCleanly) {
    Reply first;
    std::string authId = login("g-policy-1", &first);
    // setBanned works on the account number, which the login reply carries as text in authseq.
    const int64_t seq = std::stoll(first.param("authseq"));
    std::string other = login("g-policy-2");

    struct Step {
        const char* what;
        bool banned;
        bool maintenance;
        int ownItems;    // itemsinfo with the banned account's session
        int otherItems;  // with another account's
        int ownLogin;
        int gameInfo;
    };
    // The ban goes on first, maintenance joins it, then they are lifted one at a time. This shows
    // that lifting the ban does not end maintenance and that neither leaves a trace in the last
    // step.
    const Step steps[] = {
        {"open", false, false, 0, 0, 0, 0},
        {"banned", true, false, 10018, 0, 10018, 0},
        {"maintenance too", true, true, 10018, 10018, 10018, 10018},
        {"maintenance only", false, true, 10018, 10018, 10018, 10018},
        {"open again", false, false, 0, 0, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(m_server->testControl().setBanned(seq, step.banned));
        ASSERT_TRUE(m_server->testControl().setSetting("maintenance", step.maintenance ? "1" : "0"));
        EXPECT_EQ(sendAs(authId, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), step.ownItems);
        EXPECT_EQ(sendAs(other, "itemsinfo", {{"category", "0"}, {"value", "0"}}).error(), step.otherItems);
        Reply relogin = loginReply("g-policy-1");
        EXPECT_EQ(relogin.error(), step.ownLogin);
        // The three middle steps refuse the login, so authId stays the one from the first step.
        // The 0 expected in "open again" therefore also shows that this session outlived both the
        // ban and the maintenance.
        if (relogin.error() == 0) authId = relogin.param("authid");
        EXPECT_EQ(gameInfo().error(), step.gameInfo);
    }
    // An account number that does not exist is reported as false.
    EXPECT_FALSE(m_server->testControl().setBanned(999999, true));
}

TEST_F(PolicyTest, TheAdminAccountHoldsItsStockAndIsClampedNotRefused) {
    loadShippedFixtures();
    std::string admin = login(m_config.adminLoginId);
    // The ids the client reads the stock of.
    for (int id : {1014, 1024, 1026, 1038, 1040, 1060, 1062, 1095, 1099, 1100, 1102, 1108, 1112, 1116, 1130}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(itemCount(admin, id), 100000);
    }
    // Operator 2 takes items away. Taking 250000 from 100000 would leave -150000; for the admin
    // account the count stops at 0 and the request succeeds.
    Reply taken = sendAs(admin, "itemsdata", {},
                         {{{"itemattr", "0"}, {"itemcount", "250000"}, {"itemid", "1014"}, {"itemtype", "1"},
                           {"operator", "2"}}});
    EXPECT_EQ(taken.error(), 0);
    ASSERT_EQ(taken.rows.size(), 1u);
    EXPECT_EQ(taken.rows[0].at("ITEM_CNT"), "0");
    // A player account asking the same is refused whole.
    std::string player = login("g-policy-3");
    EXPECT_EQ(sendAs(player, "itemsdata", {},
                     {{{"itemattr", "0"}, {"itemcount", "1"}, {"itemid", "1014"}, {"itemtype", "1"}, {"operator", "2"}}})
                  .error(),
              10015);
}

}  // namespace
}  // namespace servertest

// A packet the client sends again byte for byte, because its reply was lost on the way (the game's
// retry after its time-out, or its HTTP client's own on a connection that closed), is answered as
// the first time and applied once.

#include <gtest/gtest.h>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class RepeatedPacketTest : public ServerTest {
protected:
    static std::vector<Attributes> gold(int count) {
        return {{{"itemattr", "0"},
                 {"itemcount", std::to_string(count)},
                 {"itemid", "1001"},
                 {"itemtype", "1"},
                 {"operator", "1"}}};
    }
    server::RequestLogEntry lastLogged() { return m_server->testControl().requestLog().entries().back(); }
};

TEST_F(RepeatedPacketTest, APacketSentAgainIsAnsweredAsTheFirstTimeAndAppliedOnce) {
    m_server->testControl().requestLog().setEnabled(true);
    const std::string authId = login("g-repeat");
    const Reply first = sendAs(authId, "itemsdata", {}, gold(250));
    ASSERT_EQ(first.error(), 0) << first.document;
    const std::string number = lastLogged().pkcount;
    m_clock.advance(5000);

    const Reply again = sendAgain();
    EXPECT_EQ(again.body, first.body);
    EXPECT_TRUE(lastLogged().repeated);
    EXPECT_EQ(lastLogged().pkcountNote, "");
    EXPECT_EQ(itemCount(authId, 1001), 250);

    // The same number with other bytes is another request: applied.
    const Reply other = sendAs(authId, "itemsdata", {{"pkcount", number}}, gold(100));
    EXPECT_EQ(other.rows.at(0).at("ITEM_CNT"), "350");
    EXPECT_FALSE(lastLogged().repeated);

    // The session has ended since the packet was applied: still its answer, not an expired login
    // whose new login would send it as a new request.
    m_server->testControl().expireSession(authId);
    EXPECT_EQ(sendAgain().body, other.body);
    EXPECT_EQ(itemCount(login("g-repeat"), 1001), 350);
}

}  // namespace
}  // namespace servertest

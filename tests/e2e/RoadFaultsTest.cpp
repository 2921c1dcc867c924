// The new player's road with faults injected on the server: an expired session in the middle of
// the start-up load, a reply held back past the game's time-out, maintenance. Each road must end
// where the clean road ends, with nothing applied twice and nothing lost.

#include <map>
#include <string>
#include <vector>

#include "scenes/CLobby.h"
#include "scenes/CLogo.h"
#include "scenes/CPopupLanguage.h"
#include "scenes/CPopupNetErr.h"
#include "scenes/CPopupNickName.h"
#include "scenes/CTitle.h"
#include "server/FaultRules.h"
#include "tests/e2e/RoadFixture.h"

namespace road_test {
namespace {

class RoadFaults : public RoadFixture {
protected:
    // The logo and the first run's language popup, consents ticked, OK.
    void ThroughTheLanguage() {
        ASSERT_TRUE(UntilShown<CPopupLanguage>(5));
        Wait(0.6);
        Tap("CB_Ser");
        Tap("CB_Private");
        Wait(0.5);
        Tap("Btn_ok");
        ASSERT_TRUE(UntilShown<CTitle>(5));
    }
    void ThroughTheNickname() {
        ASSERT_TRUE(UntilShown<CPopupNickName>(60)) << Tree();
        Wait(1);  // it bounces in
        Tap("TField_Nickname");
        Do("type Marlow");
        Frame();
        Tap("Btn_ok");
        ASSERT_TRUE(Until([] { return Shown<CPopupNickName>() == nullptr; }, 10)) << Tree();
    }
    void ToTheLobby() {
        ASSERT_TRUE(Until([] { return Shown<CTitle>() && Shown<CTitle>()->IsReady(); }, 60)) << Tree();
        Do("tap 400 240");
        ASSERT_TRUE(UntilShown<CLobby>(5)) << Tree();
        ASSERT_TRUE(Until([] { return G()->LobbyLoaded != 0; }, 30)) << Tree();
    }
    // How often each method was answered without an error and applied (a packet sent again is
    // answered from what the server kept of it, and not applied again).
    std::map<std::string, int> Answered() {
        std::map<std::string, int> answered;
        for (const server::RequestLogEntry& entry : Requests())
            if (entry.error == 0 && !entry.repeated) ++answered[entry.method];
        return answered;
    }

    struct Outcome {
        std::map<int, int> held;
        std::map<std::string, int> answered;
        std::string nick;
    };
    // The lobby's cards closed, the requests counted, then the game closed and opened again: what
    // the player holds then is what the server keeps.
    Outcome Finish() {
        Outcome outcome;
        CloseTheDaysCards();
        outcome.answered = Answered();
        Restart(kFirstMorningMs + 3600 * 1000);
        EXPECT_TRUE(Until([] { return Shown<CTitle>() && Shown<CTitle>()->IsReady(); }, 60)) << Tree();
        outcome.held = Holdings();
        outcome.nick = G()->NickName;
        return outcome;
    }

    // The clean road's outcome, played once for the whole run on a data folder of its own.
    const Outcome& Clean() {
        static Outcome clean;
        static bool played = false;
        if (!played) {
            FreshGame();
            ThroughTheLanguage();
            ThroughTheNickname();
            ToTheLobby();
            clean = Finish();
            played = !HasFailure();
            FreshGame();
        }
        return clean;
    }
};

TEST_F(RoadFaults, AnExpiredSessionInTheStartUpLoadLogsInAgainAndGoesOn) {
    const Outcome clean = Clean();
    server::FaultRule expired;
    expired.method = "shopinfos";
    expired.code = 10003;
    expired.endSession = true;
    Control().addFault(expired);

    ThroughTheLanguage();
    ThroughTheNickname();
    ToTheLobby();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Shown<CPopupNetErr>(), nullptr);
    EXPECT_EQ(Count("shopinfos"), 2u);
    const Outcome reached = Finish();
    EXPECT_EQ(reached.held, clean.held);
    EXPECT_EQ(reached.nick, clean.nick);
    // One login more, one refused shop request more; every other request as often as on the clean
    // road.
    std::map<std::string, int> expected = clean.answered;
    expected["login"] += 1;
    EXPECT_EQ(reached.answered, expected);
}

// A reply held back past the game's 20 s time-out: the box comes, the grant the server made is not
// made twice and none is lost. The reply held back is the first gift's, the one grant of the road
// that adds to the counts.
TEST_F(RoadFaults, AReplyLaterThanTheTimeOutGivesTheBoxAndItsRetryAppliesNothingTwice) {
    const Outcome& clean = Clean();
    ThroughTheLanguage();
    ThroughTheNickname();
    ToTheLobby();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Count("itemsdata"), 1u);  // the day's counts, set
    server::FaultRule late;
    late.method = "itemsdata";
    late.afterCommit = true;
    late.delayMs =
        15000;  // real time: the game's virtual 20 s run in a small part of it, even on a busy machine
    Control().addFault(late);

    // The day's notice and cards closed, topmost first, until the first gift's grant has
    // gone out; the frames wait for the socket only briefly, so that its held-back reply stays out.
    engine::HttpClient& http = engine::HttpClient::instance();
    for (int card = 0; card < 6 && Count("itemsdata") < 2; ++card) {
        for (int i = 0; i < 120 && Count("itemsdata") < 2; ++i) {
            if (http.inFlight() > 0) http.waitForCompletion(50ms);
            m_serverClock.set(wallClock().nowMs());
            tick();
        }
        if (Count("itemsdata") < 2) CloseCard();
    }
    ASSERT_EQ(Count("itemsdata"), 2u) << Tree();
    WaitWithoutTheSocket(21);
    ASSERT_NE(Shown<CPopupNetErr>(), nullptr) << Tree();
    // The late reply comes in under the box: it is the step's answer, so the box's OK goes on
    // without sending the grant again.
    http.waitForCompletion(30s);
    Frame();
    EXPECT_EQ(http.inFlight(), 0u);
    ASSERT_NE(Shown<CPopupNetErr>(), nullptr);
    Wait(0.6);
    Tap("Btn_ok");
    CloseTheDaysCards();
    EXPECT_EQ(Count("itemsdata"), 2u);
    const Outcome reached = Finish();
    EXPECT_EQ(reached.held, clean.held);
    EXPECT_EQ(reached.answered, clean.answered);
}

// The road through a proxy that loses replies after the server applied them: the first gift's grant
// (the one grant of the road that adds to the counts) is applied and its reply lost, either with its
// connection before a byte of it, or cut after its headers. The game does not send the grant again by
// itself: its time-out box comes, and the box's retry sends the same packet, which the server answers
// with the reply it kept. What the server holds is what the clean road leaves.
TEST_F(RoadFaults, AReplyLostAfterTheServerAppliedItIsAskedForAgainAndAppliesNothingTwice) {
    struct Case {
        const char* name;
        server::FaultRule::Reply reply;
        bool drop;
    };
    const Case cases[] = {{"the connection closed before a byte", server::FaultRule::Reply::Closed, false},
                          {"cut after the headers", server::FaultRule::Reply::AsBuilt, true}};
    const Outcome clean = Clean();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame();
        ThroughTheLanguage();
        ThroughTheNickname();
        ToTheLobby();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Count("itemsdata"), 1u);  // the day's counts, set
        server::FaultRule lost;
        lost.method = "itemsdata";
        lost.afterCommit = true;
        lost.reply = c.reply;
        lost.drop = c.drop;
        Control().addFault(lost);

        // The day's notice and cards closed until the first gift's grant has gone out.
        for (int card = 0; card < 6 && Count("itemsdata") < 2; ++card) {
            Wait(2);
            if (Count("itemsdata") < 2) CloseCard();
        }
        ASSERT_EQ(Count("itemsdata"), 2u) << Tree();
        Wait(1);
        EXPECT_EQ(Count("itemsdata"), 2u) << "sent again without the box";
        WaitWithoutTheSocket(21);
        ASSERT_NE(Shown<CPopupNetErr>(), nullptr) << Tree();
        Wait(0.6);
        Tap("Btn_ok");
        Wait(1);
        const std::vector<server::RequestLogEntry> grants = Control().requestLog().find("itemsdata");
        ASSERT_EQ(grants.size(), 3u);
        EXPECT_EQ(grants[2].body, grants[1].body);
        EXPECT_TRUE(grants[2].repeated);
        const Outcome reached = Finish();
        EXPECT_EQ(reached.held, clean.held);
        EXPECT_EQ(reached.answered, clean.answered);
    }
}

// Maintenance: the server answers 10018; the box says so and its OK ends the application.
TEST_F(RoadFaults, MaintenanceEndsTheApplicationThroughTheBox) {
    server::FaultRule closed;
    closed.method = "login";
    closed.code = 10018;
    closed.calls = server::FaultRule::Calls::Always;
    Control().addFault(closed);

    ThroughTheLanguage();
    ASSERT_TRUE(UntilShown<CPopupNetErr>(30)) << Tree();
    EXPECT_EQ(Shown<CPopupNetErr>()->GetMode(), CPopupNetErr::kModeEndApp);
    EXPECT_FALSE(engine::Runtime::instance().quitRequested());
    Wait(0.6);
    Tap("Btn_ok");
    ASSERT_TRUE(Until([] { return engine::Runtime::instance().quitRequested(); }, 5));
    EXPECT_EQ(Count("login"), 1u);  // not retried behind the box
    EXPECT_EQ(Count("itemsdata"), 0u);
}

}  // namespace
}  // namespace road_test

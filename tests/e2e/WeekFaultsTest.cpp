// The first days again, with faults injected on the server at the steps that change what the
// player holds: an expired session in the middle of a run's result, a purchase's reply later than
// the game's time-out, a mail take whose connection drops after the server applied it, and
// maintenance on the second morning. Nothing the protocol lets the game avoid is applied twice,
// nothing is lost, and the game always comes back to the lobby (or, for maintenance, ends through
// its box).

#include <map>
#include <string>
#include <vector>

#include "server/FaultRules.h"
#include "tests/e2e/WeekFixture.h"

namespace road_test {
namespace {

class WeekFaults : public WeekFixture {
protected:
    // The box over whatever is open, after its bounce, closed by its OK.
    void CloseTheBox() {
        ASSERT_NE(Shown<CPopupNetErr>(), nullptr) << Tree();
        Wait(0.6);
        Tap("Btn_ok");
        Frame();
    }
    // The request that goes out next is held by the server (after it applied it) past the game's
    // 20 s time-out: the box comes; the late reply arrives under it, and the box's OK goes on with
    // it, sending nothing again.
    void OutlastTheTimeOut(const std::string& method, std::size_t sentBefore) {
        engine::HttpClient& http = engine::HttpClient::instance();
        for (int i = 0; i < 600 && Count(method) <= sentBefore; ++i) {
            if (http.inFlight() > 0) http.waitForCompletion(20ms);
            m_serverClock.set(wallClock().nowMs());
            tick();
        }
        ASSERT_EQ(Count(method), sentBefore + 1) << Tree();
        WaitWithoutTheSocket(21);
        ASSERT_NE(Shown<CPopupNetErr>(), nullptr) << Tree();
        http.waitForCompletion(30s);
        Frame();
        EXPECT_EQ(http.inFlight(), 0u);
        CloseTheBox();
    }
};

// A 10003 (the session expired, really ended on the server) on the result's rank step, after its
// gold was credited: the game logs in again by itself and goes on from the step that failed, so
// the run's gold comes once.
TEST_F(WeekFaults, AnExpiredSessionInTheMiddleOfARunsResultCreditsItsGoldOnce) {
    FirstRoad();
    if (HasFatalFailure()) return;
    server::FaultRule expired;
    expired.method = "ranksinfo";
    expired.code = 10003;
    expired.endSession = true;
    Control().addFault(expired);
    const long gold = ServerHeld(kGold);
    const std::size_t logins = Count("login");
    const RunFigures run = CatchRun(0);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Count("login"), logins + 1) << "one login more";
    EXPECT_EQ(ServerHeld(kGold), gold + run.kept);
    EXPECT_EQ(Shown<CPopupNetErr>(), nullptr);
    ExpectInStep("the lobby after the run");
}

// A purchase whose reply comes later than the time-out: charged and credited once.
TEST_F(WeekFaults, APurchaseAnsweredAfterTheTimeOutIsChargedOnce) {
    FirstRoad();
    if (HasFatalFailure()) return;
    const std::map<int, long> before = ServerItems();
    CPopupStoreQuestion* question = AskInTheGoldStore(0);
    ASSERT_NE(question, nullptr);
    const tagStoreItem bought = m_bought;
    ASSERT_EQ(bought.buykind, 0);
    server::FaultRule late;
    late.method = "pointshopresult";
    late.afterCommit = true;
    late.delayMs = 15000;  // real time: the game's virtual 20 s run in a small part of it
    Control().addFault(late);
    const std::size_t sent = Count("pointshopresult");
    TapOn(question->GetOkButton());
    OutlastTheTimeOut("pointshopresult", sent);
    if (HasFatalFailure()) return;
    LeaveTheStoreAfterThePurchase();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Count("pointshopresult"), sent + 1);
    EXPECT_EQ(ServerHeld(kGold), before.at(kGold) - bought.price);
    EXPECT_EQ(ServerHeld(bought.code), (before.count(bought.code) ? before.at(bought.code) : 0) + bought.count);
    ExpectInStep("the lobby after the late purchase");
}

// A mail take whose connection closes after the server applied it: the time-out box, whose retry
// sends the same packet; the server answers it from what it kept, so the gift comes once.
TEST_F(WeekFaults, AMailTakeWhoseConnectionDropsIsAskedAgainAndCreditedOnce) {
    FirstRoad();
    if (HasFatalFailure()) return;
    const std::map<int, long> before = ServerItems();
    OpenSecondPanel();
    TapOn(LobbyButton("Panel_2/Btn_Mail"));
    auto* post = Child<CPopupPost>(Lobby(), CPopupPost::kTag);
    ASSERT_NE(post, nullptr);
    Wait(0.6);
    ASSERT_TRUE(Settled(post));
    Wait(0.2);
    const int mails = post->GetCellCount();
    ASSERT_GT(mails, 0);
    server::FaultRule lost;
    lost.method = "messageresults";
    lost.afterCommit = true;
    lost.reply = server::FaultRule::Reply::Closed;
    Control().addFault(lost);
    const std::size_t sent = Count("messageresults");
    TapOn(post->GetGridButton(0));
    Wait(1);
    ASSERT_EQ(Count("messageresults"), sent + 1);
    WaitWithoutTheSocket(21);
    CloseTheBox();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settled(post)) << Tree();
    const std::vector<server::RequestLogEntry> takes = Control().requestLog().find("messageresults");
    ASSERT_EQ(takes.size(), sent + 2);
    EXPECT_EQ(takes.back().body, takes[takes.size() - 2].body);
    EXPECT_TRUE(takes.back().repeated);
    Wait(0.3);
    if (auto* prize = ChildOfType<CPopupRouletteResult>(post)) {
        TapOn(prize->GetOkButton());
        Wait(0.3);
    }
    EXPECT_EQ(post->GetCellCount(), mails - 1);
    TapOn(post->GetExitButton());
    Wait(0.5);
    ClosePanel();
    ASSERT_TRUE(LobbyIdle());
    // Once more from a fresh start: what the server keeps is what the screens showed.
    const std::map<int, long> after = ServerItems();
    EXPECT_NE(after, before);
    ExpectInStep("the lobby after the mail");
    Restart(kFirstMorningMs + 3600 * 1000);
    EnterLobby();
    if (HasFatalFailure()) return;
    EXPECT_EQ(ServerItems(), after);
    ExpectInStep("the lobby an hour later");
}

// Maintenance on the second morning: its box ends the game, and nothing of the first day is lost;
// once it is over the second day goes on as usual.
TEST_F(WeekFaults, MaintenanceOnTheSecondMorningEndsTheGameAndLosesNothing) {
    FirstRoad();
    if (HasFatalFailure()) return;
    const RunFigures run = CatchRun(0);
    if (HasFatalFailure()) return;
    const std::map<int, long> dayOne = ServerItems();

    Restart(kFirstMorningMs + kDayMs);
    ASSERT_TRUE(Control().setSetting("maintenance", "1"));
    ASSERT_TRUE(UntilShown<CPopupNetErr>(60)) << Tree();
    EXPECT_EQ(Shown<CPopupNetErr>()->GetMode(), CPopupNetErr::kModeEndApp);
    CloseTheBox();
    ASSERT_TRUE(Until([] { return engine::Runtime::instance().quitRequested(); }, 5));
    EXPECT_EQ(ServerItems(), dayOne);

    // The maintenance is over (the switch is kept in the server's database); the game opened an
    // hour later.
    ASSERT_TRUE(Control().setSetting("maintenance", "0"));
    NextMorning(3600 * 1000);
    if (HasFatalFailure()) return;
    for (const auto& [id, count] : dayOne) EXPECT_GE(ServerHeld(id), count) << id;
    ExpectInStep("the second day's lobby");
    EXPECT_GT(run.kept, 0);
}

}  // namespace
}  // namespace road_test

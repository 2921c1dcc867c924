// The week again, with faults injected on the server at the steps that change what the player
// holds: an expired session in the middle of a run's result, a purchase's reply later than the
// game's time-out, a mail take whose connection drops after the server applied it, and maintenance
// on a later morning; each first on its own short road, then all of them on the whole week's steps
// (with a refused quest reward and a run result's lost reply besides). Nothing the protocol lets
// the game avoid is applied twice, nothing is lost, and the game always comes back to the lobby
// (or, for maintenance, ends through its box).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "server/FaultRules.h"
#include "tests/e2e/WeekFriends.h"

namespace road_test {
namespace {

class WeekFaults : public WeekFriendsFixture {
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
    // `act` sends `method` once, whose connection the server closes after it applied it: the
    // time-out box, whose retry sends the same packet; the server answers it from what it kept.
    void LoseTheReply(const std::string& method, const std::function<void()>& act) {
        server::FaultRule lost;
        lost.method = method;
        lost.afterCommit = true;
        lost.reply = server::FaultRule::Reply::Closed;
        Control().addFault(lost);
        const std::size_t sent = Count(method);
        act();
        ASSERT_TRUE(Until([&] { return Count(method) > sent; }, 5)) << Tree();
        ASSERT_EQ(Count(method), sent + 1);
        WaitWithoutTheSocket(21);
        CloseTheBox();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Until([&] { return Count(method) > sent + 1; }, 5)) << Tree();
        const std::vector<server::RequestLogEntry> sends = Control().requestLog().find(method);
        ASSERT_EQ(sends.size(), sent + 2);
        EXPECT_EQ(sends.back().body, sends[sends.size() - 2].body);
        EXPECT_TRUE(sends.back().repeated);
    }
    // `act` sends `method` once, which the server refuses with an HTTP 500 before it applies
    // anything: the box, whose retry sends it again, and this time it is applied.
    void RefuseOnce(const std::string& method, const std::function<void()>& act) {
        server::FaultRule refused;
        refused.method = method;
        refused.reply = server::FaultRule::Reply::Status500;
        Control().addFault(refused);
        const std::size_t sent = Count(method);
        act();
        ASSERT_TRUE(Until([&] { return Shown<CPopupNetErr>() != nullptr; }, 25)) << Tree();
        ASSERT_EQ(Count(method), sent + 1);
        CloseTheBox();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Until([&] { return Count(method) > sent + 1; }, 5)) << Tree();
        EXPECT_EQ(Control().requestLog().find(method).back().error, 0);
    }

    // The result's rank step of the next run answered 10003, the session really ended on the
    // server (after the run's gold was credited).
    void ExpireTheSessionAtTheRanks() {
        server::FaultRule expired;
        expired.method = "ranksinfo";
        expired.code = 10003;
        expired.endSession = true;
        Control().addFault(expired);
    }

    // A purchase in the gold store whose reply comes later than the time-out: charged and credited
    // once, and the lobby again.
    void BuyAnsweredAfterTheTimeOut() {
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
    }

    // The mailbox's first gift taken on a connection that closes after the server applied it: the
    // gift once, one mail fewer, and the lobby again.
    void TakeTheFirstMailOnADroppedConnection() {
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
        LoseTheReply("messageresults", [&] { TapOn(post->GetGridButton(0)); });
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Settled(post)) << Tree();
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
        EXPECT_NE(ServerItems(), before);
    }

    // The game opened at `nowMs` during maintenance: its box ends the game, and the server keeps
    // all it had. The switch off again.
    void MaintenanceEndsTheGame(std::int64_t nowMs) {
        const std::map<int, long> before = ServerItems();
        Restart(nowMs);
        ASSERT_TRUE(Control().setSetting("maintenance", "1"));
        ASSERT_TRUE(UntilShown<CPopupNetErr>(60)) << Tree();
        EXPECT_EQ(Shown<CPopupNetErr>()->GetMode(), CPopupNetErr::kModeEndApp);
        CloseTheBox();
        ASSERT_TRUE(Until([] { return engine::Runtime::instance().quitRequested(); }, 5));
        EXPECT_EQ(ServerItems(), before);
        ASSERT_TRUE(Control().setSetting("maintenance", "0"));
    }
};

// A 10003 (the session expired, really ended on the server) on the result's rank step, after its
// gold was credited: the game logs in again by itself and goes on from the step that failed, so
// the run's gold comes once.
TEST_F(WeekFaults, AnExpiredSessionInTheMiddleOfARunsResultCreditsItsGoldOnce) {
    FirstRoad();
    if (HasFatalFailure()) return;
    ExpireTheSessionAtTheRanks();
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
    BuyAnsweredAfterTheTimeOut();
    if (HasFatalFailure()) return;
    ExpectInStep("the lobby after the late purchase");
}

// A mail take whose connection closes after the server applied it: the time-out box, whose retry
// sends the same packet; the server answers it from what it kept, so the gift comes once.
TEST_F(WeekFaults, AMailTakeWhoseConnectionDropsIsAskedAgainAndCreditedOnce) {
    FirstRoad();
    if (HasFatalFailure()) return;
    TakeTheFirstMailOnADroppedConnection();
    if (HasFatalFailure()) return;
    // Once more from a fresh start: what the server keeps is what the screens showed.
    const std::map<int, long> after = ServerItems();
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
    MaintenanceEndsTheGame(kFirstMorningMs + kDayMs);
    if (HasFatalFailure()) return;

    // The maintenance is over (the switch is kept in the server's database); the game opened an
    // hour later.
    NextMorning(3600 * 1000);
    if (HasFatalFailure()) return;
    ExpectNothingLost(dayOne);
    ExpectInStep("the second day's lobby");
    EXPECT_GT(run.kept, 0);
}

// The whole week's steps (as Week plays them) with a fault at each step that changes what the
// player holds: the Catch result's session expired, the purchase answered late, the quest's reward
// refused once, the mail's connection dropped, the Bomb result's gold answered on a dropped
// connection, and maintenance on the third morning; the second player's friendship between them. After each step the server holds what the
// screens showed, nothing twice and nothing lost, and the game is back in the lobby.
TEST_F(WeekFaults, TheWholeWeekUnderFaults) {
    // ---- Day one ---------------------------------------------------------------------------
    FirstRoad();
    if (HasFatalFailure()) return;
    ExpectInStep("the lobby after the first road");

    // The Catch run, its result's session ended on the rank step: one login more, its gold once.
    ExpireTheSessionAtTheRanks();
    const std::map<int, long> beforeCatch = ServerItems();
    const std::size_t logins = Count("login");
    const RunFigures run = CatchRun(0, 4);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Count("login"), logins + 1) << "one login more";
    ExpectTheRunsTakings(beforeCatch, run);
    ExpectInStep("the lobby after the Catch run");

    BuyAnsweredAfterTheTimeOut();
    if (HasFatalFailure()) return;
    ExpectInStep("the lobby after the late purchase");

    // The quest's reward refused once before the server applied it: the box, its retry; the
    // reward once.
    const std::map<int, long> beforeQuest = ServerItems();
    const auto [questItem, questCount] = ClaimFirstQuest([&](engine::Node* claim) {
        RefuseOnce("itemsdata", [&] { TapOn(claim); });
    });
    if (HasFatalFailure()) return;
    ASSERT_NE(questItem, 0);
    EXPECT_EQ(ServerHeld(questItem), (beforeQuest.count(questItem) ? beforeQuest.at(questItem) : 0) + questCount);
    ExpectInStep("the lobby after the quest");

    TakeTheFirstMailOnADroppedConnection();
    if (HasFatalFailure()) return;
    ExpectInStep("the lobby after the mail");
    const std::map<int, long> dayOne = ServerItems();

    // ---- Day two ---------------------------------------------------------------------------
    NextMorning();
    if (HasFatalFailure()) return;
    ExpectNothingLost(dayOne);
    ExpectInStep("the second day's lobby");

    // The Bomb run, the reply to its gold's credit lost after the server applied it: the retry is
    // answered from what the server kept, so the gold comes once.
    const std::map<int, long> beforeBomb = ServerItems();
    const RunFigures bomb = BombRun(1, [&] {
        LoseTheReply("itemsdata", [&] { Do("tap 400 300"); });
    });
    if (HasFatalFailure()) return;
    ASSERT_GT(bomb.runGold, 0);
    ExpectTheRunsTakings(beforeBomb, bomb);
    ExpectInStep("the lobby after the Bomb run");

    const std::map<int, long> beforeReef = ServerItems();
    const RunFigures reef = ReefstormRun();
    if (HasFatalFailure()) return;
    ASSERT_GT(reef.runGold, 0);
    ExpectTheRunsTakings(beforeReef, reef);
    ExpectInStep("the lobby after the Reefstorm run");

    EXPECT_EQ(OpenTheBagAndTheFishBook(), FishCaught());
    if (HasFatalFailure()) return;
    ExpectInStep("the lobby after the bag");

    // The second player: his request accepted, the gift, the visit (its GP), both on the ranking.
    // The ranking's score: each run's once, whatever befell its result.
    EXPECT_EQ(ServerScore(kPlayerId, CPopupTouchRank::kCategory), run.score + bomb.score + reef.score);
    std::map<int, long> afterFriend = ServerItems();
    SecondPlayerBecomesAFriend();
    if (HasFatalFailure()) return;
    afterFriend[kGp] += kVisitGp;
    EXPECT_EQ(ServerItems(), afterFriend);

    EXPECT_EQ(GolfCourse(), Golf::kHoles);
    if (HasFatalFailure()) return;
    ExpectInStep("the lobby after the golf course");

    // ---- The third morning: maintenance ends the game through its box, nothing lost ------------
    MaintenanceEndsTheGame(kFirstMorningMs + 2 * kDayMs);
}

}  // namespace
}  // namespace road_test

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CheckBox.h"
#include "engine/ui/DigitLabel.h"
#include "events/CPopupRouletteResult.h"
#include "play/golf/CGameGolf.h"
#include "play/golf/CPopupGolfContinue.h"
#include "play/golf/CPopupGolfItem.h"
#include "play/golf/CPopupGolfResult.h"
#include "play/golf/CPopupGolfResultTwo.h"
#include "play/golf/CPopupGolfStart.h"
#include "play/result/CPopupClearLHQuestion.h"
#include "play/result/CPopupClearRoulette.h"
#include "scenes/CLobby.h"
#include "tests/play/GolfFixture.h"
#include "tests/play/PlayServer.h"

namespace play_test {
namespace {

constexpr int kGold = 1001;
constexpr int kPearl = 1002;
constexpr int kTicket = 1141;
constexpr int kZoneItem = 1138;

// Golf against the local server in process: the lobby's golf button, the start, the items, the
// holes with their shots placed on the targets, a continue, the hole results, the course result
// with its box, wheel and confirmation, back to the lobby; the server's counts read from the
// account itself.
class GolfServer : public GolfHarness<PlayServer> {
protected:
    void SetUp() override {
        PlayServer::SetUp();
        if (HasFatalFailure()) return;
        SkipDayCards();
    }

    // What the account on the server holds of an item, read without a request (the scene's own
    // requests run meanwhile).
    long OnServer(int itemId) {
        Json::Value account;
        if (!control().inspect(control().accountOf(G()->PlayerID), account)) return -1;
        for (const Json::Value& item : account["items"])
            if (item["id"].asInt() == itemId) return static_cast<long>(item["count"].asInt64());
        return 0;
    }
    // The golf start over a layer of its own, as the lobby opens it.
    CPopupGolfStart* OpenStart() { return OpenOver<CPopupGolfStart>("LobbyNoti", 2); }
    // A row's start pressed, and the scene of golf once request 102 has answered.
    CGameGolf* Start(CPopupGolfStart* popup, int row) {
        TapOn(popup->GetRow(row).go[popup->GetRowType(row)]);
        EXPECT_TRUE(runUntil([] { return G()->GameState == 7; }, 30));
        run(0.05);
        return Golf();
    }
    // A hole played to its clear: the target aimed at and hit as often as it takes.
    void ClearHole() {
        CGameGolf* golf = Golf();
        CGameGolf::HoleRecord* hole = golf->Current();
        ASSERT_NE(hole, nullptr);
        for (int shot = 0; shot < 8 && hole->hits < hole->hp && golf->Busy == 0; ++shot) {
            AimAtTarget();
            Shoot(PowerOnTarget(), Golf::kZoneCentre);
        }
        ASSERT_EQ(hole->hits, hole->hp);
    }
    // The hole result once request 105 has answered, and its way on.
    void NextHole() {
        CGameGolf* golf = Golf();
        ASSERT_TRUE(runUntil([&] { return golf->childByTag(CPopupGolfResult::kTag) != nullptr; }, 30));
        auto* result = dynamic_cast<CPopupGolfResult*>(golf->childByTag(CPopupGolfResult::kTag));
        ASSERT_NE(result, nullptr);
        run(0.3);
        TapOn(result->GetNextButton());
        run(0.3);
    }
    int RunGold() { return G()->Encrypt->GetValue(&G()->RunGold); }
};

// The lobby's golf button, the first course on basic: the ticket taken by request 102 with the
// rewards' table, the zone item by 104, a hole lost and continued (103), five holes cleared (105
// each: the rewards, and on the last the course's gold), the box claimed under "BarN", the
// wheel's prize drawn by the server, the result confirmed (119); the lobby, and the server's
// tickets, items, gold, pearls and record exactly as the course paid them.
TEST_F(GolfServer, ACourseFromTheLobbyToItsResultAndBackWithTheServersCountsExact) {
    // The day's first visit sets the mode tickets' free counts: the test's come after it.
    ASSERT_NE(Lobby(), nullptr);
    Home();
    SetHeld({{kTicket, 10}, {kZoneItem, 1}});
    const long gold = OnServer(kGold);
    const long pearls = OnServer(kPearl);
    const long record = RecordGold();

    CLobby* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    TapOn(find(lobby->GetButtonRoot(), "Btn_Golf"));
    auto* start = dynamic_cast<CPopupGolfStart*>(lobby->childByTag(CPopupGolfStart::kTag));
    ASSERT_NE(start, nullptr);
    run(0.3);
    EXPECT_EQ(start->GetTicketLabel()->text(), "10");
    CGameGolf* golf = Start(start, 0);
    ASSERT_NE(golf, nullptr);
    EXPECT_EQ(OnServer(kTicket), 9);
    EXPECT_EQ(G()->GetHoldItem(kTicket), 9);
    // Request 102 brought the rewards' table: the first course gives 200 .. 800 gold and 5 pearls.
    ASSERT_EQ(G()->GolfRewards.count(105), 1u);
    EXPECT_EQ(G()->GolfRewards[105].itemid, kPearl);
    EXPECT_EQ(G()->GolfRewards[105].count, 5);

    // The items: the zone taken along.
    ASSERT_TRUE(runUntil([&] { return Items() != nullptr; }, 2));
    run(0.3);
    const int trips = G()->RecordFishery1;
    TapOn(Items()->GetBox(0));
    TapOn(Items()->GetStartButton());
    ASSERT_TRUE(runUntil([&] { return Items() == nullptr && golf->Busy == 0; }, 30));
    EXPECT_EQ(OnServer(kZoneItem), 0);
    EXPECT_EQ(G()->RecordFishery1, trips + 1);
    EXPECT_EQ(golf->PerfectWidth, Golf::kPerfectWidthWide);

    ClearHole();
    NextHole();
    ASSERT_EQ(G()->GolfHole, 1);
    PassItems();

    // Hole 2: every ball short of the target, the continue bought with the first course's ticket.
    while (golf->childByTag(CPopupGolfContinue::kTag) == nullptr) {
        Shoot(Golf::kPowerStart + 6, Golf::kZoneCentre);
        ASSERT_FALSE(HasFatalFailure());
    }
    auto* cont = dynamic_cast<CPopupGolfContinue*>(golf->childByTag(CPopupGolfContinue::kTag));
    run(0.3);
    TapOn(cont->GetRetryButton());
    ASSERT_TRUE(runUntil([&] { return golf->childByTag(CPopupGolfContinue::kTag) == nullptr; }, 30));
    EXPECT_EQ(OnServer(kTicket), 8);
    EXPECT_EQ(golf->BallsLeft, golf->Current()->hp + 2);
    PassItems();
    ClearHole();
    NextHole();

    for (int hole = 2; hole < 5; ++hole) {
        SCOPED_TRACE(hole);
        ASSERT_EQ(G()->GolfHole, hole);
        PassItems();
        ClearHole();
        if (hole < 4) NextHole();
    }

    // The course result: the course's gold credited by the last hole's request.
    ASSERT_TRUE(runUntil([&] { return golf->childByTag(CPopupGolfResultTwo::kTag) != nullptr; }, 30));
    auto* result = dynamic_cast<CPopupGolfResultTwo*>(golf->childByTag(CPopupGolfResultTwo::kTag));
    ASSERT_NE(result, nullptr);
    const int courseGold = RunGold();
    EXPECT_EQ(OnServer(kGold), gold + 200 + 400 + 600 + 800 + courseGold);
    EXPECT_EQ(OnServer(kPearl), pearls + 5);
    EXPECT_EQ(G()->GolfCourseOpen, 1);
    EXPECT_EQ(G()->GolfTypeOpen[0], 1);
    // What the course opened is kept on the device for this player: a game started again reads it
    // back, another player on the device starts with nothing open.
    {
        int course = 0;
        int types[4] = {};
        ASSERT_TRUE(CGlobalCore::Load_GolfOpen(G()->PlayerID, course, types));
        EXPECT_EQ(course, 1);
        EXPECT_EQ(types[0], 1);
        EXPECT_FALSE(CGlobalCore::Load_GolfOpen(G()->PlayerID + "-other", course, types));
    }
    EXPECT_FALSE(result->GetOkButton()->isVisible());

    // Five seconds after the pop-in the box of the first course's row; the wheel on it, its prize
    // a row that is not gold.
    run(0.22 + 4.7);
    EXPECT_TRUE(requests("randomboxresult").empty());
    ASSERT_TRUE(runUntil([&] { return result->childByTag(CPopupClearRoulette::kTag) != nullptr; }, 20));
    EXPECT_EQ(G()->BoxKey, "BarN");
    auto* wheel = dynamic_cast<CPopupClearRoulette*>(result->childByTag(CPopupClearRoulette::kTag));
    run(0.5);
    int slot = 0;
    while (slot < G()->WheelSlotCount && G()->WheelSlots[slot][0] == kGold) ++slot;
    ASSERT_LT(slot, G()->WheelSlotCount);
    const int prizeItem = G()->WheelSlots[slot][0];
    const long prizeCount = G()->WheelSlots[slot][1];
    control().scriptBox("BarN", {slot});
    TapOn(wheel->GetStartButton());
    ASSERT_TRUE(runUntil([&] { return wheel->childByTag(CPopupClearRoulette::kPrizeTag) != nullptr; }, 20));
    run(0.3);
    auto* prize = dynamic_cast<CPopupRouletteResult*>(wheel->childByTag(CPopupClearRoulette::kPrizeTag));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->GetItem(), prizeItem);
    // No double-up drawn: OK shows.
    scriptedRandom().pushInt(10);
    TapOn(In(prize, "Image_base/Btn_ok"));
    ASSERT_TRUE(runUntil([&] { return result->childByTag(CPopupClearRoulette::kTag) == nullptr; }, 5));
    EXPECT_EQ(result->childByTag(CPopupClearLHQuestion::kTag), nullptr);
    ASSERT_TRUE(result->GetOkButton()->isVisible());
    G()->ShowFullAd = 0;
    TapOn(result->GetOkButton());
    ASSERT_TRUE(runUntil([] { return G()->GameState == 1 && dynamic_cast<CLobby*>(Top()) != nullptr; }, 20));
    EXPECT_EQ(G()->ShowFullAd, 1);
    EXPECT_EQ(requests("randomboxresult").size(), 2u);
    useSeededRandom(7);

    // What the course left on the server, and the game's own counts agreeing with it.
    auto prized = [&](int item) { return prizeItem == item ? prizeCount : 0L; };
    EXPECT_EQ(OnServer(kTicket), 8 + prized(kTicket));
    EXPECT_EQ(OnServer(kZoneItem), 0 + prized(kZoneItem));
    EXPECT_EQ(OnServer(kGold), gold + 2000 + courseGold);
    EXPECT_EQ(OnServer(kPearl), pearls + 5 + prized(kPearl));
    EXPECT_EQ(RecordGold(), record + 2000 + courseGold);
    for (int item : {kTicket, kZoneItem, kGold, kPearl})
        EXPECT_EQ(G()->GetHoldItem(item), OnServer(item)) << item;
}

// A course not open yet: its button does nothing, nothing is asked of the server.
TEST_F(GolfServer, ALockedCourseStartsNothing) {
    SetHeld({{kTicket, 10}});
    G()->GolfCourseOpen = 0;
    CPopupGolfStart* start = OpenStart();
    ASSERT_NE(start, nullptr);
    const std::size_t before = mark();
    TapOn(start->GetRow(1).go[0]);
    run(2.0);
    EXPECT_EQ(mark(), before);
    EXPECT_NE(G()->GameState, 7);
    EXPECT_EQ(OnServer(kTicket), 10);
}

// A hole whose reward row the server's table left out credits nothing: request 105 sends no item
// and the server's counts stay as they were.
TEST_F(GolfServer, AHoleWithoutARewardRowCreditsNothingOnTheServer) {
    SetHeld({{kTicket, 3}});
    CPopupGolfStart* start = OpenStart();
    CGameGolf* golf = Start(start, 0);
    ASSERT_NE(golf, nullptr);
    // As if the table had come without the first hole's key.
    G()->GolfRewards.erase(101);
    PassItems();
    const long gold = OnServer(kGold);
    const long pearls = OnServer(kPearl);
    const std::size_t before = requests("itemsdata").size();
    ClearHole();
    ASSERT_TRUE(runUntil([&] { return golf->childByTag(CPopupGolfResult::kTag) != nullptr; }, 30));
    EXPECT_EQ(G()->GolfRewardItem, 0);
    EXPECT_EQ(G()->GolfRewardCount, 0);
    EXPECT_EQ(requests("itemsdata").size(), before);
    EXPECT_EQ(OnServer(kGold), gold);
    EXPECT_EQ(OnServer(kPearl), pearls);
    auto* result = dynamic_cast<CPopupGolfResult*>(golf->childByTag(CPopupGolfResult::kTag));
    EXPECT_FALSE(result->GetItemImage()->isVisible());
}

}  // namespace
}  // namespace play_test

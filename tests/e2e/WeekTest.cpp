// A new player's first days, played through the real game over loopback against the embedded
// server: the first road, a Catch run to its result with the wheel and a won double-up, a purchase
// with the run's gold, a quest claimed, a mail taken; the next day the attendance card, a Bomb run
// through its three stages (the crane steered with the stick, the bombs let go with the drop) with
// its wheel and a won double-up, a Reefstorm run through its three stages, the bag and the fish
// book, a second player on his own device who asks to be friends (accepted, given the day's gift,
// his aquarium visited, both on the ranking), and a golf course of five holes. After each step the
// server holds what the screens showed.

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/WeekFriends.h"

namespace road_test {
namespace {

class Week : public WeekFriendsFixture {};

TEST_F(Week, ANewPlayersFirstTwoDays) {
    // ---- Day one: the first road ------------------------------------------------------------
    FirstRoad();
    if (HasFatalFailure()) return;
    EXPECT_EQ(m_cards, (std::vector<std::string>{"CPopupWebview", "CPopupAttend", "CPopupFirstGift"}));
    ExpectInStep("the lobby after the first road");

    // ---- A Catch run, its wheel and a won double-up ---------------------------------------------
    const long gold = ServerHeld(kGold);
    const std::map<int, long> before = ServerItems();
    // Four rounds won: sixteen times the run's gold, which completes the gold quest.
    const long fishBefore = FishCaught();
    const std::size_t atRun = Requests().size();
    const RunFigures run = CatchRun(0, 4);
    if (HasFatalFailure()) return;
    RecordTraffic("catch_run", atRun);
    ASSERT_GT(run.runGold, 0);
    const long fishCaught = FishCaught();
    EXPECT_GT(fishCaught, fishBefore);
    EXPECT_EQ(ServerHeld(kGold), gold + run.kept);
    if (run.prizeItem != kGold) {
        EXPECT_EQ(ServerHeld(run.prizeItem),
                  (before.count(run.prizeItem) ? before.at(run.prizeItem) : 0) + run.prizeCount);
    }
    ExpectInStep("the lobby after the Catch run");

    // ---- A purchase with the run's gold ----------------------------------------------------
    const std::map<int, long> beforeStore = ServerItems();
    BuyWithGold();
    if (HasFatalFailure()) return;
    EXPECT_EQ(m_bought.buykind, 0);  // paid with gold
    ASSERT_NE(m_bought.code, kGold);
    EXPECT_LE(m_bought.price, run.kept);
    EXPECT_EQ(ServerHeld(kGold), beforeStore.at(kGold) - m_bought.price);
    EXPECT_EQ(ServerHeld(m_bought.code),
              (beforeStore.count(m_bought.code) ? beforeStore.at(m_bought.code) : 0) + m_bought.count);
    ExpectInStep("the lobby after the purchase");

    // ---- A quest: the gold the run brought completes the first ----------------------------------
    const std::map<int, long> beforeQuest = ServerItems();
    const auto [questItem, questCount] = ClaimFirstQuest();
    ASSERT_NE(questItem, 0);
    EXPECT_EQ(ServerHeld(questItem), (beforeQuest.count(questItem) ? beforeQuest.at(questItem) : 0) + questCount);
    ExpectInStep("the lobby after the quest");

    // ---- A mail: the day's attendance reward ----------------------------------------------------
    const std::map<int, long> beforeMail = ServerItems();
    TakeFirstMail();
    if (HasFatalFailure()) return;
    EXPECT_EQ(m_mailsAfter, m_mailsBefore - 1);
    EXPECT_NE(ServerItems(), beforeMail);
    ExpectInStep("the lobby after the mail");
    const std::map<int, long> dayOne = ServerItems();

    // ---- Day two: the attendance card, the bag and the fish book ------------------------------
    NextMorning();
    if (HasFatalFailure()) return;
    ExpectNothingLost(dayOne);
    ExpectInStep("the second day's lobby");
    // The first day's catches came back from the server with the second day's start-up.
    EXPECT_EQ(FishCaught(), fishCaught);

    // ---- A Bomb run: its three stages by the stick and the drop, the wheel, a double-up taken -----
    const std::map<int, long> beforeBomb = ServerItems();
    const std::size_t atBomb = Requests().size();
    const RunFigures bomb = BombRun(1);
    if (HasFatalFailure()) return;
    RecordTraffic("bomb_run", atBomb);
    ASSERT_GT(bomb.runGold, 0);
    ExpectTheRunsTakings(beforeBomb, bomb);
    ExpectInStep("the lobby after the Bomb run");
    // The first stage's fish are the run's catch, kept in the records.
    const long fishAfterBomb = FishCaught();
    EXPECT_GT(fishAfterBomb, fishCaught);

    // ---- A Reefstorm run: its three stages defended, their results and the final one ------------
    const long goldBeforeReef = ServerHeld(kGold);
    const std::size_t atReef = Requests().size();
    const RunFigures reef = ReefstormRun();
    if (HasFatalFailure()) return;
    RecordTraffic("reefstorm_run", atReef);
    ASSERT_GT(reef.runGold, 0);
    EXPECT_EQ(ServerHeld(kGold), goldBeforeReef + reef.kept + (reef.prizeItem == kGold ? reef.prizeCount : 0));
    ExpectInStep("the lobby after the Reefstorm run");

    const long fishAfterReef = FishCaught();
    EXPECT_GT(fishAfterReef, fishAfterBomb);

    // ---- The bag and the fish book: every catch of both runs is in a book ------------------------
    const int shown = OpenTheBagAndTheFishBook();
    if (HasFatalFailure()) return;
    EXPECT_EQ(shown, fishAfterReef);
    ExpectInStep("the lobby after the bag");

    // ---- A second player: a friend request accepted, a gift, a visit, both on the ranking --------
    const std::map<int, long> beforeFriend = ServerItems();
    // The ranking's score of the week's player: what his three runs posted.
    EXPECT_EQ(ServerScore(kPlayerId, CPopupTouchRank::kCategory), run.score + bomb.score + reef.score);
    SecondPlayerBecomesAFriend();
    if (HasFatalFailure()) return;
    std::map<int, long> afterFriend = beforeFriend;
    afterFriend[kGp] += kVisitGp;
    EXPECT_EQ(ServerItems(), afterFriend);
    EXPECT_EQ(FishCaught(), fishAfterReef);

    // ---- A golf course: its five holes ------------------------------------------------------
    const std::size_t atGolf = Requests().size();
    EXPECT_EQ(GolfCourse(), Golf::kHoles);
    if (HasFatalFailure()) return;
    RecordTraffic("golf_course", atGolf);
    ExpectInStep("the lobby after the golf course");
}

}  // namespace
}  // namespace road_test

/*
 * Runs tables of cases through the RunEnd functions: where the wheel stops, which guess wins, how
 * cards are drawn, what a stake grows to and how texts and boxes are named. No popup or scene is
 * opened; the card draw alone takes outside input, from the harness's scripted random numbers. The
 * checks are EXPECTs, so a failing row is reported under its trace and the remaining rows still
 * run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "play/result/RunEndRules.h"
#include "tests/support/GameHarness.h"

namespace play_test {
namespace {

class RunEndRules : public game::testing::GameHarness {};

tagRandomBox Prize(int id, int count) {
    tagRandomBox box;
    box.itemid = id;
    box.itemcount = count;
    return box;
}

// The wheel stops where the first drawn prize's item id and count both match, the later of two
// equal slots; anything else leaves it where it was.
TEST_F(RunEndRules, TheWheelStopsAtTheLastSlotMatchingTheFirstPrize) {
    // Rows 1 and 4 are equal on purpose; the 95 rows not listed are zero.
    int slots[100][2] = {{1001, 100}, {1001, 300}, {1141, 1}, {1002, 1}, {1001, 300}};
    // `previous` is the slot held before the call and comes back when nothing matches. `count`
    // limits the search: with 3 rows, {1002, 1} at index 3 is out of reach and 1 is returned,
    // while 1000 must not carry the search past the 100 rows that exist.
    struct Case {
        const char* what;
        int count;
        std::vector<tagRandomBox> drawn;
        int previous;
        int expected;
    } cases[] = {
        {"a match", 5, {Prize(1141, 1)}, 0, 2},
        {"two equal slots: the later", 5, {Prize(1001, 300)}, 0, 4},
        {"the same item, another count", 5, {Prize(1001, 200)}, 3, 3},
        {"the same count, another item", 5, {Prize(1002, 100)}, 3, 3},
        {"only the first prize counts", 5, {Prize(1002, 1), Prize(1141, 1)}, 0, 3},
        {"nothing drawn", 5, {}, 4, 4},
        {"slots beyond the box's rows are not its", 3, {Prize(1002, 1)}, 1, 1},
        {"a row count beyond what is kept", 1000, {Prize(1141, 1)}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunEnd::WheelWinSlot(slots, c.count, c.drawn, c.previous), c.expected);
    }
}

TEST_F(RunEndRules, HighWinsOnAHigherHiddenCardLowOnALowerAndEqualCardsLoseBoth) {
    // `now` is the shown card and `next` the hidden one. Pairs one apart, such as 3 and 4, pin the
    // comparison at its edge.
    struct Case {
        RunEnd::Guess guess;
        int now;
        int next;
        bool wins;
    } cases[] = {
        {RunEnd::Guess::High, 4, 9, true},  {RunEnd::Guess::Low, 4, 9, false},
        {RunEnd::Guess::High, 6, 2, false}, {RunEnd::Guess::Low, 6, 2, true},
        {RunEnd::Guess::High, 5, 5, false}, {RunEnd::Guess::Low, 5, 5, false},
        {RunEnd::Guess::High, 3, 4, true},  {RunEnd::Guess::Low, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.guess == RunEnd::Guess::High ? "High " : "Low ") << c.now << " vs " << c.next);
        EXPECT_EQ(RunEnd::GuessWins(c.guess, c.now, c.next), c.wins);
    }
}

// The shown card is drawn first, then the hidden one; equal cards lower the shown one by one.
TEST_F(RunEndRules, ARoundNeverStartsWithEqualCards) {
    // `shownMin` bounds the draw, not the result: a stage draw of 3 and 3 becomes 2 and 3. The
    // hidden card keeps its drawn value.
    struct Case {
        int shownMin;
        int drawnNow;
        int drawnNext;
        int now;
        int next;
    } cases[] = {
        {RunEnd::kCatchShownMin, 6, 6, 5, 6}, {RunEnd::kCatchShownMin, 4, 4, 3, 4},
        {RunEnd::kCatchShownMin, 4, 9, 4, 9}, {RunEnd::kStageShownMin, 3, 3, 2, 3},
        {RunEnd::kStageShownMin, 6, 1, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawnNow << " vs " << c.drawnNext);
        // Numbers are consumed in the order pushed; swapped, the row 4, 9 would come out as 9, 4.
        scriptedRandom().pushInt(c.drawnNow);
        scriptedRandom().pushInt(c.drawnNext);
        const RunEnd::Cards cards = RunEnd::DrawCards(c.shownMin);
        EXPECT_EQ(cards.now, c.now);
        EXPECT_EQ(cards.next, c.next);
    }
}

TEST_F(RunEndRules, TheRoundHeadingNamesTheRoundInPlaceOfItsFirstMark) {
    const char* names[] = {"1st", "2nd", "3rd", "4th", "Last"};
    // Rounds count from 0, so round 1 turns the text into "2nd round: $d?". The second mark has to
    // survive.
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(RunEnd::RoundText("$d round: $d?", round), std::string(names[round]) + " round: $d?");
    // A text without a mark, even an empty one, comes back unchanged.
    EXPECT_EQ(RunEnd::RoundText("Higher or lower?", 2), "Higher or lower?");
    EXPECT_EQ(RunEnd::RoundText("", 0), "");
}

// The take multiplies the stake by 2 to the power of the rounds won, exactly as far as a cell
// holds it, and never wraps round into a loss beyond.
TEST_F(RunEndRules, TheTakenStakeIsExactAndNeverWrapsRound) {
    // 1160 after 3 rounds is 1160 * 8 = 9280. 67108863 is the largest stake that survives five
    // doublings, ending 31 below INT_MAX; one more would give 2^31, so the result is held at
    // INT_MAX.
    struct Case {
        int stake;
        int round;
        int taken;
    } cases[] = {
        {1160, 3, 9280},
        {800, 2, 3200},
        {530, 0, 530},
        {1, 5, 32},
        {67108863, 5, 2147483616},
        {67108864, 5, INT_MAX},
        {2000000000, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stake << " after " << c.round);
        EXPECT_EQ(RunEnd::TakenStake(c.stake, c.round), c.taken);
    }
    // The loop includes kMaxRounds, so this array needs kMaxRounds + 1 entries; raising the
    // constant means extending it.
    const int multipliers[] = {1, 2, 4, 8, 16, 32};
    for (int round = 0; round <= RunEnd::kMaxRounds; ++round)
        EXPECT_EQ(RunEnd::Multiplier(round), multipliers[round]);
}

TEST_F(RunEndRules, TheBoxIsNamedByTheModeRow) {
    // The order is the mode row's, one suffix for each of the kModeRows rows: row 3 turns "Att"
    // into "AttG".
    const char* suffixes[] = {"N", "B", "S", "G"};
    for (int row = 0; row < RunEnd::kModeRows; ++row) {
        EXPECT_EQ(RunEnd::BoxKey("Bar", row), std::string("Bar") + suffixes[row]);
        EXPECT_EQ(RunEnd::BoxKey("Att", row), std::string("Att") + suffixes[row]);
    }
    // Any other row claims the box under the bare prefix and shows no prize.
    const int prizes[RunEnd::kModeRows] = {500, 1000, 2500, 5000};
    // -1 and 4 lie just outside the valid rows 0 to 3. A prize of -1 means there is none to show.
    for (int row : {-1, 4, 99}) {
        EXPECT_EQ(RunEnd::BoxKey("Att", row), "Att");
        EXPECT_EQ(RunEnd::BoxPrize(prizes, row), -1);
    }
    EXPECT_EQ(RunEnd::BoxPrize(prizes, 3), 5000);
}

}  // namespace
}  // namespace play_test

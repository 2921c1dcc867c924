/*
 * Checks the ranges of randomInt (both ends included) and randomReal (upper end excluded), and the
 * two sources they can draw from. A test picks a seeded generator for repeatable sequences or a
 * scripted queue for exact values, and the latest choice holds. An empty range gives its lower
 * end, whichever source is in place.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "tests/support/Harness.h"

namespace {

class RandomTest : public engine::testing::Harness {};

TEST_F(RandomTest, IntegersCoverTheClosedRange) {
    useSeededRandom(7);
    std::set<int> seen;
    // With 11 possible values, 2000 draws leave practically no chance of missing one, and the
    // fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 2000; ++i) {
        int v = engine::randomInt(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 11u);  // both ends included
    EXPECT_EQ(engine::randomInt(4, 4), 4);
}

TEST_F(RandomTest, RealsStayInTheHalfOpenRange) {
    useSeededRandom(7);
    for (int i = 0; i < 2000; ++i) {
        double v = engine::randomReal(-2.5, 2.5);
        ASSERT_GE(v, -2.5);
        ASSERT_LT(v, 2.5);
    }
    // Equal ends give that end, although a half-open range from 3 to 3 strictly holds nothing.
    EXPECT_EQ(engine::randomReal(3, 3), 3);
}

// A seed fixes the sequence: the Mersenne twister's outputs for seed 42 (the first is 1608637542),
// each scaled to 1..1024 by its top ten bits.
TEST_F(RandomTest, ASeedGivesItsKnownSequence) {
    std::vector<int> drawn;
    useSeededRandom(42);
    for (int i = 0; i < 8; ++i) drawn.push_back(engine::randomInt(1, 1024));
    EXPECT_EQ(drawn, (std::vector<int>{384, 816, 974, 188, 750, 799, 614, 612}));
    useSeededRandom(43);
    // Another seed must start differently; otherwise the seed could be ignored unnoticed.
    EXPECT_NE(engine::randomInt(1, 1024), 384);
}

// Drawing one fish of an empty list: 0 .. size - 1 is 0 .. -1.
TEST_F(RandomTest, ADrawFromAnEmptyRangeIsRefused) {
    struct Case {
        const char* what;
        double value;
        double lo;
    };
    // Queued ahead of the refused draws: had one of them taken a value, the 2 and the 0.5 would
    // not be left for the real draws below.
    scriptedRandom().pushInt(2);
    scriptedRandom().pushReal(0.5);
    // The draws happen here, in order, while the table is built; the loop below only compares.
    const Case cases[] = {
        {"0 .. -1", static_cast<double>(engine::randomInt(0, -1)), 0},
        {"10 .. 3", static_cast<double>(engine::randomInt(10, 3)), 10},
        {"[1, 0.5)", engine::randomReal(1, 0.5), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.lo) << c.what;
    EXPECT_TRUE(logContains("random integer from the empty range [0, -1] refused"));
    EXPECT_TRUE(logContains("random integer from the empty range [10, 3] refused"));
    EXPECT_TRUE(logContains("random number from the empty range [1, 0.5) refused"));
    // No value was drawn for them: the script's come out to the next real draws.
    EXPECT_EQ(engine::randomInt(0, 5), 2);
    EXPECT_EQ(engine::randomReal(0, 1), 0.5);
    // Seeded, it gives no value outside either.
    useSeededRandom(3);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::randomInt(5, 4), 5);
}

TEST_F(RandomTest, ScriptedQueueHandsOutItsValues) {
    // Values come out in the order they went in, 3 before 0.
    scriptedRandom().pushInt(3);
    scriptedRandom().pushInt(0);
    scriptedRandom().pushReal(0.25);
    EXPECT_EQ(engine::randomInt(0, 10), 3);
    EXPECT_EQ(engine::randomInt(0, 10), 0);
    EXPECT_EQ(engine::randomReal(0, 1), 0.25);
    EXPECT_TRUE(scriptedRandom().empty());
}

TEST_F(RandomTest, ScriptedQueueReportsMisuse) {
    // A source of its own, not the fixture's, so that onFailure can collect the messages here.
    engine::ScriptedRandom source;
    std::vector<std::string> failures;
    source.onFailure = [&](const std::string& what) { failures.push_back(what); };
    // 11 lies outside 0 .. 10, and 1.0 is the excluded end of [0, 1). Each bad draw falls back on
    // the lower end of the range asked for, so nextInt(5, 6) gives 5.
    source.pushInt(11);
    source.pushReal(1.0);
    struct Case {
        const char* what;
        double value;
        double expected;
    } cases[] = {
        {"int outside the range", static_cast<double>(source.nextInt(0, 10)), 0},
        {"real at the open end", source.nextReal(0, 1), 0},
        {"empty int queue", static_cast<double>(source.nextInt(5, 6)), 5},
        {"empty real queue", source.nextReal(2, 3), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    // One message for each of the four bad draws.
    EXPECT_EQ(failures.size(), 4u);
}

}  // namespace

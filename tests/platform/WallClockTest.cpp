#include <gtest/gtest.h>

#include <set>

#include "platform/CRand48.h"
#include "platform/WallClock.h"
#include "tests/support/Harness.h"

namespace {

using WallClockTest = engine::testing::Harness;

TEST_F(WallClockTest, FollowsTheVirtualClock) {
    wallClock().setNowMs(1'000'000);
    EXPECT_EQ(platform::WallClock::nowMs(), 1'000'000);
    advance(91);
    EXPECT_EQ(platform::WallClock::nowMs(), 1'091'000);
}

TEST_F(WallClockTest, CRand48RepeatsForTheSameSeed) {
    std::vector<long> first, second;
    platform::seedCRand48(5);
    for (int i = 0; i < 10; ++i) first.push_back(platform::cRand48() % 1024 + 1);
    platform::seedCRand48(5);
    for (int i = 0; i < 10; ++i) second.push_back(platform::cRand48() % 1024 + 1);
    EXPECT_EQ(first, second);
    for (long v : first) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 1024);
    }
}

}  // namespace

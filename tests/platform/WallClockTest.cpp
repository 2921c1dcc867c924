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

// The 48-bit generator of the C library (x = 0x5DEECE66D x + 11 mod 2^48, seeded as seed << 16 |
// 0x330E): its sequence for seed 5, as the server library's login counter draws it.
TEST_F(WallClockTest, CRand48GivesTheCLibrarySequence) {
    std::vector<long> drawn;
    platform::seedCRand48(5);
    for (int i = 0; i < 10; ++i) drawn.push_back(platform::cRand48() % 1024 + 1);
    EXPECT_EQ(drawn, (std::vector<long>{383, 968, 976, 316, 362, 482, 247, 386, 92, 779}));
}

}  // namespace

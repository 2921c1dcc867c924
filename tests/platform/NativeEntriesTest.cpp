/*
 * Calls the entry points that Java uses to hand values to the native side and reads them back
 * through nativeValues(), which returns one set of values. The last test does both at once from
 * two threads, as the two sides may run in parallel.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/NativeEntries.h"
#include "tests/support/Harness.h"

namespace {

using NativeEntriesTest = engine::testing::Harness;

TEST_F(NativeEntriesTest, StartSetupStoresTheSevenValuesInOrder) {
    EXPECT_EQ(platform::nativeValues().gModel, "");
    platform::SetStartSetup("Pixel 7", 1, "14", "com.quorvix.mlw", "en", "uuid-1", "US");
    const platform::NativeValues v = platform::nativeValues();
    EXPECT_EQ(v.gModel, "Pixel 7");
    EXPECT_EQ(v.gPlatform, 1);
    EXPECT_EQ(v.gPlatVer, "14");
    EXPECT_EQ(v.gPackageName, "com.quorvix.mlw");
    EXPECT_EQ(v.gLanguageCode, "en");
    EXPECT_EQ(v.gUuid, "uuid-1");
    EXPECT_EQ(v.gCountryCode, "US");
}

TEST_F(NativeEntriesTest, PushIdTakesTheLastOfEitherEntry) {
    platform::SetPushID2("first");
    platform::SetPushID3("second");
    EXPECT_EQ(platform::nativeValues().gPushID, "second");
    platform::SetPushID2("third");
    EXPECT_EQ(platform::nativeValues().gPushID, "third");
}

TEST_F(NativeEntriesTest, VideoEndIsKeptUntilCleared) {
    platform::EndUnityAds(2);
    EXPECT_EQ(platform::nativeValues().gUnityEndCheck, 2);
    platform::clearUnityEndCheck();
    EXPECT_EQ(platform::nativeValues().gUnityEndCheck, 0);
}

TEST_F(NativeEntriesTest, EntriesFromAnotherThreadAreSeenWhole) {
    std::thread java([] {
        for (int i = 0; i < 1000; ++i)
            platform::SetStartSetup("m" + std::to_string(i), i, "v", "p", "l", "u", "c");
    });
    for (int i = 0; i < 1000; ++i) {
        // Model and platform are written from the same i, so a whole copy pairs "m7" with 7. A
        // copy taken halfway through a write could pair "m8" with 7. An empty model only means
        // that the thread has not stored anything yet.
        const platform::NativeValues v = platform::nativeValues();
        if (!v.gModel.empty()) {
            EXPECT_EQ(v.gModel, "m" + std::to_string(v.gPlatform));
        }
    }
    // Joining first makes sure that the last write, with i at 999, is in place.
    java.join();
    EXPECT_EQ(platform::nativeValues().gModel, "m999");
}

}  // namespace

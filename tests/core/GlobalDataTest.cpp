/*
 * Checks the one CGlobalData that G_Data() creates on first use: what creation takes from the
 * device, the settings and the saved files, what a new player starts with, and how clocks, random
 * draws and plug-in callbacks act on it afterwards. Creation reads its inputs just once, so a test
 * must prepare language, files or clock before its first G_Data() call. Plug-in events are fired
 * through the harness and reach the state with the next tick(), which is why checks come after a
 * tick. CGlobalData::resetForTests() ends the state and detaches it from the plug-ins.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/CGlobalData.h"
#include "core/CustomListener.h"
#include "platform/NativeEntries.h"
#include "platform/Settings.h"
#include "platform/plugins/Push.h"
#include "platform/plugins/SignIn.h"
#include "platform/plugins/VideoAds.h"
#include "tests/support/GameHarness.h"

namespace {

// The two static helpers prepare inputs of creation and have no effect on a state that already
// exists, so they belong before the first G_Data() of a test.
class GlobalData : public game::testing::GameHarness {
protected:
    // What the phone's Java side hands over before the logo ends.
    static void deviceSpeaks(const std::string& language) {
        platform::SetStartSetup("Pixel 7", 3, "13", "com.quorvix.mlw", language, "uuid-42", "KR");
    }

    // A settings file left by an earlier run.
    static void optionFileWith(unsigned char languageIdx, unsigned char music) {
        // A separate CGlobalCore writes the file, so the shared state is not created by preparing
        // it. Whatever is set here must be set before Save_Option(), which writes the values as
        // they are at that moment.
        CGlobalCore earlier;
        earlier.OptBGM = music;
        earlier.OptEffect = earlier.OptVibrate = earlier.OptPush = 1;
        earlier.LanguageIdx = languageIdx;
        earlier.Save_Option();
    }

    // A file that cannot be opened reads as an empty string, because the stream iterator then
    // starts at its end. An empty result therefore does not tell a missing file from an empty one.
    std::string readWritable(const std::string& name) const {
        std::ifstream in(tempDir() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// ---- Creation -----------------------------------------------------------------------------------

TEST_F(GlobalData, FirstUseCreatesOneInstanceThatEveryAccessorReturns) {
    CGlobalData* first = G_Data();
    // ASSERT rather than EXPECT, since the test goes on to call methods through this pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CGlobalData::get_Instance(), first);
    EXPECT_EQ(CGlobalData::G_Data(), first);
    EXPECT_EQ(G_Data(), first);
    // It is a layer that never joins a scene.
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(first->isRunning());
}

TEST_F(GlobalData, DeviceDataIsCopiedAtCreationAndTheHostComesFromTheSettings) {
    deviceSpeaks("en");
    // Set before the first G_Data(), because creation is when the host is read.
    platform::Settings::instance().set("ServerHost", "10.1.2.3");
    CGlobalData* g = G_Data();
    EXPECT_EQ(g->Model, "Pixel 7");
    EXPECT_EQ(g->Platform, 3);
    EXPECT_EQ(g->PlatVer, "13");
    EXPECT_EQ(g->PackageName, "com.quorvix.mlw");
    EXPECT_EQ(g->Uuid, "uuid-42");
    EXPECT_EQ(g->CountryCode, "KR");
    EXPECT_EQ(g->ServerHost, "10.1.2.3");
    // Later native calls do not reach the state: it copied the values once.
    deviceSpeaks("jp");
    EXPECT_EQ(g->LanguageCode, "en");
}

TEST_F(GlobalData, ServerHostDefaultsToTheLocalServer) {
    // Nothing sets "ServerHost" in this test, so creation has to fall back to its built-in
    // address.
    EXPECT_EQ(G_Data()->ServerHost, "127.0.0.1");
}

// First run: no settings file, so the device's language picks the tables; the hidden-notices file
// is written, the settings file only once the player has accepted the terms.
TEST_F(GlobalData, FirstRunLoadsTheTablesOfTheDeviceLanguage) {
    deviceSpeaks("en");
    CGlobalData* g = G_Data();
    EXPECT_EQ(g->FirstRun, 1);
    EXPECT_EQ(g->LanguageIdx, 1);
    EXPECT_EQ(g->LanguageCode, "en");
    EXPECT_EQ(g->LangText[1282], "Quest Complete");
    EXPECT_EQ(g->ItemInfo[1001].name, "Gold");
    // Size 0 also covers a file that does not exist, see readWritable.
    EXPECT_EQ(readWritable("option").size(), 0u);
    // The first line of the file is the number of hidden notices, so a list without entries is
    // just a zero and a line break.
    EXPECT_EQ(readWritable("close"), "0\n");
}

// The settings file is read before the tables, and after the device data: its language wins
// over the device's and every language table follows it.
TEST_F(GlobalData, TheSavedLanguageOverridesTheDeviceLanguageForEveryTable) {
    // Saved index 3 stands for "jp" and disagrees with the device's "en" on purpose: tables loaded
    // before the settings were read would come out in English. Music is saved as 0 so that OptBGM
    // shows the file was really read.
    optionFileWith(3, 0);
    deviceSpeaks("en");
    CGlobalData* g = G_Data();
    EXPECT_EQ(g->FirstRun, 0);
    EXPECT_EQ(g->OptBGM, 0);
    EXPECT_EQ(g->LanguageCode, "jp");
    EXPECT_EQ(g->LangText[1282], "クエスト達成");
    EXPECT_EQ(g->ItemInfo[1001].name, "ゴールド");
    EXPECT_FALSE(g->FishData.empty());
    EXPECT_FALSE(g->FishData.begin()->second.name.empty());
}

// A device language without tables of its own loads no texts on the first run (the language popup
// then picks one).
TEST_F(GlobalData, AnUnknownDeviceLanguageLoadsNoTexts) {
    deviceSpeaks("fr");
    CGlobalData* g = G_Data();
    // An unknown code gives index 0, where "en" gives 1 and the saved "jp" is 3. Both text-bearing
    // maps checked below stay empty, while the fish table loads regardless of language.
    EXPECT_EQ(g->LanguageIdx, 0);
    EXPECT_TRUE(g->LangText.empty());
    EXPECT_TRUE(g->ItemInfo.empty());
    EXPECT_FALSE(g->FishData.empty());  // the tables without texts are there
}

TEST_F(GlobalData, HiddenNoticesAreReadAtCreation) {
    // One notice in the file's layout: the count, then the name with its space written as %20,
    // then its number. The unnamed stream closes at the end of this statement, so the content is
    // on disk before G_Data() reads it.
    std::ofstream(tempDir() + "close") << "1\nSpring%20Sale\n20000\n";
    CGlobalData* g = G_Data();
    ASSERT_EQ(g->WebViewClose.size(), 1u);
    // The key is the decoded name, with a real space instead of %20.
    EXPECT_EQ(g->WebViewClose["Spring Sale"], 20000);
}

TEST_F(GlobalData, EveryDesignTableIsLoaded) {
    deviceSpeaks("ko");
    CGlobalData* g = G_Data();
    EXPECT_FALSE(g->ItemInfo.empty());
    EXPECT_FALSE(g->LangText.empty());
    EXPECT_GT(g->StoreItemCount[0], 0);
    EXPECT_FALSE(g->FishData.empty());
    // There is one record entry for each fish of the table, so the two sizes must stay equal when
    // fish are added.
    EXPECT_EQ(g->FishRecord.size(), g->FishData.size());
    EXPECT_FALSE(g->QuestData[0].empty());
    EXPECT_FALSE(g->QuestData[0].begin()->second.title.empty());
    EXPECT_FALSE(g->AttendRewards.empty());
    EXPECT_FALSE(g->FirstGiftRewards.empty());
    EXPECT_FALSE(g->FishBookList[0].empty());
    EXPECT_FALSE(g->GolfLevels[0].empty());
    ASSERT_NE(g->MyCats, nullptr);
    EXPECT_EQ(g->MyCats->LevelTable.size(), 51u);
}

// ---- The new player ------------------------------------------------------------------------------

TEST_F(GlobalData, ANewPlayerHoldsTwentyPearlsAndThreeOfItem1004) {
    CGlobalData* g = G_Data();
    EXPECT_EQ(g->GetHoldItem(1002), 20);
    EXPECT_EQ(g->GetHoldItem(1004), 3);
    // A sample over both kinds of storage: 1, 5 and 1005 are plain counters, the others are
    // scrambled cells. HoldItems.StartCounts checks the whole id range.
    for (int id : {1, 5, 7, 1001, 1003, 1005, 1141, 2001, 4001}) EXPECT_EQ(g->GetHoldItem(id), 0) << id;
}

TEST_F(GlobalData, ANewPlayerStartsWithTheStatedGroups) {
    CGlobalData* g = G_Data();
    for (int open : g->MapOpen) EXPECT_EQ(open, 1);
    // Only the first tank is open at the start; tanks 1 to 9 are closed.
    EXPECT_EQ(g->AquaOpen[0], 1);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(g->AquaOpen[i], 0) << i;
    const int caps[7] = {100, 40, 30, 60, 8, 35, 5};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g->CapLimit[i], caps[i]) << i;
        EXPECT_EQ(g->CapCount[i], 0) << i;
    }
    ASSERT_EQ(g->FriendWork.size(), 1u);
    EXPECT_EQ(g->FriendWork.begin()->first, 1);
    // These counters are scrambled cells, so their raw content says nothing and they have to be
    // read through Encrypt.
    for (const _ENUMBER& cell : g->TouchCounters) EXPECT_EQ(g->Encrypt->GetValue(&cell), 0);
    for (const _ENUMBER* cell : {&g->RunScore, &g->RunGold, &g->RunExp, &g->RunGp, &g->DoubleStake})
        EXPECT_EQ(g->Encrypt->GetValue(cell), 0);
    EXPECT_EQ(g->GameState, 0);
    EXPECT_EQ(g->NetKind, 0);
    EXPECT_EQ(g->NetBusy, 0);
    EXPECT_EQ(g->LoginState, 0);
    EXPECT_EQ(g->SignInState, 0);
    EXPECT_EQ(g->QuestComplete, 0);
    EXPECT_TRUE(g->NickName.empty());
    EXPECT_TRUE(g->AuthID.empty());
    EXPECT_EQ(g->MyCats->GetLv(), 1);
}

// Several saved "basicdata" values have names of their own: one value, two names.
TEST_F(GlobalData, NamedBasicValuesShareTheirSlots) {
    CGlobalData* g = G_Data();
    // Holds a pointer to the named member next to the index of the slot it must share, so a write
    // to the slot can be watched through the name.
    struct Case {
        int* named;
        int slot;
    } cases[] = {{&g->AdFree, 1},          {&g->AdRewardToday, 6},  {&g->ReviewDone, 11},
                 {&g->DailyItemsDate, 25}, {&g->Quest28Flag, 32},
                 {&g->DailyLoginDate, 35}};
    for (const Case& c : cases) {
        // Still zero before its own slot is written. A name tied to the slot of an earlier case
        // would show that case's value here, for example 701 from slot 1.
        EXPECT_EQ(*c.named, 0) << c.slot;
        // The value depends on the slot, so slot 25 gets 725 and slot 32 gets 732. A name bound to
        // another slot cannot read the right number by chance.
        g->BasicValues[c.slot] = 700 + c.slot;
        EXPECT_EQ(*c.named, 700 + c.slot) << c.slot;
    }
}

// ---- Clocks and random checks -------------------------------------------------------------------

TEST_F(GlobalData, TheClockBasesAreTheDeviceTimeAtCreation) {
    // Set before creation, because both clock bases are taken from the device clock at that
    // moment.
    wallClock().setNowMs(1735689600123);
    CGlobalData* g = G_Data();
    EXPECT_EQ(g->ServerTimeMs, 1735689600123);
    EXPECT_EQ(g->DeviceTimeMs, 1735689600123);
    // Whole seconds, with the rest cut off: 1735689600123 ms gives 1735689600, and the 123 ms are
    // dropped.
    EXPECT_EQ(g->GetNowSecondTime(), 1735689600);
    advance(2.0);
    EXPECT_EQ(CGlobalData::GetCpuTime(), 1735689602123);
    EXPECT_EQ(g->GetNowSecondTime(), 1735689602);
}

TEST_F(GlobalData, TheServerClockRunsFromTheLastSynchronisation) {
    CGlobalData* g = G_Data();
    g->ServerTimeMs = 1000000000000;  // the server is far behind the device
    // The two bases belong together: the server's time and the device's time of the same moment.
    // Changing one without the other would shift the server clock by the difference.
    g->DeviceTimeMs = CGlobalData::GetCpuTime();
    advance(90.5);
    // 90.5 s have passed on the device, so the server clock stands at 1000000090500 ms, which is
    // 1000000090 in whole seconds.
    EXPECT_EQ(g->GetNowSecondTime(), 1000000000 + 90);
}

TEST_F(GlobalData, HiLowCheckWinsBelowTheThresholdOfItsType) {
    // Type 2 has threshold 3, so draws 0, 1 and 2 win and 3 to 10 lose. Types outside 0 to 3, such
    // as 7 and -1, have threshold 0 and lose with every draw.
    struct Case {
        int type;
        int threshold;  // draws below it win
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {7, 0}, {-1, 0}};
    for (const Case& c : cases) {
        for (int draw = 0; draw <= 10; ++draw) {
            scriptedRandom().pushInt(draw);
            EXPECT_EQ(G_Data()->HiLowCheck(c.type), draw < c.threshold ? 1 : 0)
                << "type " << c.type << " draw " << draw;
        }
    }
    // An empty script shows that every pushed draw was used, even for the types that cannot win.
    EXPECT_TRUE(scriptedRandom().empty());
}

TEST_F(GlobalData, GetRandomValHitsTheMiddleLessHalfOfK) {
    // With range 10 and k 4 the winning draw is 5 - 2 = 3. The plain middle, 5, is tried next and
    // loses.
    scriptedRandom().pushInt(3);  // 10 / 2 - 4 / 2
    EXPECT_EQ(G_Data()->GetRandomVal(10, 4), 1);
    scriptedRandom().pushInt(5);
    EXPECT_EQ(G_Data()->GetRandomVal(10, 4), 0);
    // No draw is scripted for this call, as a range of zero must give 0 without needing one.
    EXPECT_EQ(G_Data()->GetRandomVal(0, 4), 0);  // no range to draw from
}

// ---- Listener callbacks -------------------------------------------------------------------------

TEST_F(GlobalData, CreationMakesTheStateTheListenerOfSignInAndVideoAndStartsPush) {
    CGlobalData* g = G_Data();
    EXPECT_EQ(platform::plugins::SignIn::instance().listener(), g);
    EXPECT_EQ(platform::plugins::VideoAds::instance().listener(), g);
    // Push reports to CustomListener and not to the state, unlike sign-in and video.
    EXPECT_EQ(platform::plugins::Push::instance().listener(), CustomListener::instance());
    EXPECT_EQ(plugins().push().calls, std::vector<std::string>{"init"});
}

TEST_F(GlobalData, SignInTakesThePlayerIdOnlyWhenConnected) {
    CGlobalData* g = G_Data();
    plugins().signIn().id = "g0123456789";
    // Status 1000 means connected and leads to SignInState 1. The other status tried below, 2,
    // leads to 99.
    plugins().signIn().fireStatus(1000);
    EXPECT_EQ(g->SignInState, 0);  // callbacks arrive with the next frame
    tick();
    EXPECT_EQ(g->SignInState, 1);
    EXPECT_EQ(g->PlayerID, "g0123456789");
    // The id is changed along with the failing status, so that copying it regardless of status
    // would show up in PlayerID.
    plugins().signIn().id = "someone else";
    plugins().signIn().fireStatus(2);
    tick();
    EXPECT_EQ(g->SignInState, 99);
    EXPECT_EQ(g->PlayerID, "g0123456789");
}

TEST_F(GlobalData, OnlyACompletedVideoCountsAsWatched) {
    CGlobalData* g = G_Data();
    struct Case {
        // Finish code 2 is the completed video and gives UnityAdState 2; codes 0, 1 and 3 all give
        // 1, which means ended but not watched.
        int finish;
        int state;
    } cases[] = {{2, 2}, {1, 1}, {0, 1}, {3, 1}};
    for (const Case& c : cases) {
        // The lambda holds c by reference and may run only in the tick below. That works because
        // the tick falls within the same round of the loop, while c is still alive.
        plugins().video().fire([&c](platform::plugins::VideoAdsListener& l) { l.onFinished("rewardedVideo", c.finish); });
        tick();
        EXPECT_EQ(g->UnityAdState, c.state) << c.finish;
    }
}

TEST_F(GlobalData, PushIdsReachTheCustomListener) {
    G_Data();
    // Static, so the lambda below can write to it without a capture.
    static std::string reported;
    CustomListener::update_user_id_fun = [](const std::string& id) { reported = id; };
    plugins().push().fireIds("push-user-7", "token-7");
    tick();
    EXPECT_EQ(CustomListener::UserID, "push-user-7");
    EXPECT_EQ(reported, "push-user-7");
    // The hook is a static member and would otherwise stay set for the tests that run after this
    // one.
    CustomListener::update_user_id_fun = nullptr;
}

// A callback still on its way when the state goes is dropped, not delivered to freed memory.
TEST_F(GlobalData, TheGoneStateHearsNoMoreCallbacks) {
    G_Data();
    plugins().signIn().fireStatus(1000);
    // The state goes while the status is still queued, because no tick has run since fireStatus.
    // The tick further down then finds no listener and counts the callback as dropped.
    CGlobalData::resetForTests();
    EXPECT_EQ(platform::plugins::SignIn::instance().listener(), nullptr);
    EXPECT_EQ(platform::plugins::VideoAds::instance().listener(), nullptr);
    tick();
    EXPECT_EQ(platform::plugins::SignIn::instance().droppedCallbacks(), 1);
}

TEST_F(GlobalData, ExeToastAsksTheJavaSideToShowTheText) {
    G_Data()->ExeToast("(Quest Complete)Catch 5 fish");
    auto calls = javaSide().callsOf("ShowToast");
    ASSERT_EQ(calls.size(), 1u);
    // JNI notation for a method that takes one String and returns nothing.
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(calls[0].args[0], "(Quest Complete)Catch 5 fish");
}

// ---- Aquarium check -----------------------------------------------------------------------------

TEST_F(GlobalData, ATankIsHungryWhenItsFoodIsOlderThanAnHourOrFromTheFuture) {
    CGlobalData* g = G_Data();
    int now = static_cast<int>(g->GetNowSecondTime());
    g->AquaOpen[1] = 1;
    // The indexes differ by one: the fish of tank 0 are in AquaFish[0], but its feeding time is in
    // AquaData[1], and tank 1 uses AquaFish[1] and AquaData[2]. Both tanks need a fish, or they
    // would not be looked at.
    g->AquaFish[0].push_back(tagFishData());
    g->AquaFish[1].push_back(tagFishData());
    struct Case {
        int age0;  // seconds since tank 0 was fed
        int age1;
        int hungry;
    } cases[] = {{1, 3600, 0}, {3601, 10, 1}, {10, 0, 1}, {10, -5, 1}};
    // The limit itself is not hungry: 3600 s gives 0, 3601 s gives 1. An age of -5 puts the
    // feeding five seconds ahead of now, which counts as hungry too. One hungry tank is enough for
    // the whole check to give 1.
    for (const Case& c : cases) {
        g->AquaData[1].foodtime = now - c.age0;
        g->AquaData[2].foodtime = now - c.age1;
        EXPECT_EQ(g->GetAquaStateCheck(), c.hungry) << c.age0 << " " << c.age1;
        // The result is returned and also kept in AquaHungry, and the two must agree.
        EXPECT_EQ(g->AquaHungry, c.hungry);
    }
    // An empty tank or one not owned is never hungry.
    g->AquaData[2].foodtime = now - 99999;
    // Tank 1 now has very old food but no fish, so only tank 0, fed five seconds ago, counts.
    g->AquaFish[1].clear();
    g->AquaData[1].foodtime = now - 5;
    EXPECT_EQ(g->GetAquaStateCheck(), 0);
}

}  // namespace

namespace {

// The members no screen calls yet do what they are for.
TEST_F(GlobalData, ScreenShotTwitterAndTutorialCount) {
    CGlobalData* g = G_Data();
    g->SetScreenShot();  // headless: no screen
    EXPECT_TRUE(logContains("screen shot: no screen to capture"));
    EXPECT_EQ(g->ScreenShotPath, "");

    std::string asked;
    // Stands in for the screen. SetScreenShot() hands it the target path, and after its true
    // answer that path is kept in ScreenShotPath.
    g->ScreenCapture = [&](const std::string& path) {
        asked = path;
        return true;
    };
    g->SetScreenShot();
    EXPECT_EQ(asked, tempDir() + "screenshot.png");
    EXPECT_EQ(g->ScreenShotPath, asked);
    EXPECT_TRUE(logContains("screen shot" + asked));

    g->PutTwitter();
    EXPECT_TRUE(logContains("PutTwitter Start"));
    g->TutoStepMax = 4;
    EXPECT_EQ(g->GetTuMaxCount(), 4);

    tagAquaFish fish;
    EXPECT_EQ(fish.image, nullptr);
    EXPECT_EQ(fish.facing, 0);
}

}  // namespace

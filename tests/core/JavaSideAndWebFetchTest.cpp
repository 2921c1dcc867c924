// The game's calls into the Java side and the plug-ins, and the web fetch's outcomes with the
// manual transport (the same fetch over a real socket is in tests/network/WebFetchTest.cpp).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CGlobalData.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "platform/JavaClasses.h"
#include "platform/NativeEntries.h"
#include "tests/support/GameHarness.h"

namespace {

// Starts each test with the state already created and the recorded Java calls emptied, so call
// counts cover only what the test itself does.
class JavaSide : public game::testing::GameHarness {
protected:
    void SetUp() override {
        // The harness has to be set up before G_Data(), since creation already talks to the
        // plug-ins.
        GameHarness::SetUp();
        g = G_Data();
        tick();  // the push ids of the creation
        javaSide().clear();
    }
    CGlobalData* g = nullptr;
};

TEST_F(JavaSide, OnlyWebAddressesOpenInTheBrowser) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.test/a b", true}, {"http://127.0.0.1:8080/notice", true},
        {"HTTPS://EXAMPLE.TEST/", true},    {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},     {"market://details?id=x", false},
        {"", false},                        {"http://", false},
        {"httpx://example.test", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Calls and log are emptied in each round, or an earlier address could satisfy the checks
        // for this one.
        javaSide().clear();
        clearLog();
        g->ExeOpenUrl(c.url);
        std::vector<platform::FakeJavaSide::Call> calls = javaSide().callsOf(platform::kOpenUrl);
        if (c.opens) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].cls, platform::kActivityClass);
            EXPECT_EQ(calls[0].signature, platform::kSignatureText);
            // The address goes over unchanged; the space in the first one is not encoded.
            EXPECT_EQ(calls[0].args, std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(logContains("refused"));
        }
    }
}

TEST_F(JavaSide, AlarmsTakeTheIdAndTheDelayAsJavaInts) {
    g->ExeAlarm(3, 360000);
    g->ExeAlarm(1, -5000);  // passed as computed
    // Too large for a Java int, so the delay is held at the largest one, 2147483647, instead of
    // wrapping. The negative delay above fits and is passed on.
    g->ExeAlarm(2, 99999999999L);
    std::vector<platform::FakeJavaSide::Call> calls = javaSide().callsOf(platform::kShowAlarm);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].signature, platform::kSignatureAlarm);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"3", "360000"}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"1", "-5000"}));
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"2", "2147483647"}));
}

TEST_F(JavaSide, ARewardedVideoStopsTheMusicAndIsShownOnlyWhenReady) {
    g->OptBGM = 1;
    g->SetBGSound("snd/s03.mp3");
    ASSERT_TRUE(audio().isMusicPlaying());

    plugins().video().ready = false;
    // A result left from an earlier video. ExeUnityAds has to clear it even when nothing can be
    // shown, or GetUnityEnd would report a watched video at once.
    g->UnityAdState = 2;
    g->ExeUnityAds("rewardedVideo");
    // The music stops before it is known whether a video is ready, so it is silent in this case
    // too.
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(plugins().video().calls, std::vector<std::string>{"isReady rewardedVideo"});
    EXPECT_EQ(g->UnityAdState, 0);
    advance(1.0);
    EXPECT_EQ(g->GetUnityEnd(), 0);  // no video, so the popup keeps waiting

    plugins().video().calls.clear();
    plugins().video().ready = true;
    // The fake reports this state after show, but as a callback, so GetUnityEnd gives 0 until the
    // next tick has delivered it.
    plugins().video().finishState = platform::plugins::VideoAdsListener::kCompleted;
    g->ExeUnityAds("rewardedVideo");
    EXPECT_EQ(plugins().video().calls,
              (std::vector<std::string>{"isReady rewardedVideo", "show rewardedVideo"}));
    EXPECT_EQ(g->GetUnityEnd(), 0);  // right after the call: not finished yet
    tick();
    EXPECT_EQ(g->GetUnityEnd(), 2);
}

TEST_F(JavaSide, GetUnityEndClearsTheNativeEndFlag) {
    // The flag gets 7 and UnityAdState 1 to show which of them GetUnityEnd returns: it gives the
    // state and sets the flag back to 0.
    platform::EndUnityAds(7);
    ASSERT_EQ(platform::nativeValues().gUnityEndCheck, 7);
    g->UnityAdState = 1;
    EXPECT_EQ(g->GetUnityEnd(), 1);
    EXPECT_EQ(platform::nativeValues().gUnityEndCheck, 0);
}

TEST_F(JavaSide, BannerAdsShowAfterCachingAndHide) {
    plugins().ads().calls.clear();
    g->ExeAdmob(true, "bannerad");
    g->ExeAdmob(false, "bannerad");
    EXPECT_EQ(plugins().ads().calls, (std::vector<std::string>{"cache bannerad", "show bannerad", "hide bannerad"}));
}

TEST_F(JavaSide, ThePushIdOfEitherNativeEntryReachesTheState) {
    platform::SetPushID2("gcm-activity");
    g->SetPushID();
    EXPECT_EQ(g->PushID, "gcm-activity");
    // Both native entries write the same value, so the later call wins once SetPushID() copies it.
    platform::SetPushID3("gcm-receiver");
    EXPECT_EQ(g->PushID, "gcm-activity");  // copied only on SetPushID
    g->SetPushID();
    EXPECT_EQ(g->PushID, "gcm-receiver");
}

// ---- Web fetch with the manual transport ------------------------------------------------------

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WebFetch : public JavaSide {
protected:
    // The same bytes serve as the reply body and, decoded by the test itself, as the measure for
    // the finished texture.
    std::string png() const { return readFile(sourceDir() + "/server/fixtures/web/event.png"); }
};

TEST_F(WebFetch, ATextEndsAtItsFirstZeroByte) {
    // The call returns at once with an empty text; the page arrives later in HttpHtml. HttpState
    // tells how far it is: 0 while waiting, 1 for a text, 2 for a picture or file, 99 for a
    // failure.
    EXPECT_EQ(g->GetHtml("http://127.0.0.1/page"), "");
    EXPECT_EQ(g->HttpState, 0);
    ASSERT_EQ(http().pending(), 1u);
    EXPECT_EQ(http().request(0).url, "http://127.0.0.1/page");
    // The length is given because a string built from the literal alone would end before the zero
    // byte. 12 bytes are the 11 characters of the text and the zero.
    http().complete(0, 200, std::string("<img src=\"a\0b", 12));
    tick();
    EXPECT_EQ(g->HttpState, 1);
    EXPECT_EQ(g->HttpHtml, "<img src=\"a");
    EXPECT_TRUE(logContains("zero byte"));

    g->GetHtml("http://127.0.0.1/whole");
    http().complete(0, 200, "no zero here");
    tick();
    EXPECT_EQ(g->HttpHtml, "no zero here");
}

TEST_F(WebFetch, AnErrorStatusOrATransportFailureGives99AndKeepsTheEmptiedText) {
    // Filled beforehand to show that a failed fetch does not leave the page of an earlier one
    // behind.
    g->HttpHtml = "old";
    g->GetHtml("http://127.0.0.1/missing");
    http().complete(0, 500, "boom");
    tick();
    EXPECT_EQ(g->HttpState, 99);
    EXPECT_EQ(g->HttpHtml, "");
    EXPECT_TRUE(logContains("web fetch: page failed"));

    g->GetHttpImage("http://127.0.0.1/gone.png");
    http().fail(0, "Couldn't connect to server");
    tick();
    EXPECT_EQ(g->HttpState, 99);
    EXPECT_EQ(g->HttpTexture, nullptr);
}

TEST_F(WebFetch, APictureBecomesATextureOfItsSizeAndReplacesTheOneBefore) {
    const std::string bytes = png();
    // Decoded independently of the fetch, so the expected size comes from the picture and not from
    // a number written here.
    engine::Image image;
    ASSERT_TRUE(image.decode(bytes.data(), bytes.size()));

    g->GetHttpImage("http://127.0.0.1/event.png");
    http().complete(0, 200, bytes);
    tick();
    ASSERT_EQ(g->HttpState, 2);
    ASSERT_NE(g->HttpTexture, nullptr);
    EXPECT_EQ(g->HttpTexture->pixelWidth(), image.width());
    EXPECT_EQ(g->HttpTexture->pixelHeight(), image.height());
    ASSERT_NE(g->HttpTexture->pixels(), nullptr);
    advance(1.0);  // kept across frames until a screen releases it
    ASSERT_NE(g->HttpTexture, nullptr);

    // Keeps the first texture alive after the state lets go of it. Its address therefore cannot be
    // used again for the second one, and the comparison of the pointers below means something.
    engine::Retained<engine::Texture> first(g->HttpTexture);
    g->GetHttpImage("http://127.0.0.1/event.png");
    http().complete(0, 200, bytes);
    tick();
    ASSERT_NE(g->HttpTexture, nullptr);
    EXPECT_NE(g->HttpTexture, first.get());
    EXPECT_EQ(first->refCount(), 1);  // only this test still holds the first one
}

TEST_F(WebFetch, APictureThatDoesNotDecodeGives99AndNoTexture) {
    // Plain text, the first 40 bytes of a real picture, and nothing at all. All three arrive with
    // status 200, so the failure has to come from decoding.
    for (const std::string& body : {std::string("not a picture"), png().substr(0, 40), std::string()}) {
        g->GetHttpImage("http://127.0.0.1/broken.png");
        http().complete(0, 200, body);
        tick();
        EXPECT_EQ(g->HttpState, 99);
        EXPECT_EQ(g->HttpTexture, nullptr);
    }
    EXPECT_TRUE(logContains("does not decode"));
}

TEST_F(WebFetch, WhicheverReplyComesLastDecidesTheState) {
    g->GetHtml("http://127.0.0.1/page");
    g->GetHttpImage("http://127.0.0.1/event.png");
    ASSERT_EQ(http().pending(), 2u);
    // The picture, requested second, is answered first; the page stays waiting at index 0. Both
    // fetches write the same HttpState, so the late text turns the 2 back into a 1.
    http().complete(1, 200, png());
    tick();
    EXPECT_EQ(g->HttpState, 2);
    http().complete(0, 200, "late text");
    tick();
    EXPECT_EQ(g->HttpState, 1);
    EXPECT_EQ(g->HttpHtml, "late text");
}

TEST_F(WebFetch, OnlyTheOutcomeOfAFileFetchIsKept) {
    g->GetHttpFile("http://127.0.0.1/file");
    EXPECT_EQ(g->HttpState, 0);
    http().complete(0, 200, "x");
    tick();
    // The same number as for a picture, so the state alone does not tell which kind of fetch
    // ended.
    EXPECT_EQ(g->HttpState, 2);
    g->GetHttpFile("http://127.0.0.1/file");
    http().complete(0, 404, "");
    tick();
    EXPECT_EQ(g->HttpState, 99);
}

TEST_F(WebFetch, AReplyAfterTheStateIsGoneIsDropped) {
    g->GetHtml("http://127.0.0.1/page");
    CGlobalData::resetForTests();
    // The new state exists before the reply comes in, so a completion that looked up the current
    // state instead of its own would be seen here.
    CGlobalData* fresh = G_Data();
    http().complete(0, 200, "late");
    tick();  // the completion belonged to the gone state: neither it nor the new one hears it
    EXPECT_EQ(fresh->HttpState, 0);
    EXPECT_EQ(fresh->HttpHtml, "");
}

}  // namespace

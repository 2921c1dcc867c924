/*
 * Checks the listener interfaces that plug-ins call back through: an override is reached through
 * whichever base pointer the plug-in holds, and a callback that is not overridden falls to a
 * default that does nothing. The first test calls the interfaces directly, while the second sends
 * callbacks through the fake ads plug-in and a frame tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "platform/plugins/Ads.h"
#include "platform/plugins/AdsListener.h"
#include "platform/plugins/PurchaseListener.h"
#include "platform/plugins/PushListener.h"
#include "platform/plugins/SignInListener.h"
#include "platform/plugins/VideoAdsListener.h"
#include "tests/support/Harness.h"

namespace {

using namespace platform::plugins;

// The game state's shape: a layer that is also the sign-in and the video listener.
struct GameState : engine::Layer, SignInListener, VideoAdsListener {
    std::vector<std::string> calls;
    void onConnectionStatusChanged(int status) override {
        calls.push_back("status " + std::to_string(status));
    }
    void onFinished(const std::string& placement, int state) override {
        calls.push_back(placement + " " + std::to_string(state));
    }
};

using PluginListenersTest = engine::testing::Harness;

TEST_F(PluginListenersTest, CallbacksReachTheOverridesThroughEachInterface) {
    auto* state = engine::createObject<GameState>();
    // The object has several bases, so these pointers may hold different addresses from state; the
    // calls below have to find their way back to the same object and its one list.
    SignInListener* signIn = state;
    VideoAdsListener* video = state;
    signIn->onConnectionStatusChanged(SignInListener::kConnected);
    signIn->onSignedOut();  // does nothing
    // GameState does not override onStart, so this adds no entry between the two expected ones.
    video->onStart("rewardedVideo");
    video->onFinished("rewardedVideo", VideoAdsListener::kCompleted);
    // The constants show up as numbers here: kConnected is 1000 and kCompleted is 2.
    EXPECT_EQ(state->calls, (std::vector<std::string>{"status 1000", "rewardedVideo 2"}));
}

// A listener overrides only what it uses: the others, delivered by the plug-in, reach nothing and
// leave it attached.
TEST_F(PluginListenersTest, CallbacksNotOverriddenReachNothing) {
    struct BannerOnly : AdsListener {
        std::vector<std::string> seen;
        void adViewDidReceiveAd(const std::string& unit) override { seen.push_back("received " + unit); }
    } banner;
    platform::plugins::Ads::instance().setListener(&banner);
    // This one has no override in BannerOnly. It is queued first, so the test also shows that it
    // does not hold up the callback behind it.
    plugins().ads().fire([](AdsListener& l) { l.adViewWillDismissScreen("fullad"); });
    plugins().ads().fire([](AdsListener& l) { l.adViewDidReceiveAd("bannerad"); });
    tick();
    EXPECT_EQ(banner.seen, std::vector<std::string>{"received bannerad"});
    EXPECT_EQ(platform::plugins::Ads::instance().listener(), &banner);
    // A callback that lands in an empty default still counts as delivered, not as dropped.
    EXPECT_EQ(platform::plugins::Ads::instance().droppedCallbacks(), 0);
}

}  // namespace

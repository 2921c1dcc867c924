#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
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
    SignInListener* signIn = state;
    VideoAdsListener* video = state;
    signIn->onConnectionStatusChanged(SignInListener::kConnected);
    signIn->onSignedOut();  // does nothing
    video->onStart("rewardedVideo");
    video->onFinished("rewardedVideo", VideoAdsListener::kCompleted);
    EXPECT_EQ(state->calls, (std::vector<std::string>{"status 1000", "rewardedVideo 2"}));
}

TEST_F(PluginListenersTest, UnusedCallbacksDoNothing) {
    AdsListener ads;
    PurchaseListener purchase;
    PushListener push;
    ads.adViewWillDismissScreen("fullad");
    purchase.onProductRequestSuccess({Product{"pearl_10", "com.example.pearl10", "$0.99", "USD", ""}});
    push.onPushIds("user", "token");
    SUCCEED();
}

}  // namespace

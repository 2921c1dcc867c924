/*
 * Drives the plug-in singletons against the harness's fakes and checks when, and to whom,
 * callbacks are delivered. A fake queues a callback when it is fired or when a call such as show()
 * triggers it, and tick() runs the queue. Between the two the listener may be replaced, detached
 * or destroyed, and a callback meant for the old one is then counted in droppedCallbacks() instead
 * of delivered. The later tests cover the fakes themselves: their logs, scripted outcomes and
 * settable answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "platform/plugins/Ads.h"
#include "platform/plugins/PluginFamily.h"
#include "platform/plugins/Purchase.h"
#include "platform/plugins/Push.h"
#include "platform/plugins/SignIn.h"
#include "platform/plugins/VideoAds.h"
#include "tests/support/Harness.h"

namespace {

using namespace platform::plugins;

// Records every callback it gets, in one list, across the plug-ins.
struct Recorder : SignInListener, PurchaseListener, AdsListener, VideoAdsListener, PushListener {
    explicit Recorder(std::vector<std::string>* out) : seen(out) {}
    void onConnectionStatusChanged(int status) override { add("status " + std::to_string(status)); }
    void onSuccess(const Product& p) override { add("success " + p.name + " " + p.receiptCipher); }
    void onFailure(const Product& p, const std::string& message) override {
        add("failure " + p.name + " " + message);
    }
    void onCanceled(const Product& p) override { add("canceled " + p.name); }
    void onProductRequestSuccess(const std::vector<Product>& list) override {
        add("products " + std::to_string(list.size()));
    }
    void adViewDidReceiveAd(const std::string& unit) override { add("received " + unit); }
    void adViewWillDismissScreen(const std::string& unit) override { add("will dismiss " + unit); }
    void onFinished(const std::string& placement, int state) override {
        add("finished " + placement + " " + std::to_string(state));
    }
    void onPushIds(const std::string& user, const std::string& token) override {
        add("ids " + user + " " + token);
    }
    void add(const std::string& s) { seen->push_back(s); }
    // Not owned; the list has to outlive the recorder. Keeping it outside lets a test read it
    // after the recorder is destroyed.
    std::vector<std::string>* seen;
};

// The game state's shape: a reference-counted layer that is also two listeners.
struct GameState : engine::Layer, SignInListener, VideoAdsListener {
    // Has to be set before a status is delivered, since the callback uses it without a check.
    std::vector<std::string>* seen = nullptr;
    void onConnectionStatusChanged(int status) override {
        seen->push_back("state " + std::to_string(status));
    }
};

class PluginsTest : public engine::testing::Harness {
protected:
    // Declared before recorder so that it is built first and destroyed last, as recorder keeps its
    // address.
    std::vector<std::string> seen;
    Recorder recorder{&seen};
};

TEST_F(PluginsTest, CallbackArrivesOnTheNextFrameNeverInsideTheCall) {
    VideoAds::instance().setListener(&recorder);
    plugins().video().ready = true;
    ASSERT_TRUE(VideoAds::instance().isReady("rewardedVideo"));
    VideoAds::instance().show("rewardedVideo");
    // show() has already made the fake finish, but the listener must hear of it only in tick(). A
    // listener called from inside show() could be re-entered while its own caller is still at
    // work.
    EXPECT_TRUE(seen.empty());
    tick();
    EXPECT_EQ(seen, std::vector<std::string>{"finished rewardedVideo 2"});
}

TEST_F(PluginsTest, NullListenerDetachesAndDropsWhatWasQueuedForTheOldOne) {
    SignIn::instance().setListener(&recorder);
    plugins().signIn().fireStatus(1000);
    // The status is already queued at this point. Detaching must not let it through on the next
    // tick; it adds one to the dropped count instead.
    SignIn::instance().setListener(nullptr);
    tick();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(SignIn::instance().droppedCallbacks(), 1);
}

TEST_F(PluginsTest, ReplacedListenerGetsNothingQueuedForItsPredecessor) {
    std::vector<std::string> other;
    Recorder next(&other);
    SignIn::instance().setListener(&recorder);
    plugins().signIn().fireStatus(1000);
    // From here on the queue holds a status for the old listener and gets a second one for the new
    // listener. Each stays bound to the listener that was set when it was fired, so 1000 reaches
    // neither list and only 2 is delivered.
    SignIn::instance().setListener(&next);
    plugins().signIn().fireStatus(2);
    tick();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(other, std::vector<std::string>{"status 2"});
}

// The title initialises sign-in again on its way back: the same listener set again keeps the
// answer already queued for it.
TEST_F(PluginsTest, SameListenerSetAgainKeepsItsQueuedCallback) {
    SignIn::instance().init();
    SignIn::instance().setListener(&recorder);
    SignIn::instance().signIn();
    plugins().signIn().fireStatus(SignInListener::kConnected);
    SignIn::instance().init();
    // Setting the same pointer again must not be treated as a replacement, or the queued 1000
    // would be dropped and the sign-in answer lost.
    SignIn::instance().setListener(&recorder);
    tick();
    EXPECT_EQ(seen, std::vector<std::string>{"status 1000"});
    EXPECT_EQ(SignIn::instance().droppedCallbacks(), 0);
}

TEST_F(PluginsTest, DestroyedListenerReceivesNothing) {
    auto recorderOnHeap = std::make_unique<Recorder>(&seen);
    Purchase::instance().setListener(recorderOnHeap.get());
    Ads::instance().setListener(recorderOnHeap.get());
    // Scripts the answer to the purchase below, so one callback is queued in Purchase and another
    // in Ads when the recorder goes away.
    plugins().purchase().outcomes.push_back({FakePurchase::Outcome::Success, ""});
    Purchase::instance().purchase("pearl_pack_1");
    plugins().ads().fire([](AdsListener& l) { l.adViewDidReceiveAd("bannerad"); });
    // Nobody calls setListener(nullptr) here: destroying the listener has to detach it from both
    // plug-ins, or tick() would call through a dangling pointer.
    recorderOnHeap.reset();
    tick();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Purchase::instance().listener(), nullptr);
    EXPECT_EQ(Purchase::instance().droppedCallbacks(), 1);
    EXPECT_EQ(Ads::instance().droppedCallbacks(), 1);

    // A late callback after the listener is gone is dropped as well.
    plugins().purchase().fire([](PurchaseListener& l) { l.onRestoreComplete(true, ""); });
    tick();
    EXPECT_EQ(Purchase::instance().droppedCallbacks(), 2);
}

TEST_F(PluginsTest, ReleasedGameStateDetachesFromBothPlugins) {
    // The state is registered through two of its bases, and draining the pool releases the last
    // reference. Both plug-ins must let go of it at that moment.
    auto* state = engine::createObject<GameState>();  // held by the pool alone
    state->seen = &seen;
    SignIn::instance().setListener(state);
    VideoAds::instance().setListener(state);
    plugins().signIn().fireStatus(1000);
    plugins().video().fire([](VideoAdsListener& l) { l.onFinished("rewardedVideo", 2); });
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(SignIn::instance().listener(), nullptr);
    EXPECT_EQ(VideoAds::instance().listener(), nullptr);
    tick();
    EXPECT_TRUE(seen.empty());
    // One callback was waiting in each plug-in, so the sum is 2 when both were dropped.
    EXPECT_EQ(SignIn::instance().droppedCallbacks() + VideoAds::instance().droppedCallbacks(), 2);
}

TEST_F(PluginsTest, CallbackQueuedBeforeAnyListenerGoesToTheOneSetBeforeItRuns) {
    Push::instance().init();
    // No listener is set yet, so this callback is bound to nobody. Unlike one queued for a
    // listener that is then replaced, it waits for whichever listener is there when the tick runs.
    plugins().push().fireIds("user-1", "token-1");
    Push::instance().setListener(&recorder);
    tick();
    EXPECT_EQ(seen, std::vector<std::string>{"ids user-1 token-1"});
}

TEST_F(PluginsTest, WithoutBackendsEveryCallDoesNothing) {
    // The resets take away the fakes that the harness set as backends. The calls that follow must
    // then be harmless, with false or an empty string as their answers.
    platform::plugins::PluginFamily::instance().reset();
    SignIn::instance().reset();
    Purchase::instance().reset();
    Ads::instance().reset();
    VideoAds::instance().reset();
    Push::instance().reset();
    PluginFamily::instance().init("k", "s", "googleplay", false);
    SignIn::instance().init();
    SignIn::instance().signIn();
    EXPECT_FALSE(SignIn::instance().isSignedIn());
    EXPECT_EQ(SignIn::instance().playerId(), "");
    Purchase::instance().purchase("x");
    Ads::instance().show("fullad");
    EXPECT_FALSE(VideoAds::instance().isReady("rewardedVideo"));
    VideoAds::instance().show("rewardedVideo");
    Push::instance().init();
    tick();
    EXPECT_TRUE(seen.empty());
}

TEST_F(PluginsTest, FamilyFakeRecordsItsArguments) {
    PluginFamily::instance().init("0123456789abcdef0123456789abcdef", "0123456789abcdef", "googleplay",
                                  false);
    ASSERT_EQ(plugins().family().inits.size(), 1u);
    EXPECT_EQ(plugins().family().inits[0].appKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(plugins().family().inits[0].appSecret, "0123456789abcdef");
    EXPECT_EQ(plugins().family().inits[0].store, "googleplay");
    EXPECT_FALSE(plugins().family().inits[0].flag);
}

TEST_F(PluginsTest, SignInFakeCountsAndAnswersAsTheTestSays) {
    SignIn::instance().setListener(&recorder);
    SignIn::instance().init();
    SignIn::instance().init();
    // init() alone does not sign in, and after signIn() the answer still comes from the fake's
    // signedIn field, which the test sets by hand.
    EXPECT_FALSE(SignIn::instance().isSignedIn());
    SignIn::instance().signIn();
    EXPECT_EQ(plugins().signIn().signInCalls, 1);
    plugins().signIn().signedIn = true;
    plugins().signIn().id = "g42";
    EXPECT_TRUE(SignIn::instance().isSignedIn());
    EXPECT_EQ(SignIn::instance().playerId(), "g42");
    plugins().signIn().fireStatus(1000);
    plugins().signIn().fireStatus(2);
    tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"status 1000", "status 2"}));
    // Both init calls are passed on to the backend; the plug-in does not swallow the repeated one.
    EXPECT_EQ(plugins().signIn().calls, (std::vector<std::string>{"init", "init", "signIn"}));
}

TEST_F(PluginsTest, PurchaseFakePlaysScriptedOutcomesInOrder) {
    auto& fake = plugins().purchase();
    fake.products = {Product{"pearl_pack_1", "mlw_pearl_1", "$0.99", "USD", ""}};
    fake.outcomes = {{FakePurchase::Outcome::Success, ""},
                     {FakePurchase::Outcome::Failure, "declined"},
                     {FakePurchase::Outcome::Cancel, ""}};
    Purchase::instance().init("");
    Purchase::instance().setListener(&recorder);
    Purchase::instance().refreshProducts();
    Purchase::instance().setUserSideVerification(true);
    fake.fireProducts();
    // Four purchases meet three scripted outcomes. The fourth is logged by the fake but produces
    // no callback, as the two expectations below show.
    for (int i = 0; i < 4; ++i) Purchase::instance().purchase("pearl_pack_1");
    tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"products 1", "success pearl_pack_1 FAKE-RECEIPT-pearl_pack_1",
                                              "failure pearl_pack_1 declined", "canceled pearl_pack_1"}));
    // The first entry ends in a space because the fake writes the argument after the name, and
    // that argument was empty.
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"init ", "refreshProducts", "setUserSideVerification true",
                                        "purchase pearl_pack_1", "purchase pearl_pack_1",
                                        "purchase pearl_pack_1", "purchase pearl_pack_1"}));
}

TEST_F(PluginsTest, AdsFakeKeepsAnOrderedLogPerUnit) {
    Ads::instance().init();
    Ads::instance().cache("bannerad");
    Ads::instance().cache("fullad");
    Ads::instance().show("fullad");
    Ads::instance().hide("bannerad");
    // The same calls are kept twice, by unit and in one common list. The unit lists leave out
    // init, which belongs to no unit.
    EXPECT_EQ(plugins().ads().byUnit["bannerad"], (std::vector<std::string>{"cache", "hide"}));
    EXPECT_EQ(plugins().ads().byUnit["fullad"], (std::vector<std::string>{"cache", "show"}));
    EXPECT_EQ(plugins().ads().calls.front(), "init");
}

TEST_F(PluginsTest, VideoFakeFinishesWithTheStateTheTestSets) {
    VideoAds::instance().setListener(&recorder);
    EXPECT_FALSE(VideoAds::instance().isReady("rewardedVideo"));
    plugins().video().finishState = 1;
    VideoAds::instance().show("rewardedVideo");
    // The first show has already queued its finish with state 1, so this affects only the second
    // one, which then ends without a callback. That leaves a single entry, although isReady was
    // false throughout: the fake does not refuse to show.
    plugins().video().finishOnShow = false;
    VideoAds::instance().show("rewardedVideo");
    tick();
    EXPECT_EQ(seen, std::vector<std::string>{"finished rewardedVideo 1"});
}

}  // namespace

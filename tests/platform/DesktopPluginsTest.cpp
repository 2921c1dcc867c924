/*
 * Drives the desktop versions of the plugin services (sign-in, purchases, ads, video, push) and
 * checks what they report to the game. Each service is a shared instance: a test sets its
 * listener, makes a request and ticks a frame, and the callbacks arrive during that tick rather
 * than inside the request. Outcomes are steered through Settings, which the fixture loads from the
 * default file and single tests then override. One recorder takes the callbacks of all services as
 * lines of text, so order and content can be compared together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NativeEntries.h"
#include "platform/Settings.h"
#include "platform/plugins/Ads.h"
#include "platform/plugins/DesktopPlugins.h"
#include "platform/plugins/PluginFamily.h"
#include "platform/plugins/Purchase.h"
#include "platform/plugins/Push.h"
#include "platform/plugins/SignIn.h"
#include "platform/plugins/VideoAds.h"
#include "tests/support/Harness.h"

namespace {

using namespace platform::plugins;
using platform::Settings;

// Serves as listener for all five interfaces. Callbacks are added to seen in order of arrival, so
// comparing the whole vector also catches an extra or misplaced one.
struct Recorder : SignInListener, PurchaseListener, AdsListener, VideoAdsListener, PushListener {
    std::vector<std::string> seen;
    void onConnectionStatusChanged(int status) override {
        seen.push_back("status " + std::to_string(status));
    }
    void onInitialized(bool ok) override { seen.push_back(std::string("initialized ") + (ok ? "1" : "0")); }
    void onSuccess(const Product& p) override { seen.push_back("success " + p.name + " " + p.id); }
    void onFailure(const Product& p, const std::string& message) override {
        seen.push_back("failure " + p.name + ": " + message);
    }
    void onCanceled(const Product& p) override { seen.push_back("canceled " + p.name); }
    // Products are kept whole because tests look at their fields. A successful list therefore
    // leaves no entry in seen.
    void onProductRequestSuccess(const std::vector<Product>& list) override { products = list; }
    void onProductRequestFailure(const std::string& message) override {
        seen.push_back("no products: " + message);
    }
    void adViewDidReceiveAd(const std::string& unit) override { seen.push_back("received " + unit); }
    void adViewWillPresentScreen(const std::string& unit) override { seen.push_back("will present " + unit); }
    void adViewWillDismissScreen(const std::string& unit) override {
        seen.push_back("will dismiss " + unit);
        // Calls back into Ads while Ads is still reporting the dismissal, so this covers a request
        // made from inside a callback.
        if (recacheOnDismiss) Ads::instance().cache(unit);
    }
    void adViewDidDismissScreen(const std::string& unit) override { seen.push_back("did dismiss " + unit); }
    void onStart(const std::string& placement) override { seen.push_back("start " + placement); }
    void onFinished(const std::string& placement, int state) override {
        seen.push_back("finished " + placement + " " + std::to_string(state));
    }
    void onPushIds(const std::string& user, const std::string& token) override {
        seen.push_back("ids " + user + " " + token);
    }
    std::vector<Product> products;
    bool recacheOnDismiss = false;
};

class DesktopPluginsTest : public engine::testing::Harness {
protected:
    void SetUp() override {
        Harness::SetUp();
        ASSERT_TRUE(Settings::instance().loadFile(sourceDir() + "/" + Settings::kDefaultFile));
        DesktopPlugins::install();
        // Drops whatever loading and installing logged; FamilyLogsWithoutKeyOrSecret counts on
        // exactly one line of its own.
        clearLog();
    }
    Recorder recorder;
};

TEST_F(DesktopPluginsTest, FamilyLogsWithoutKeyOrSecret) {
    const std::string key = Settings::instance().text("PluginAppKey");
    const std::string secret = Settings::instance().text("PluginAppSecret");
    PluginFamily::instance().init(key, secret, "googleplay", false);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("googleplay"), std::string::npos);
    // The configured key and secret must not be empty, since find() would then return 0 and these
    // checks would fail.
    EXPECT_EQ(logLines()[0].find(key), std::string::npos);
    EXPECT_EQ(logLines()[0].find(secret), std::string::npos);
}

TEST_F(DesktopPluginsTest, SignInConnectsOnTheNextFrameWithTheConfiguredId) {
    SignIn::instance().init();
    SignIn::instance().setListener(&recorder);
    EXPECT_FALSE(SignIn::instance().isSignedIn());
    SignIn::instance().signIn();
    // Nothing may be reported from inside signIn(); the status comes with the next frame.
    EXPECT_TRUE(recorder.seen.empty());
    tick();
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"status 1000"});
    EXPECT_TRUE(SignIn::instance().isSignedIn());
    EXPECT_EQ(SignIn::instance().playerId(), "g0123456789");
    SignIn::instance().init();  // the title initialises it again
    // A repeated init() must keep the player signed in.
    EXPECT_TRUE(SignIn::instance().isSignedIn());
}

TEST_F(DesktopPluginsTest, SignInWithoutAnIdFails) {
    Settings::instance().set("SignInPlayerId", "");
    SignIn::instance().setListener(&recorder);
    SignIn::instance().signIn();
    tick();
    // Failure comes through the same callback as success, with status 2 in place of 1000.
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"status 2"});
    EXPECT_FALSE(SignIn::instance().isSignedIn());
    EXPECT_TRUE(logContains("no SignInPlayerId"));
}

TEST_F(DesktopPluginsTest, ProductListComesFromTheSettings) {
    Purchase::instance().setListener(&recorder);
    Purchase::instance().init("");
    // Asked for in the same frame as init(), so a single tick has to deliver both answers.
    Purchase::instance().refreshProducts();
    Purchase::instance().setUserSideVerification(true);
    tick();
    // The product list goes to recorder.products, which is why seen holds the initialisation
    // alone.
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"initialized 1"});
    ASSERT_EQ(recorder.products.size(), 11u);
    EXPECT_EQ(recorder.products[0].name, "mlw_pearl_10");
    EXPECT_EQ(recorder.products[0].id, "mlw_pearl_10");
    EXPECT_EQ(recorder.products[0].priceText, "$0.99");
    EXPECT_EQ(recorder.products[0].currency, "USD");
}

TEST_F(DesktopPluginsTest, BrokenProductListIsAFailure) {
    // Each entry must end in the same failure. The third is valid JSON but an object instead of an
    // array. In the last, one product has an object as its id and the other an array as its price;
    // both are dropped, and a list left with no products counts as none configured.
    const std::string lists[] = {
        "",
        "not json",
        "{\"name\": \"x\"}",
        // Deeper than the reader allows.
        std::string(3000, '[') + std::string(3000, ']'),
        // A field that is no text: the product is left out.
        R"([{"name": "pearl_pack_1", "id": {"a": 1}}, {"name": "pearl_pack_2", "price": [1]}])",
    };
    for (const std::string& list : lists) {
        // Cut to 80 characters because the nested list is 6000 long.
        SCOPED_TRACE(list.substr(0, 80));
        recorder.seen.clear();
        Settings::instance().set("PurchaseProducts", list);
        Purchase::instance().setListener(&recorder);
        Purchase::instance().refreshProducts();
        tick();
        EXPECT_EQ(recorder.seen,
                  std::vector<std::string>{"no products: no products configured on the desktop"});
    }
}

TEST_F(DesktopPluginsTest, PurchaseEndsAsConfigured) {
    struct Case {
        const char* outcome;
        const char* product;
        const char* expected;
    };
    // The last row shows that the product is looked up first: an unknown name fails even when the
    // configured outcome is success.
    const Case cases[] = {
        {"success", "mlw_pearl_33", "success mlw_pearl_33 mlw_pearl_33"},
        {"failure", "mlw_pearl_33", "failure mlw_pearl_33: declined by the desktop stand-in"},
        {"cancel", "mlw_pearl_33", "canceled mlw_pearl_33"},
        {"success", "no_such_pack", "failure no_such_pack: unknown product"},
    };
    Purchase::instance().setListener(&recorder);
    for (const Case& c : cases) {
        recorder.seen.clear();
        // Has to be set before the purchase is made, as it decides how that purchase ends.
        Settings::instance().set("PurchaseOutcome", c.outcome);
        Purchase::instance().purchase(c.product);
        EXPECT_TRUE(recorder.seen.empty());
        tick();
        EXPECT_EQ(recorder.seen, std::vector<std::string>{c.expected});
    }
}

TEST_F(DesktopPluginsTest, FullScreenAdPresentsAndDismissesAndIsCachedAgain) {
    Ads::instance().setListener(&recorder);
    recorder.recacheOnDismiss = true;
    Ads::instance().init();
    Ads::instance().cache("bannerad");
    Ads::instance().show("bannerad");
    tick();
    // Showing the banner adds nothing here; only the cache() call is answered. Presenting and
    // dismissing belong to the full-screen ad.
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"received bannerad"});
    recorder.seen.clear();
    Ads::instance().show("fullad");
    tick();
    // One frame brings all three steps. The recorder asks for a new ad during "will dismiss", yet
    // its "received" must not appear in this frame; it follows in the next tick.
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"will present fullad", "will dismiss fullad", "did dismiss fullad"}));
    tick();
    EXPECT_EQ(recorder.seen.back(), "received fullad");
}

TEST_F(DesktopPluginsTest, RewardedVideoFinishesCompletedAndTellsTheNativeSide) {
    VideoAds::instance().setListener(&recorder);
    VideoAds::instance().init();
    ASSERT_TRUE(VideoAds::instance().isReady("rewardedVideo"));
    VideoAds::instance().show("rewardedVideo");
    // Read before the tick to prove that show() alone does not change the value.
    EXPECT_EQ(platform::nativeValues().gUnityEndCheck, 0);
    tick();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"start rewardedVideo", "finished rewardedVideo 2"}));
    // The native side gets the same 2 that onFinished() reported as its state.
    EXPECT_EQ(platform::nativeValues().gUnityEndCheck, 2);
}

TEST_F(DesktopPluginsTest, VideoThatIsNotReadyDoesNotPlay) {
    // Settings hold text, so the switch is the word "false".
    Settings::instance().set("VideoReady", "false");
    VideoAds::instance().setListener(&recorder);
    EXPECT_FALSE(VideoAds::instance().isReady("rewardedVideo"));
    VideoAds::instance().show("rewardedVideo");
    tick();
    // show() on a video that is not ready gives neither a start nor a finish callback, so a caller
    // waiting for one would wait in vain; the log line is the only sign.
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(logContains("video: rewardedVideo is not ready"));
}

TEST_F(DesktopPluginsTest, PushReportsItsIdsOnceAfterInit) {
    // The game's order: init, then the listener.
    Push::instance().init();
    // Setting the listener after init() still works because the ids are delivered on the next
    // frame, not inside init().
    Push::instance().setListener(&recorder);
    tick();
    Push::instance().init();
    tick();
    // Compared after both rounds: the second init() and its frame must add nothing, or the ids
    // would be listed twice.
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"ids dev-push-user-0001 dev-push-token-0001"});
}

}  // namespace

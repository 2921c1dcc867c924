// The application's launch, background and foreground, and the logo's run into the title or the
// first run's language popup, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/CGlobalData.h"
#include "engine/base/Files.h"
#include "engine/graphics/SpriteFrames.h"
#include "engine/graphics/Window.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "platform/NativeEntries.h"
#include "platform/Settings.h"
#include "scenes/CLogo.h"
#include "scenes/CPopupLanguage.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace platform::plugins;

// The plug-in fakes, each also writing into one log, so that the order across them shows.
struct Order {
    std::vector<std::string> lines;
};
// The one fake here that also calls its base: FakePluginFamily keeps the arguments in inits, which
// the first test reads back. The others just log.
struct LoggedFamily : FakePluginFamily {
    explicit LoggedFamily(Order& o) : order(o) {}
    void init(const std::string& key, const std::string& secret, const std::string& store, bool flag) override {
        order.lines.push_back("family " + store);
        FakePluginFamily::init(key, secret, store, flag);
    }
    // A reference, not a copy: all fakes append to the test's one log, which must outlive every
    // call made to them.
    Order& order;
};
struct LoggedSignIn : FakeSignIn {
    explicit LoggedSignIn(Order& o) : order(o) {}
    void init() override { order.lines.push_back("sign-in init"); }
    Order& order;
};
struct LoggedPurchase : FakePurchase {
    explicit LoggedPurchase(Order& o) : order(o) {}
    void init(const std::string& configuration) override { order.lines.push_back("purchase init " + configuration); }
    Order& order;
};
struct LoggedAds : FakeAds {
    explicit LoggedAds(Order& o) : order(o) {}
    void init() override { order.lines.push_back("ads init"); }
    void cache(const std::string& unit) override { order.lines.push_back("ads cache " + unit); }
    Order& order;
};
struct LoggedVideo : FakeVideoAds {
    explicit LoggedVideo(Order& o) : order(o) {}
    void init() override { order.lines.push_back("video init"); }
    Order& order;
};

// Runs the real AppDelegate on the harness's clock. A test prepares settings, backends or a window
// first and then calls launch(); whether writeSettingsFile() ran before it decides between the
// title and the language popup after the logo.
class Launch : public game::testing::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        platform::Settings::instance().set("PluginAppKey", "eec92eb05a06bfdeb8cc367b21a6f1ad");
        platform::Settings::instance().set("PluginAppSecret", "af902d78153f593f");
    }

    static engine::Runtime& rt() { return engine::Runtime::instance(); }
    static engine::Scene* running() { return rt().runningScene(); }
    // Looks at the scene's first child alone, and gives null for any other scene, so the tests use
    // null as the sign that the logo has been replaced.
    static CLogo* logoOf(engine::Scene* scene) {
        if (!scene || scene->childCount() < 1) return nullptr;
        return dynamic_cast<CLogo*>(scene->children()[0]);
    }
    // A player who has been here before: the settings file exists.
    void writeSettingsFile() {
        G_Data()->Save_Option();
        // Drops the data in memory, so that the launch has to take its state from the file just
        // written.
        CGlobalData::resetForTests();
    }
    void launch() {
        m_app = std::make_unique<AppDelegate>();
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(rt().launch(*m_app));
    }
    // The runtime is launched with a reference to the delegate, so the fixture owns it for the
    // whole test.
    std::unique_ptr<AppDelegate> m_app;
};

TEST_F(Launch, PlugInsInOrderThenTheWindowTheDesignAndTheLogo) {
    Order order;
    // Kept under its own type, as the arguments it recorded are read after the launch.
    auto family = std::make_shared<LoggedFamily>(order);
    PluginFamily::instance().setBackend(family);
    SignIn::instance().setBackend(std::make_shared<LoggedSignIn>(order));
    Purchase::instance().setBackend(std::make_shared<LoggedPurchase>(order));
    Ads::instance().setBackend(std::make_shared<LoggedAds>(order));
    VideoAds::instance().setBackend(std::make_shared<LoggedVideo>(order));
    // No window yet, so the one found below was made by the launch.
    ASSERT_EQ(rt().window(), nullptr);

    launch();

    // Compares the whole log, so an extra, missing or swapped call fails; the banner is cached
    // after every init.
    EXPECT_EQ(order.lines, (std::vector<std::string>{"family googleplay", "sign-in init", "purchase init ",
                                                     "ads init", "video init", "ads cache bannerad"}));
    // Stops the test here if the count is wrong, since the next lines index the first record.
    ASSERT_EQ(family->inits.size(), 1u);
    EXPECT_EQ(family->inits[0].appKey, "eec92eb05a06bfdeb8cc367b21a6f1ad");
    EXPECT_EQ(family->inits[0].appSecret, "af902d78153f593f");
    EXPECT_FALSE(family->inits[0].flag);
    EXPECT_TRUE(logContains("plug-ins enabled"));
    EXPECT_FALSE(logContains("af902d78153f593f"));  // a secret

    ASSERT_NE(rt().window(), nullptr);
    EXPECT_EQ(rt().window()->title(), "Marlowind");
    EXPECT_EQ(rt().window()->rect().size.width, 800);
    EXPECT_EQ(rt().window()->rect().size.height, 480);
    EXPECT_EQ(rt().designSize().width, 800);
    EXPECT_EQ(rt().designSize().height, 480);
    EXPECT_EQ(rt().fitPolicy(), engine::FitPolicy::Stretch);
    EXPECT_FALSE(rt().statsOverlay());
    EXPECT_NEAR(rt().frameInterval(), 1.0 / 60, 1e-9);
    EXPECT_EQ(rt().contextAttributes(), engine::ContextAttributes{});
    EXPECT_EQ(engine::Files::instance().searchDirs().back(), "res");
    EXPECT_NE(logoOf(running()), nullptr);
}

TEST_F(Launch, AWindowThereAlreadyIsKept) {
    // A size unlike the launch's own 800 x 480, which shows that the design size does not follow
    // the window.
    engine::Retained<engine::Window> preset = engine::Window::create("Phone", engine::Rect(0, 0, 1280, 720), 2.0f);
    rt().setWindow(preset.get());
    launch();
    EXPECT_EQ(rt().window(), preset.get());
    EXPECT_EQ(rt().designSize().width, 800);
    EXPECT_NEAR(rt().frameInterval(), 1.0 / 60, 1e-9);
    EXPECT_NE(logoOf(running()), nullptr);
}

TEST_F(Launch, TheLogoLoadsEverySheetAndFadesInAndOutThenTheTitleAt2Point5Seconds) {
    // Without the file this would be a first run, and the language popup would come instead of the
    // title.
    writeSettingsFile();
    launch();
    tick();
    CLogo* logo = logoOf(running());
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->color(), engine::Rgb(255, 255, 255));
    EXPECT_EQ(logo->opacity(), 255);
    EXPECT_NE(engine::SpriteFrames::instance().find("Popup/popup_m.png"), nullptr);
    engine::Node* layout = find(logo, "LogoScene");
    ASSERT_NE(layout, nullptr);
    // The bounds below fit a fade-in from 0.5 to 1.5 s and a fade-out from there to 2.5 s: a
    // linear one stands near 38 of 255 at 2.35 s, under the 45 allowed.
    EXPECT_EQ(layout->opacity(), 0);
    advance(0.5);
    EXPECT_LE(layout->opacity(), 10);
    advance(1.0);
    EXPECT_GE(layout->opacity(), 245);
    advance(0.85);
    EXPECT_EQ(logoOf(running()), logo);  // 2.35 s: still the logo
    EXPECT_LE(layout->opacity(), 45);
    // Now at 2.55 s, just past the change of scene.
    advance(0.2);
    EXPECT_EQ(logoOf(running()), nullptr);
    EXPECT_EQ(G_Data()->GameState, 0);
    EXPECT_EQ(audio().musicFile, "snd/s01.mp3");
}

TEST_F(Launch, OnTheFirstRunTheLanguagePopupComesOverBlackAndItsOkLeadsToTheTitle) {
    // A device language without texts of its own.
    platform::SetStartSetup("Pixel 7", 3, "13", "com.quorvix.mlw", "fr", "uuid-42", "FR");
    launch();
    tick();
    tap(400, 240);  // the logo takes no input
    key(engine::KeyCode::Back);
    // Past the 2.5 s at which the logo would otherwise give way to the title.
    advance(2.6);
    CLogo* logo = logoOf(running());
    ASSERT_NE(logo, nullptr);
    // The popup is a child of the logo, so the logo stays the running scene while it is open; the
    // checks below rely on that.
    auto* popup = dynamic_cast<CPopupLanguage*>(logo->childByTag(CPopupLanguage::kTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->zOrder(), 10000);
    EXPECT_EQ(popup->color(), engine::Rgb(0, 0, 0));
    EXPECT_EQ(popup->opacity(), 255);
    EXPECT_EQ(popup->GetOpenerName(), "");
    EXPECT_EQ(G_Data()->FirstRun, 1);
    // Nothing is kept before the consents: a game closed here shows the popup again next time.
    EXPECT_FALSE(std::filesystem::exists(tempDir() + "option"));

    key(engine::KeyCode::Back);  // no back key here
    // Long enough to show that no timer closes the popup either.
    advance(5.0);
    EXPECT_EQ(logoOf(running()), logo);

    tap(400, 110);  // OK shows only once both consents are ticked
    advance(0.5);
    EXPECT_EQ(logoOf(running()), logo);
    tap(180, 224);  // the terms of service
    tap(180, 172);  // the privacy policy
    advance(0.2);
    // The same spot as the tap that did nothing before the consents.
    tap(400, 110);
    advance(0.5);
    EXPECT_EQ(logoOf(running()), nullptr);
    EXPECT_EQ(G_Data()->GameState, 0);
    // The device says "fr" and no language was picked here, so this is the fallback.
    EXPECT_EQ(G_Data()->LanguageCode, "ko");
    EXPECT_FALSE(G_Data()->LangText.empty());
    // The settings file is written: the next start is no first run.
    CGlobalData::resetForTests();
    // Read after the reset, so the 0 comes from the file and not from memory.
    EXPECT_EQ(G_Data()->FirstRun, 0);
}

TEST_F(Launch, TheBackgroundPausesTheLoopAndTheMusicTheForegroundResumesThem) {
    writeSettingsFile();
    launch();
    tick();
    // Started by the test itself, so that there is music playing to pause.
    engine::Audio::instance().playMusic("snd/s03.mp3", true);
    rt().enterBackground();
    EXPECT_TRUE(rt().isLoopPaused());
    EXPECT_EQ(audio().musicState, engine::MusicState::Paused);
    // Four times the logo's whole run: had the loop gone on, the title would be up by now.
    advance(10.0);
    EXPECT_NE(logoOf(running()), nullptr);  // nothing moved

    rt().enterForeground();
    EXPECT_FALSE(rt().isLoopPaused());
    EXPECT_EQ(audio().musicState, engine::MusicState::Playing);
    // Once resumed, the logo's wait runs out as usual.
    advance(2.6);
    EXPECT_EQ(logoOf(running()), nullptr);
}

TEST_F(Launch, TheDesktopDeviceDataKeepsItsDeviceIdAcrossStarts) {
    platform::Settings::instance().set("DeviceLanguage", "jp");
    platform::Settings::instance().set("DeviceCountry", "JP");
    DesktopStartSetup();
    // Held by value, as the native values are reset below and then compared with these.
    platform::NativeValues first = platform::nativeValues();
    EXPECT_EQ(first.gUuid.size(), 32u);
    // Together with the size: 32 lowercase hex digits, no dashes.
    EXPECT_EQ(first.gUuid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(first.gLanguageCode, "jp");
    EXPECT_EQ(first.gCountryCode, "JP");
    EXPECT_EQ(first.gPackageName, "com.quorvix.mlw");
    EXPECT_FALSE(first.gModel.empty());

    // With the values in memory wiped, the same id can come back only if the first start stored
    // it.
    platform::resetNativeValues();
    DesktopStartSetup();
    EXPECT_EQ(platform::nativeValues().gUuid, first.gUuid);
    EXPECT_EQ(G_Data()->Uuid, first.gUuid);
    EXPECT_EQ(G_Data()->LanguageCode, "jp");
}

TEST_F(Launch, TheNativeEntryMakesOneDelegateForTheProcess) {
    // No launch() here: the entry makes its own delegate, and a second call must return that same
    // one.
    AppDelegate* a = AppNativeEntry();
    EXPECT_EQ(AppNativeEntry(), a);
    EXPECT_TRUE(logContains("native entry"));
}

}  // namespace

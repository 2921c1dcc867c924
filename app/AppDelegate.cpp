/*
 * Starts the game inside the engine and pauses and resumes it as the app leaves and returns to the
 * foreground. The launch sets up the plug-ins, then the window and picture, then the resources,
 * and hands over to the logo scene last. The desktop helpers supply device data and a kept device
 * id, which the program passes on before it launches the delegate.
 */
#include "app/AppDelegate.h"

#include <sys/utsname.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "engine/audio/Audio.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/graphics/Fonts.h"
#include "engine/graphics/Window.h"
#include "engine/scene/Runtime.h"
#include "platform/NativeEntries.h"
#include "platform/Settings.h"
#include "platform/plugins/Ads.h"
#include "platform/plugins/PluginFamily.h"
#include "platform/plugins/Purchase.h"
#include "platform/plugins/SignIn.h"
#include "platform/plugins/VideoAds.h"
#include "scenes/CLogo.h"

bool AppDelegate::onLaunch() {
    platform::Settings& settings = platform::Settings::instance();
    // The family gets the app's key and secret before the plug-ins below are set up; the banner is
    // cached after the ads' own init.
    platform::plugins::PluginFamily::instance().init(settings.text("PluginAppKey"), settings.text("PluginAppSecret"),
                                                     "googleplay", false);
    engine::writeLogText("plug-ins enabled");
    platform::plugins::SignIn::instance().init();
    platform::plugins::Purchase::instance().init("");
    platform::plugins::Ads::instance().init();
    platform::plugins::VideoAds::instance().init();
    platform::plugins::Ads::instance().cache(platform::plugins::Ads::kBanner);

    engine::Runtime& rt = engine::Runtime::instance();
    // A window that is already set is kept, so this default one is made just when there is none.
    if (!rt.window()) rt.setWindow(engine::Window::create("Marlowind", engine::Rect(0, 0, 800, 480), 1.0f));
    rt.setDesignSize(800, 480, m_letterbox ? engine::FitPolicy::Letterbox : engine::FitPolicy::Stretch);
    rt.setStatsOverlay(false);
    rt.setFrameInterval(1.0 / 60);
    // Added before the font table and the logo scene, so that both can find files under it.
    engine::Files::instance().addSearchDir("res");
    // Labels measure with the real fonts, in the window and headless alike.
    engine::Fonts::instance().loadTable();
    rt.startScene(CLogo::createScene());
    return true;
}

void AppDelegate::onEnterBackground() {
    engine::Runtime::instance().pauseLoop();
    engine::Audio::instance().pauseMusic();
}

void AppDelegate::onEnterForeground() {
    engine::Runtime::instance().resumeLoop();
    engine::Audio::instance().resumeMusic();
}

AppDelegate* AppNativeEntry(bool letterbox) {
    engine::writeLogText("native entry: the game's library is loaded");
    // Built on the first call, so a later call returns the same delegate and its letterbox
    // argument has no effect.
    static auto* app = new AppDelegate(letterbox);
    return app;
}

std::string DesktopDeviceId() {
    const std::string path = engine::Files::instance().writableDir() + "device-id";
    {
        std::ifstream in(path);
        std::string id;
        // Just the length is checked: a missing, empty or cut-off file falls through to a new id,
        // which replaces it.
        if (in >> id && id.size() == 32) return id;
    }
    std::random_device source;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Zero padding keeps each part at 8 digits (42 gives 0000002a), so four parts make the 32
        // characters the check above demands.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        id += part;
    }
    std::ofstream out(path, std::ios::trunc);
    if (!(out << id << "\n")) {
        engine::writeLogText("device id: " + path + " cannot be written; this start has none");
        return "";
    }
    return id;
}

void DesktopStartSetup() {
    platform::Settings& settings = platform::Settings::instance();
    utsname machine{};
    std::string model = "desktop", osVersion;
    // If uname fails, the model stays "desktop" and the system version empty.
    if (uname(&machine) == 0) {
        model = std::string(machine.sysname) + " " + machine.machine;
        osVersion = machine.release;
    }
    platform::SetStartSetup(model, 1, osVersion, settings.text("PackageName", "com.quorvix.mlw"),
                            settings.text("DeviceLanguage", "en"), DesktopDeviceId(),
                            settings.text("DeviceCountry", "US"));
}

/*
 * Clears the process-wide state that would leak from one test into the next, by resetting each
 * singleton in place. A test installs its backends and loads its settings after this call, not
 * before.
 */
#include "platform/Testing.h"

#include "platform/JavaBridge.h"
#include "platform/NativeEntries.h"
#include "platform/Settings.h"
#include "platform/plugins/Ads.h"
#include "platform/plugins/PluginFamily.h"
#include "platform/plugins/Purchase.h"
#include "platform/plugins/Push.h"
#include "platform/plugins/SignIn.h"
#include "platform/plugins/VideoAds.h"

namespace platform::testing {

void resetAll() {
    JavaBridge::instance().unregisterAll();
    // Drops loaded files and set() overrides alike.
    Settings::instance().reset();
    resetNativeValues();
    plugins::PluginFamily::instance().reset();
    plugins::SignIn::instance().reset();
    plugins::Purchase::instance().reset();
    plugins::Ads::instance().reset();
    plugins::VideoAds::instance().reset();
    plugins::Push::instance().reset();
}

}  // namespace platform::testing

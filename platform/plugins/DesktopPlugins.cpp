/*
 * Connects each plug-in front to a newly made desktop backend. Install before the game uses the
 * plug-ins: Ads, for one, ignores calls while it has no backend.
 */
#include "platform/plugins/DesktopPlugins.h"

#include <memory>

#include "platform/plugins/Ads.h"
#include "platform/plugins/DesktopAds.h"
#include "platform/plugins/DesktopPluginFamily.h"
#include "platform/plugins/DesktopPurchase.h"
#include "platform/plugins/DesktopPush.h"
#include "platform/plugins/DesktopSignIn.h"
#include "platform/plugins/DesktopVideoAds.h"
#include "platform/plugins/PluginFamily.h"
#include "platform/plugins/Purchase.h"
#include "platform/plugins/Push.h"
#include "platform/plugins/SignIn.h"
#include "platform/plugins/VideoAds.h"

namespace platform::plugins {

// A second call makes new backends, so what they remember starts over: the signed-in player, the
// receipt count and whether the push ids were reported.
void DesktopPlugins::install() {
    PluginFamily::instance().setBackend(std::make_shared<DesktopPluginFamily>());
    SignIn::instance().setBackend(std::make_shared<DesktopSignIn>());
    Purchase::instance().setBackend(std::make_shared<DesktopPurchase>());
    Ads::instance().setBackend(std::make_shared<DesktopAds>());
    VideoAds::instance().setBackend(std::make_shared<DesktopVideoAds>());
    Push::instance().setBackend(std::make_shared<DesktopPush>());
}

}  // namespace platform::plugins
